// The choice of the address opener, the desktop one through SDL and the
// recording one.
#include "engine/platform/open_url.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace engine::platform {

namespace {

// Sends every request to open an address through one replaceable service. OpenUrl asks
// UrlOpener::Get for it, and Get builds the SDL one if the slot is empty. Both implementations
// refuse an empty address in the same way, so a recorded run answers as a desktop run would for
// that case.
constexpr char kUrlLog[] = "Platform";

std::unique_ptr<UrlOpener>& UrlOpenerSlot() {
  static std::unique_ptr<UrlOpener> service;
  return service;
}

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& address) override {
    if (address.empty()) {
      log::Warn(kUrlLog, "no address to open in the browser");
      return false;
    }
    // SDL_OpenURL answers 0 on success.
    if (SDL_OpenURL(address.c_str()) != 0) {
      log::Warn(kUrlLog, "the browser could not open '{}': {}", address, SDL_GetError());
      return false;
    }
    log::Info(kUrlLog, "opened '{}' in the browser", address);
    return true;
  }
};

}  // namespace

void UrlOpener::Install(std::unique_ptr<UrlOpener> service) { UrlOpenerSlot() = std::move(service); }

// The reference holds until the next Install, which destroys the service it replaces.
UrlOpener& UrlOpener::Get() {
  auto& s = UrlOpenerSlot();
  if (!s) s = MakeDesktop();
  return *s;
}

std::unique_ptr<UrlOpener> UrlOpener::MakeDesktop() { return std::make_unique<SdlUrlOpener>(); }

bool RecordingUrlOpener::Open(const std::string& address) {
  if (address.empty()) {
    log::Warn(kUrlLog, "no address to open in the browser");
    return false;
  }
  log::Info(kUrlLog, "would open '{}' in the browser (no browser in this run)", address);
  // Reached only for accepted addresses, so Opened never lists an empty one.
  opened_.push_back(address);
  return true;
}

bool OpenUrl(const std::string& address) { return UrlOpener::Get().Open(address); }

}  // namespace engine::platform

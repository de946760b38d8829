// Opening an address in the system browser (a maker's page, the store's
// page). The desktop service hands the address to SDL_OpenURL; the
// recording service only logs and keeps the addresses, for headless runs
// and tests, so that nothing there opens a browser.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // True when the address was handed on; an empty address is refused.
  virtual bool Open(const std::string& address) = 0;

  // The service in use. Unless one was installed, the desktop service.
  static UrlOpener& Get();
  // Replaces the service in use (null: back to the default on next Get).
  static void Install(std::unique_ptr<UrlOpener> service);
  static std::unique_ptr<UrlOpener> MakeDesktop();
};

// Logs every address and keeps it.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& address) override;
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// UrlOpener::Get().Open(address).
bool OpenUrl(const std::string& address);

}  // namespace engine::platform

// The choice of the vibration service in use.
#include "engine/platform/vibration.h"

namespace engine::platform {

namespace {
std::unique_ptr<Vibration>& VibrationSlot() {
  static std::unique_ptr<Vibration> service;
  return service;
}
}  // namespace

void Vibration::Install(std::unique_ptr<Vibration> service) { VibrationSlot() = std::move(service); }

Vibration& Vibration::Get() {
  auto& s = VibrationSlot();
  if (!s) s = MakeDesktop();
  return *s;
}

}  // namespace engine::platform

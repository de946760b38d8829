// The desktop vibration service: the first SDL haptic device that can
// rumble, opened on the first pulse; without one, pulses go to the log.
#include <SDL.h>

#include "engine/core/log.h"
#include "engine/platform/vibration.h"

namespace engine::platform {

namespace {

class SdlVibration final : public Vibration {
 public:
  ~SdlVibration() override {
    // After SDL_Quit the device is already closed.
    if (haptic_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(haptic_);
    if (initialised_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }

  void Pulse(int milliseconds) override {
    if (milliseconds <= 0) return;
    Play(kPulseStrength, milliseconds);
  }
  void VibrateDefault() override { Play(1.0f, kDefaultMilliseconds); }

 private:
  static constexpr float kPulseStrength = 0.75f;

  void Play(float strength, int milliseconds) {
    if (!opened_) Open();
    if (haptic_ && SDL_HapticRumblePlay(haptic_, strength, static_cast<Uint32>(milliseconds)) == 0) return;
    log::Debug("Vibration", "pulse {} ms", milliseconds);
  }

  // Tried once: a device plugged in later is not picked up.
  void Open() {
    opened_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
      log::Info("Vibration", "no haptic support ({}); pulses are only logged", SDL_GetError());
      return;
    }
    initialised_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (!h) continue;
      if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
        haptic_ = h;
        log::Info("Vibration", "vibrating through '{}'", SDL_HapticName(i) ? SDL_HapticName(i) : "haptic device");
      } else {
        SDL_HapticClose(h);
      }
    }
    if (!haptic_) log::Info("Vibration", "no haptic device; pulses are only logged");
  }

  SDL_Haptic* haptic_ = nullptr;
  bool opened_ = false;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<Vibration> Vibration::MakeDesktop() { return std::make_unique<SdlVibration>(); }

}  // namespace engine::platform

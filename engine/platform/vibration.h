// The device vibration service: pulses of a number of milliseconds and the
// platform's default long vibration. The desktop service drives a haptic
// device through SDL2 when one is plugged in and logs the pulses otherwise;
// the recording service keeps every pulse so that tests can see them.
#pragma once

#include <memory>
#include <vector>

namespace engine::platform {

class Vibration {
 public:
  // The desktop's stand-in for the phone's default vibration.
  static constexpr int kDefaultMilliseconds = 1000;

  virtual ~Vibration() = default;
  // A pulse of `milliseconds` (nothing for 0 or less).
  virtual void Pulse(int milliseconds) = 0;
  // The platform's default long vibration.
  virtual void VibrateDefault() = 0;

  // The service in use. Unless one was installed, the desktop service.
  static Vibration& Get();
  // Replaces the service in use (null: back to the default on next Get).
  static void Install(std::unique_ptr<Vibration> service);
  static std::unique_ptr<Vibration> MakeDesktop();
};

// Keeps every request, for tests and headless runs.
class RecordingVibration final : public Vibration {
 public:
  struct Request {
    int milliseconds;  // kDefaultMilliseconds for the default vibration
    bool isDefault;
    bool operator==(const Request&) const = default;
  };

  void Pulse(int milliseconds) override {
    if (milliseconds > 0) requests_.push_back({milliseconds, false});
  }
  void VibrateDefault() override { requests_.push_back({kDefaultMilliseconds, true}); }

  const std::vector<Request>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }

 private:
  std::vector<Request> requests_;
};

}  // namespace engine::platform

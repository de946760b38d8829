// zrUtil's routines, haptics and parsing.
#include "game/core/zr_util.h"

#include <cmath>

#include "engine/platform/preferences.h"
#include "engine/platform/vibration.h"
#include "engine/tween/tweens.h"
#include "game/core/yield_instruction_cache.h"

namespace game {

using engine::platform::Preferences;

// Runs callbacks after a delay, either as a tween sequence or as a routine of the component, and
// holds haptics, colour parsing, angles and a bounce. The routine form goes through DelayIE, which
// waits on a timed wait shared through YieldInstructionCache. The haptic switch is kept in
// Preferences and read again on each pulse, with a missing entry counting as on.
engine::Routine zrUtil::DelayIE(std::function<void()> callback, float delay) {
  co_await YieldInstructionCache::WaitForSeconds(delay);
  if (callback) callback();
}

engine::Sequence zrUtil::DelayCallback(float delay, std::function<void()> callback) {
  if (!callback) return {};
  engine::Sequence seq = engine::tween::NewSequence();
  seq.AppendInterval(delay).AppendCallback(std::move(callback));
  return seq;
}

engine::Sequence zrUtil::AniBounce(engine::Transform& obj, float value, float duration, float delay) {
  engine::Sequence seq = engine::tween::NewSequence();
  if (delay > 0) seq.AppendInterval(delay);
  // Both halves are relative, so the bounce ends at the scale it began with: a value of 0.2 over
  // 0.4 s adds 0.2 in 0.2 s, then takes it off again.
  seq.Append(engine::tween::Scale(obj, engine::Vec3(value), duration / 2).SetRelative());
  seq.Append(engine::tween::Scale(obj, engine::Vec3(-value), duration / 2).SetRelative());
  return seq;
}

engine::RoutineId zrUtil::DelayCallback(std::function<void()> callback, float delay) {
  return StartCoroutine(DelayIE(std::move(callback), delay));
}

void zrUtil::Vibrate(VibrateLevel level) {
  if (Preferences::Get().GetInt(kVibratePref, 1) == 0) return;
  auto& device = engine::platform::Vibration::Get();
  switch (level) {
    case VibrateLevel::Light:
      device.Pulse(15);
      break;
    case VibrateLevel::Medium:
      device.Pulse(40);
      break;
    case VibrateLevel::Heavy:
      device.Pulse(90);
      break;
    case VibrateLevel::One_sec:
      device.VibrateDefault();
      break;
    default:
      break;
  }
}

void zrUtil::VibrateOn() { Preferences::Get().SetInt(kVibratePref, 1); }
void zrUtil::VibrateOff() { Preferences::Get().SetInt(kVibratePref, 0); }
bool zrUtil::IsVibrateOn() { return Preferences::Get().GetInt(kVibratePref, 1) == 1; }

namespace {
// Gives -1 for a character that is no hex digit; ParseHexColor relies on the negative value to
// reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

engine::Vec4 zrUtil::ParseHexColor(std::string_view hex) {
  const engine::Vec4 kMagenta(1, 0, 1, 1);
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  size_t n = hex.size();
  // This check also bounds the writes to digits, which has room for eight.
  if (n != 3 && n != 4 && n != 6 && n != 8) return kMagenta;
  int digits[8];
  for (size_t i = 0; i < n; ++i)
    if ((digits[i] = HexDigit(hex[i])) < 0) return kMagenta;
  // Starting from all ones leaves alpha at 1 when the text has no alpha digits.
  engine::Vec4 c(1.0f);
  bool shortForm = n <= 4;
  size_t channels = shortForm ? n : n / 2;
  for (size_t ch = 0; ch < channels; ++ch) {
    // Times 17 doubles a short digit: 8 becomes 136, the same as "88", and F becomes 255.
    int v = shortForm ? digits[ch] * 17 : digits[2 * ch] * 16 + digits[2 * ch + 1];
    c[static_cast<int>(ch)] = static_cast<float>(v) / 255.0f;
  }
  return c;
}

float zrUtil::GetAngle(const engine::Vec2& a, const engine::Vec2& b) {
  return std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
}

}  // namespace game

// zrUtil: the game's small utility belt — delayed callbacks, haptic pulses
// and the haptic switch, colour parsing, angles and a bounce animation.
// Everything is static except the routine form of DelayCallback, which runs
// on the zrUtil component of the scene.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"

namespace game {

class zrUtil : public engine::ComponentT<zrUtil, MonoSingleton<zrUtil>> {
 public:
  // The preference that holds the haptic switch (1 on, 0 off).
  static constexpr char kVibratePref[] = "zrUtil.Vibrate";

  // Calls `callback` after `delay` game seconds: a sequence of an interval
  // and the callback, which the caller may kill to cancel it. A null
  // callback schedules nothing and gives an empty handle.
  static engine::Sequence DelayCallback(float delay, std::function<void()> callback);
  // The same from a routine of this component (stopped when it is
  // disabled). Returns the routine, empty when nothing was started.
  engine::RoutineId DelayCallback(std::function<void()> callback, float delay);

  // Pulses of 15, 40 and 90 ms for Light, Medium and Heavy, the platform's
  // long vibration for One_sec, nothing for None or any other value, and
  // nothing at all while the switch is off.
  static void Vibrate(VibrateLevel level);
  static void VibrateOn();
  static void VibrateOff();
  static bool IsVibrateOn();

  // An HTML colour "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the "#" may be
  // left off) as (r, g, b, a) in 0 … 1; magenta (1, 0, 1, 1) when the text is
  // no colour.
  static engine::Vec4 ParseHexColor(std::string_view hex);
  // The direction from a to b in degrees (−180 … 180, 0 along +x).
  static float GetAngle(const engine::Vec2& a, const engine::Vec2& b);
  // After `delay`, grows the local scale by `value` on every axis over half of
  // `duration` and shrinks it back over the other half.
  static engine::Sequence AniBounce(engine::Transform& obj, float value, float duration, float delay);
  // A developer trace that release builds drop: it does nothing.
  static void Log(std::string_view) {}

 private:
  engine::Routine DelayIE(std::function<void()> callback, float delay);
};

}  // namespace game

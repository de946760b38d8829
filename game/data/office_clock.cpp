// The office's daily refill rule.
#include "game/data/office_clock.h"

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/data/game_property.h"
#include "game/data/global_setting.h"

namespace game {

namespace {

constexpr const char* kOfficeClockLog = "Office";

// The day number (days since 1970-01-01, UTC) of a moment.
int64_t UtcDayOf(LocalTime::TimePoint t) { return std::chrono::floor<std::chrono::days>(t.time_since_epoch()).count(); }

}  // namespace

bool OfficeClock::RewardDue(LocalTime::TimePoint now, const std::string& last, std::chrono::minutes span) {
  LocalTime::TimePoint then = now - std::chrono::hours(24);
  if (!last.empty() && !LocalTime::ParseRoundTrip(last, then)) {
    engine::log::Warn(kOfficeClockLog, "{} '{}' is no time; the office's money counts as due", kLastExecutionTime,
                      last);
    return true;
  }
  if (then > now) return false;
  if (UtcDayOf(then) != UtcDayOf(now)) return true;
  const LocalTime::TimePoint refill =
      LocalTime::TimePoint(std::chrono::duration_cast<LocalTime::Clock::duration>(std::chrono::days(UtcDayOf(now)))) +
      span;
  return now >= refill && then < refill;
}

std::chrono::minutes OfficeClock::RewardSpan() {
  const GlobalSetting* setting = GlobalSetting::I();
  if (!setting || setting->Buildtype() != BuildType::dev) return std::chrono::minutes(0);
  const GameProperty* prop = GameProperty::I();
  return std::chrono::hours(prop->OfficeRewardTime_hour) + std::chrono::minutes(prop->OfficeRewardTime_minutes);
}

std::string OfficeClock::LastCheck() { return engine::platform::Preferences::Get().GetString(kLastExecutionTime, ""); }

void OfficeClock::SetLastCheck(LocalTime::TimePoint t) {
  auto& prefs = engine::platform::Preferences::Get();
  LocalTime::TimePoint kept;
  if (LocalTime::ParseRoundTrip(LastCheck(), kept) && kept > t) return;
  prefs.SetString(kLastExecutionTime, LocalTime::FormatUtcRoundTrip(t));
  prefs.Save();
}

}  // namespace game

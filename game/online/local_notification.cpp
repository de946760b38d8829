// The reminders: their schedule, its file, and their showing on the desktop.
#include "game/online/local_notification.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/desktop_notification.h"
#include "engine/platform/file_io.h"
#include "engine/render/application.h"
#include "game/core/port.h"
#include "game/hub/localization.h"

namespace game {

namespace {

// Schedules reminders when the game goes to the background and shows those that fall due while it
// stays there. OnEnable() builds the texts and subscribes to the application's pause event. A
// pause makes SetNotification() fill scheduled_ from ReminderTimes(), and a resume empties it.
// Update() shows and removes due entries, and Persist() rewrites the schedule file after these
// changes so that it matches the list in memory.
constexpr const char* kNotificationLog = "LocalNotification";

std::string System(const std::string& key) { return Port<Localization>::Get().Localize("system", key); }

// Local midnight of the day of `t`, moved `days` on, at h:m:s.
LocalTime::TimePoint LocalAt(LocalTime::TimePoint t, int days, int h, int m, int s) {
  const std::time_t raw = LocalTime::Clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&raw, &tm);
  // The day may run past the end of the month; mktime normalises it, so 31 January plus one
  // becomes 1 February.
  tm.tm_mday += days;
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = s;
  // Minus one lets mktime work out whether daylight saving applies on the target day instead of
  // reusing today's setting.
  tm.tm_isdst = -1;
  return LocalTime::Clock::from_time_t(std::mktime(&tm));
}

}  // namespace

std::vector<std::pair<int, LocalTime::TimePoint>> LocalNotification::ReminderTimes(LocalTime::TimePoint now) {
  using std::chrono::hours;
  // Starts on the next calendar day whatever the hour. Leaving on Monday at 22:10 gives Tuesday
  // 11:00:30 and 17:00:30, then the same two times on Wednesday and Thursday if the clocks do not
  // change. The text pairs run 0, 1, 2 and repeat.
  const LocalTime::TimePoint first = LocalAt(now, 1, 11, 0, 30);
  return {{0, first},
          {1, first + hours(6)},
          {2, first + hours(24)},
          {0, first + hours(30)},
          {1, first + hours(48)},
          {2, first + hours(54)}};
}

void LocalNotification::OnEnable() {
  engine::log::Info(kNotificationLog, "channel {} (\"{}\", importance {})", kChannelId, kChannelDescription,
                    kChannelImportance);
  BuildTexts();
  engine::Ref<LocalNotification> self(this);
  pause_ = engine::Application::Get().onPause.Subscribe([self](bool paused) {
    if (LocalNotification* n = self.Get()) n->OnApplicationPause(paused);
  });
}

// Uses the handle stored by OnEnable(), so disabling and enabling again leaves one subscription,
// not two.
void LocalNotification::OnDisable() { engine::Application::Get().onPause.Unsubscribe(pause_); }

void LocalNotification::BuildTexts() {
  // Entry i here belongs with entry i of textStrList. ReminderTimes() picks pairs 0 to 2, so both
  // lists need three entries in matching order.
  titleStrList = {System("noti-1-1"), "\xF0\x9F\x92\xA2" + System("noti-2-1"), "\xF0\x9F\x98\xB1" + System("noti-3-1")};
  textStrList = {"\xF0\x9F\xA4\x91" + System("noti-1-2"), "\xF0\x9F\x99\x8F" + System("noti-2-2") + "\xF0\x9F\x99\x8F",
                 System("noti-3-2")};
}

void LocalNotification::OnApplicationPause(bool paused) {
  background_ = paused;
  if (paused) {
    SetNotification(titleStrList, textStrList);
  } else {
    CancelAllLocalNotifications();
  }
}

void LocalNotification::SetNotification(const std::vector<std::string>& titleList,
                                        const std::vector<std::string>& textList) {
  // Replaces the old schedule, so two pauses in a row still leave six reminders rather than
  // twelve.
  scheduled_.clear();
  for (const auto& [pair, at] : ReminderTimes(LocalTime::Now())) {
    const size_t i = static_cast<size_t>(pair);
    // A list that is too short gives an empty title or text instead of a read past its end.
    AddNotification(0, i < titleList.size() ? titleList[i] : std::string(), i < textList.size() ? textList[i] : "", at);
  }
  Persist();
}

void LocalNotification::AddNotification(int id, const std::string& title, const std::string& explain,
                                        LocalTime::TimePoint time) {
  scheduled_.push_back({id, title, explain, time});
}

void LocalNotification::CancelAllLocalNotifications() {
  scheduled_.clear();
  // Writing the now empty list clears the cancelled reminders from the file as well.
  Persist();
}

// Writes the whole list each time, atomically, so a failed write should not leave half a document.
// A failure is only logged and scheduled_ stays as it is.
void LocalNotification::Persist() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Reminder& r : scheduled_)
    list.push_back({{"id", r.id}, {"title", r.title}, {"text", r.text}, {"time", LocalTime::Format(r.at)}});
  nlohmann::ordered_json doc = {{"channel", kChannelId}, {"scheduled", list}};
  std::string error;
  if (!engine::platform::WriteFileAtomically(engine::platform::DataFolder::File(kScheduleFile), doc.dump(2), error))
    engine::log::Warn(kNotificationLog, "the reminders could not be written: {}", error);
}

void LocalNotification::Update() {
  // Reminders show only in the background; on resume the list is emptied anyway.
  if (!background_ || scheduled_.empty()) return;
  const LocalTime::TimePoint now = LocalTime::Now();
  bool changed = false;
  // The iterator advances only past entries that are kept, since erase() already returns the next
  // one. All entries that are due show in the same pass.
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->at > now) {
      ++it;
      continue;
    }
    engine::platform::DesktopNotification::Show("Coastique", it->title, it->text);
    it = scheduled_.erase(it);
    changed = true;
  }
  // One write covers however many reminders were shown, and frames in which none fell due do not
  // touch the disk.
  if (changed) Persist();
}

}  // namespace game

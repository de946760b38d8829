// LocalNotification: the reminders of a player who has left the game.
// Whenever the game goes to the background, six reminders are scheduled
// over the next three days (the same six times relative to the day), kept
// in "Notifications.json" in the data folder; when it comes back they are
// all cancelled. On the desktop a reminder that falls due while the game
// is still in the background shows through the desktop's notification
// service. The texts are taken from the string tables when the service is
// enabled, in the language of that moment. A persistent behaviour
// singleton.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/singletons.h"
#include "game/data/local_time.h"

namespace game {

class LocalNotification : public engine::ComponentT<LocalNotification, BehaviourSingleton<LocalNotification>> {
 public:
  static constexpr const char* kChannelId = "COASTIQUE_NOTIFICATION";
  static constexpr const char* kChannelName = "COASTIQUE_NOTIFICATION";
  static constexpr const char* kChannelDescription = "Generic notifications";
  static constexpr int kChannelImportance = 3;
  static constexpr const char* kScheduleFile = "Notifications.json";

  struct Reminder {
    int id = 0;
    std::string title;
    std::string text;
    LocalTime::TimePoint at;
  };

  std::vector<std::string> titleStrList;
  std::vector<std::string> textStrList;

  // The six reminders of a visit to the background at local time `now`:
  // which text pair each shows, and when.
  static std::vector<std::pair<int, LocalTime::TimePoint>> ReminderTimes(LocalTime::TimePoint now);

  void SetNotification(const std::vector<std::string>& titleList, const std::vector<std::string>& textList);
  void AddNotification(int id, const std::string& title, const std::string& explain, LocalTime::TimePoint time);
  void CancelAllLocalNotifications();
  const std::vector<Reminder>& Scheduled() const { return scheduled_; }

  // The game going to the background (true) or coming back (false).
  void OnApplicationPause(bool paused);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void BuildTexts();
  void Persist();

  std::vector<Reminder> scheduled_;
  engine::EventHandle pause_;
  bool background_ = false;
};

}  // namespace game

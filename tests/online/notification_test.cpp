// The reminders of a player who has left: the six times of a visit to the
// background, their file in the data folder, and their cancelling on the
// way back; and the review request of the first store's tutorial.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/application.h"
#include "game/data/local_time.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/online/local_notification.h"
#include "game/online/online_services.h"
#include "saves/saves_fixture.h"

namespace {

using game::LocalNotification;
using game::LocalTime;

// Builds a time in the machine's own zone, so the expected clock times hold wherever the test
// runs. std::tm counts years from 1900 and months from zero: March 2027 is stored as 127 and 2. A
// tm_isdst of -1 lets mktime work out daylight saving for that date.
LocalTime::TimePoint Local(int year, int month, int day, int h, int m, int s) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = h;
  tm.tm_min = m;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  return LocalTime::Clock::from_time_t(std::mktime(&tm));
}

class Reminders : public saves_testing::SavesTest {};

TEST(ReminderTimes, SixRemindersOverTheNextThreeDaysWhateverTheHour) {
  struct Case {
    const char* name;
    LocalTime::TimePoint leaves;
    // Hours from leaving to the first reminder, at 11:00:30 on the next calendar day. From 23:59
    // that is 11 h 1.5 min; from 00:01 it is 35 h less half a minute, since the reminder is not
    // set for the same day.
    double firstAfterHours;
  };
  const Case cases[] = {
      {"a minute before midnight", Local(2027, 3, 10, 23, 59, 0), 11 + 1.5 / 60},
      {"a minute after midnight", Local(2027, 3, 10, 0, 1, 0), 24 + 11 - 0.5 / 60},
      {"at noon", Local(2027, 3, 10, 12, 0, 0), 23 + 0.5 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto times = LocalNotification::ReminderTimes(c.leaves);
    ASSERT_EQ(times.size(), 6u);
    // The number of the text pair for each reminder: three pairs, gone through twice.
    const std::vector<int> pairs = {0, 1, 2, 0, 1, 2};
    const std::vector<std::string> at = {"2027-03-11 11:00:30", "2027-03-11 17:00:30", "2027-03-12 11:00:30",
                                         "2027-03-12 17:00:30", "2027-03-13 11:00:30", "2027-03-13 17:00:30"};
    for (size_t i = 0; i < times.size(); ++i) {
      EXPECT_EQ(times[i].first, pairs[i]) << i;
      EXPECT_EQ(LocalTime::Format(times[i].second), at[i]) << i;
    }
    EXPECT_NEAR(std::chrono::duration<double>(times[0].second - c.leaves).count() / 3600, c.firstAfterHours, 1e-6);
  }
}

TEST_F(Reminders, GoingToTheBackgroundSchedulesThemInTheDataFolderAndComingBackCancelsThem) {
  LocalTime::SetClock([] { return Local(2027, 3, 10, 20, 15, 0); });
  LocalNotification* n = LocalNotification::I();
  const auto file = state().File(LocalNotification::kScheduleFile);

  // Pausing the application is what going to the background means to the game; the reminders are
  // planned within this call, with no frame run in between.
  engine::Application::Get().SetPaused(true);
  ASSERT_EQ(n->Scheduled().size(), 6u);
  // Parsing without exceptions turns a broken file into a discarded value, so the next line fails
  // the test instead of a throw ending it.
  const auto doc = nlohmann::json::parse(saves_testing::ReadText(file), nullptr, false);
  ASSERT_FALSE(doc.is_discarded());
  EXPECT_EQ(doc["channel"], "COASTIQUE_NOTIFICATION");
  ASSERT_EQ(doc["scheduled"].size(), 6u);
  EXPECT_EQ(doc["scheduled"][0]["time"], "2027-03-11 11:00:30");
  // Keys read noti-<pair>-<part>, with pairs counted from one and part 1 the title, 2 the text.
  // Reminder 5 has pair 2 in the list, so its text is noti-3-2.
  EXPECT_EQ(doc["scheduled"][0]["title"], game::EnglishText("system", "noti-1-1"));
  EXPECT_EQ(doc["scheduled"][1]["text"],
            "\xF0\x9F\x99\x8F" + game::EnglishText("system", "noti-2-2") + "\xF0\x9F\x99\x8F");
  EXPECT_EQ(doc["scheduled"][5]["text"], game::EnglishText("system", "noti-3-2"));

  engine::Application::Get().SetPaused(false);
  EXPECT_TRUE(n->Scheduled().empty());
  // Cancelling also rewrites the file with an empty list, so the folder does not keep reminders
  // that are no longer planned.
  EXPECT_TRUE(nlohmann::json::parse(saves_testing::ReadText(file))["scheduled"].empty());
  LocalTime::SetClock({});
}

TEST_F(Reminders, TheTutorialsReviewRequestReachesTheReviewService) {
  // The hub can only pass the request on once the services have been made.
  game::OnlineServices::Spawn();
  EXPECT_TRUE(game::GlobalEvent::I()->ShowStoreReview());
}

}  // namespace

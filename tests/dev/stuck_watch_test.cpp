// The stuck watch: when a figure counts as stuck (once per stay, a pooled
// figure coming back starts afresh), the watch of a store's director lists
// with its log line, and the memory figures read from the kernel's text.
#include "game/dev/stuck_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "game/characters/ai_manager.h"
#include "game/characters/customer.h"
#include "game/dev/process_memory.h"
#include "support/runtime_fixture.h"

namespace {

using game::FigureWatch;

struct Look {
  std::vector<uint64_t> present;
  double at;
  std::vector<uint64_t> newlyStuck;
};

struct WatchCase {
  const char* name;
  std::vector<Look> looks;
  int stuck;
  double longest;
};

TEST(FigureWatch, CountsEachStayPastTheBoundOnce) {
  // Bound 10 s.
  const WatchCase cases[] = {
      {"leaves in time", {{{1}, 0, {}}, {{1}, 9, {}}, {{}, 12, {}}}, 0, 9},
      {"exactly at the bound is not over it", {{{1}, 0, {}}, {{1}, 10, {}}}, 0, 10},
      {"stays past the bound, counted once", {{{1}, 0, {}}, {{1}, 11, {1}}, {{1}, 30, {}}, {{}, 31, {}}}, 1, 30},
      {"a pooled figure back after leaving starts afresh",
       {{{7}, 0, {}}, {{7}, 8, {}}, {{}, 9, {}}, {{7}, 9.5, {}}, {{7}, 18, {}}},
       0,
       8.5},
      {"stuck again on a later stay",
       {{{7}, 0, {}}, {{7}, 11, {7}}, {{}, 12, {}}, {{7}, 13, {}}, {{7}, 24, {7}}},
       2,
       11},
      {"only the one that stays", {{{1, 2}, 0, {}}, {{2}, 5, {}}, {{2, 3}, 6, {}}, {{2, 3}, 10.5, {2}}}, 1, 10.5},
      {"a figure listed twice is one", {{{4, 4}, 0, {}}, {{4, 4}, 11, {4}}}, 1, 11},
  };
  for (const WatchCase& c : cases) {
    FigureWatch w(10.0);
    for (const Look& l : c.looks) EXPECT_EQ(w.Observe(l.present, l.at), l.newlyStuck) << c.name << " at " << l.at;
    EXPECT_EQ(w.StuckCount(), c.stuck) << c.name;
    EXPECT_DOUBLE_EQ(w.LongestStay(), c.longest) << c.name;
  }
}

class StuckWatchTest : public testing_support::RuntimeTest {};

TEST_F(StuckWatchTest, LogsACustomerStillInTheStoreAfterTenMinutesOnce) {
  engine::GameObject* director = engine::GameObject::Create("Game");
  game::AIManager* ai = director->AddComponent<game::AIManager>();
  // A figure in the director's list that never moves on. It stays inactive:
  // the watch reads only the list and the figure's state.
  engine::GameObject* body = engine::GameObject::Create("Customer_3");
  body->SetActive(false);
  game::Customer* customer = body->AddComponent<game::Customer>();
  ai->customerList.emplace_back(customer);

  game::StuckWatch& watch = game::StuckWatch::Install();
  engine::log::Capture log;
  RunFor(game::StuckWatch::kCustomerBound - 5, 0.25);
  EXPECT_EQ(watch.StuckFigures(), 0);
  RunFor(10, 0.25);
  EXPECT_EQ(watch.StuckFigures(), 1);
  EXPECT_EQ(log.Count("stuck for over 600 s: customer 'Customer_3'"), 1);
  EXPECT_EQ(log.Count("phase=walking_in line"), 1) << "the line names what the customer is doing";

  // It leaves and a new stay begins: nothing more is counted for a while.
  ai->customerList.clear();
  RunFrames(2);
  ai->customerList.emplace_back(customer);
  RunFor(60, 0.25);
  EXPECT_EQ(watch.StuckFigures(), 1);
  EXPECT_EQ(log.Count("stuck for over"), 1);
}

TEST(ProcessMemory, ReadsTheNamedLineInMegabytes) {
  const std::string status =
      "Name:\tcoastique\nVmPeak:\t  900000 kB\nVmHWM:\t  204800 kB\nVmRSS:\t  102400 kB\nVmRSSx:\t 1 kB\n";
  struct Case {
    std::string text;
    const char* name;
    double mb;
  } const cases[] = {
      {status, "VmRSS", 100.0},
      {status, "VmHWM", 200.0},
      {status, "VmSwap", 0},
      {"VmRSS:\t  abc kB\n", "VmRSS", 0},
      {"VmRSS:\t  2048\n", "VmRSS", 0},
      {"VmRSS:\t  2048 kB", "VmRSS", 2.0},
      {"", "VmRSS", 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(game::ProcessMemory::ParseStatusMb(c.text, c.name), c.mb) << c.name << " in " << c.text;
}

TEST(ProcessMemory, ThisProcessHasResidentMemory) {
  // Linux reports both; the high-water mark is never below the resident set.
  EXPECT_GT(game::ProcessMemory::ResidentMb(), 0.0);
  EXPECT_GE(game::ProcessMemory::PeakMb(), game::ProcessMemory::ResidentMb() - 1.0);
}

}  // namespace

// The build scripts: their tables against the stores' opening numbers, and
// the step machinery on a small store (set-ups, completions, delays, camera
// focus, restarts at a saved number, the last step, a language change).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/world/hud.h"
#include "stage_fixture.h"

namespace stage_testing {
namespace {

using game::ScriptStep;
using game::StepDone;
using game::TutorialScript;
using game::TutorialSteps;

// ------------------------------------------------------------ the tables

struct ScriptCase {
  const char* name;
  TutorialScript script;
  // A function and not a stored span, so the rows are fetched when a test asks for them and not
  // while the globals are being set up.
  std::span<const ScriptStep> (*rows)();
};

// The script object is a temporary that is gone when the span is returned. This works as long as
// Script hands out rows that do not live inside the object.
std::span<const ScriptStep> FirstRows() { return game::Tutorial01().Script(); }
std::span<const ScriptStep> LaterRows() { return game::Tutorial02().Script(); }

const ScriptCase kScripts[] = {{"Tutorial01", TutorialScript::Tutorial01, FirstRows},
                               {"Tutorial02", TutorialScript::Tutorial02, LaterRows}};

TEST(TutorialScript, EveryStepOnceInOrderAndTheLastOneEndsTheScript) {
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.name);
    const std::span<const ScriptStep> rows = c.rows();
    const int last = TutorialSteps::For(c.script).lastNumber();
    // Together with the numbering check below, this pins the table to the numbers 1 to last
    // without gaps or repeats. It is an assertion because the checks after it read the last row.
    ASSERT_EQ(static_cast<int>(rows.size()), last);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(rows.back().done, StepDone::Last);
    // Written as i + 1 < size so that the unsigned size is not reduced below zero for an empty
    // table.
    for (size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_NE(rows[i].done, StepDone::Last) << rows[i].number;
  }
}

// A section counts as built from its opening number on, so the step that
// builds it must be the one just before: otherwise a restart after the build
// would show the section missing, or the sign offered twice.
TEST(TutorialScript, EachBuildStepEndsAtTheOpeningNumberOfWhatItBuilds) {
  for (const ScriptCase& c : kScripts) {
    SCOPED_TRACE(c.name);
    const TutorialSteps& steps = TutorialSteps::For(c.script);
    std::map<int, int> machineSteps;  // machine → how many clothes steps so far
    for (const ScriptStep& row : c.rows()) {
      ObjectType built = ObjectType::None;
      switch (row.done) {
        case StepDone::Built:
        case StepDone::BuiltThenNotice:
          built = row.sign;
          break;
        // The two staffing steps name no section to build in their row; what opens is the staffed
        // form of the counter or the window, so its type is given here.
        case StepDone::CounterStaffed:
          built = ObjectType::Counter_employ;
          break;
        case StepDone::WindowStaffed:
          built = ObjectType::DrivingThr_employ;
          break;
        case StepDone::MachineLevel: {
          // The row tells the machine but not the level, so the level comes from counting that
          // machine's steps in script order. In the first store, step 33 is the first for machine
          // 1: k = 1 gives Machine1_LvUp1, which must open at 34.
          const int k = ++machineSteps[row.arg];
          built = row.arg == 1 ? (k == 1 ? ObjectType::Machine1_LvUp1 : ObjectType::Machine1_LvUp2)
                               : (k == 1 ? ObjectType::Machine2_LvUp1 : ObjectType::Machine2_LvUp2);
          break;
        }
        // Steps that build nothing have no opening number to compare.
        default:
          continue;
      }
      // The door shows the rule: step 2 builds it, so it must count as built from number 3 on.
      EXPECT_EQ(steps.GetOpenObjectTutorialNumber(built), row.number + 1) << "step " << row.number;
    }
    // Every section the store opens is built by one step of the script.
    for (const game::OpeningStep& o : steps.OpeningOrder()) {
      // The reverse direction: an opening number that no step leads to would leave a section that
      // is never offered. Just the number is compared here, as the loop above has checked the
      // types.
      const bool byAStep =
          std::any_of(c.rows().begin(), c.rows().end(), [&](const ScriptStep& r) { return r.number + 1 == o.number; });
      EXPECT_TRUE(byAStep) << game::ToInt(o.type);
    }
  }
}

// The steps that open no sign: what completes them, the wait after, and the
// tutorial customer or machine or gift they are about.
TEST(TutorialScript, TheFirstStoresTaskSteps) {
  // The delay is in seconds and runs between the completion of the step and the set-up of the next
  // one. The argument stays 0 for steps that need none.
  struct Row {
    int number;
    StepDone done;
    float delay;
    int arg;
  };
  const Row kRows[] = {
      {1, StepDone::FirstMoney, 0.5f, 0},   {7, StepDone::CarriesClothes, 0.5f, 0},
      {8, StepDone::StandStocked, 0.5f, 0}, {9, StepDone::TriedOn, 0.5f, 0},
      {10, StepDone::RoomCleared, 0.5f, 0}, {11, StepDone::CarriesNothing, 0.5f, 0},
      {14, StepDone::PassOn, 0, 0},         {15, StepDone::CustomerSent, 5, 1},
      {17, StepDone::StaffHired, 10, 0},    {20, StepDone::FreeJewels, 5, 0},
      {21, StepDone::AtOnce, 1, 0},         {23, StepDone::CarriesClothes, 0.5f, 0},
      {24, StepDone::BoxPacked, 0.5f, 0},   {26, StepDone::BusSent, 10, 0},
      {27, StepDone::FreeReward, 5, 1},     {28, StepDone::AtOnce, 5, 0},
      {32, StepDone::CustomerSent, 5, 2},   {33, StepDone::MachineLevel, 5, 1},
      {37, StepDone::MachineLevel, 5, 2},   {38, StepDone::CustomerSent, 5, 4},
      {40, StepDone::CustomerSent, 5, 3},
  };
  const std::span<const ScriptStep> rows = FirstRows();
  for (const Row& r : kRows) {
    // Looked up by number and not by index, so a misplaced row gives a clear failure. A missing
    // step stops the test before the pointer is used.
    const ScriptStep* step = game::FindStep(rows, r.number);
    ASSERT_NE(step, nullptr) << r.number;
    EXPECT_EQ(step->done, r.done) << r.number;
    EXPECT_FLOAT_EQ(step->delay, r.delay) << r.number;
    EXPECT_EQ(step->arg, r.arg) << r.number;
    // The first step is left out because the door's sign may already stand while the starting
    // money waits.
    if (r.done != StepDone::FirstMoney) {
      EXPECT_EQ(step->sign, ObjectType::None) << r.number;
    }
  }
}

TEST(TutorialScript, TheThresholdsEachScriptAnswers) {
  struct Row {
    int last, counter, window, rotation, adsInter, iconButtons;
  };
  // Both scripts must outlive the loop, since the table below keeps pointers to them.
  game::Tutorial01 first;
  game::Tutorial02 later;
  const std::pair<game::Tutorial*, Row> kRows[] = {{&first, {45, 12, 25, 28, 21, 22}}, {&later, {26, 0, 0, 8, 1, 1}}};
  for (auto& [t, r] : kRows) {
    const TutorialSteps& s = t->Steps();
    EXPECT_EQ(s.lastNumber(), r.last);
    EXPECT_EQ(s.GetEmployCounterNumber(), r.counter);
    EXPECT_EQ(s.GetEmployDriveThrNumber(), r.window);
    EXPECT_EQ(s.GetRotationNumber(), r.rotation);
    EXPECT_EQ(s.GetAdsInterNumber(), r.adsInter);
    EXPECT_EQ(s.GetIconBtnShowNumber(), r.iconButtons);
  }
}

// ------------------------------------------------------------ the machinery

// What the script shows: the guide lines, the arrow, the indicator, the
// popups (with the call that closes them).
class RecordingHud : public game::Hud {
 public:
  // Texts are added and not removed, so LastGuide still returns a line after it was taken off the
  // screen. Whether one is showing is told by guideOn.
  std::vector<std::string> guides;
  bool guideOn = false;
  engine::Transform* arrowAt = nullptr;
  engine::GameObject* indicator = nullptr;
  engine::GameObject* destination = nullptr;
  std::vector<std::string> popups;
  // Holds the call of the latest popup that passed one and is empty before that, so a test must
  // see the popup in the list before calling it.
  std::function<void()> closePopup;

  void OnGuideText(const std::string& text) override {
    guides.push_back(text);
    guideOn = true;
  }
  // Leaves guideOn alone: a changed text does not bring back a guide that was switched off.
  void OnlyChangeGuideText(const std::string& text) override { guides.push_back(text); }
  void OffGuideText() override { guideOn = false; }
  void OnArrowUI(engine::Transform* t, engine::Vec3, int) override { arrowAt = t; }
  void OffArrowUI(int) override { arrowAt = nullptr; }
  void OnArrowDirect(engine::GameObject* g) override { indicator = g; }
  void OffArrowDirect() override { indicator = nullptr; }
  void SetDestination(engine::GameObject* g) override { destination = g; }
  // This popup brings no call, so closePopup keeps whatever it held.
  void OnClearGemPopup_1() override { popups.push_back("clear gem"); }
  void OnFreeJewelPopup(std::function<void()> done) override {
    popups.push_back("free jewels");
    closePopup = std::move(done);
  }
  void OnVipRoomPopup(std::function<void()> done) override {
    popups.push_back("vip room");
    closePopup = std::move(done);
  }
  void OnFreeRewardPopup(int type, std::function<void()> done) override {
    // The gift type becomes part of the entry, so type 1 is recorded as "gift 1".
    popups.push_back("gift " + std::to_string(type));
    closePopup = std::move(done);
  }
  std::string LastGuide() const { return guides.empty() ? std::string() : guides.back(); }
};

// Texts say their language and key, so a re-read shows.
class TaggedTexts : public game::Localization {
 public:
  std::string language = "en";
  std::string Localize(const std::string& table, const std::string& key) const override {
    // Built anew on each call, so a change of language shows in the next text that is read:
    // "en:tutorial/tuto02" turns into "fr:tutorial/tuto02".
    return language + ":" + table + "/" + key;
  }
};

class TutorialTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    // A fatal failure in the base SetUp returns from that function but not from this one, so it
    // has to be checked before going on.
    if (HasFatalFailure()) return;
    // The ports are put in place before a test builds its store, so the script's first output is
    // recorded too. Both objects are members of the fixture and so last for the whole test.
    UsePort<game::Hud>(hud);
    UsePort<game::Localization>(texts);
  }

  // Runs frames until `done` holds; false when it did not within `seconds`.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // Time is counted in frames of 1/60 s, so 3 seconds are about 180 frames. The condition is
    // tested before each frame, so one that already holds costs no time, and once more after the
    // last frame.
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }

  // The store starts and the script sets up its step.
  game::GameInfo& Open(int tutorialNumber = -1) {
    game::GameInfo& gi = StartStore(tutorialNumber);
    // The extra 0.05 s carries the run past the script's start. Waits in the tests count from
    // here, so they must leave room for that margin.
    RunFor(game::StageManager::kTutorialDelay + 0.05);
    return gi;
  }
  // The section must have been made by BuildStore, since the lookup result is used without a
  // check.
  game::BuildSign_build* SignOf(ObjectType type) const { return Sign(*manager->GetUnlockObject(type)); }
  // Numbers below 10 are padded to two digits: 2 gives tuto02 and 22 gives tuto22. The form must
  // match what TaggedTexts returns.
  static std::string Guide(int n) { return "en:tutorial/tuto" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

  RecordingHud hud;
  TaggedTexts texts;
};

TEST_F(TutorialTest, AFreshStoreOffersItsStartingMoneyThenTheDoorWithArrowAndCamera) {
  BuildStore();
  // An empty purse makes the script lay out the whole starting money.
  game::GameInfo::SetMoney(0);
  game::GameInfo& gi = Open();
  ASSERT_EQ(gi.GetTutorialNumber(), 1);
  ASSERT_TRUE(store->FirstMoney->ActiveSelf());
  EXPECT_EQ(firstMoney->myMoney, kStartMoney);
  EXPECT_EQ(firstMoney->moneyObject->GetMoneyNumber(), kStartMoney / 10);
  EXPECT_EQ(hud.LastGuide(), Guide(1));
  EXPECT_EQ(hud.indicator, store->FirstMoney.Get());
  EXPECT_EQ(hud.arrowAt, &store->FirstMoney->transform());
  // The door's sign stands from the start, without arrow or camera.
  EXPECT_TRUE(SignOf(ObjectType::Door)->gameObject().ActiveSelf());
  EXPECT_EQ(gi.state, game::GameState::Playing);

  firstMoney->TakeMoney();
  // Stops at the frame where the number changes, which is before the next step is set up; the
  // guide checked next is therefore still the first one.
  ASSERT_TRUE(RunUntil([&] { return gi.GetTutorialNumber() == 2; }, 3.0));
  EXPECT_EQ(hud.LastGuide(), Guide(1)) << "the door step waits half a second";
  // Just past the half second that step 1 waits, so the door step is set up but its camera focus
  // still runs.
  RunFor(0.55);
  EXPECT_EQ(game::GameInfo::Money(), kStartMoney);
  EXPECT_FALSE(store->FirstMoney->ActiveSelf());
  EXPECT_EQ(hud.LastGuide(), Guide(2));
  EXPECT_EQ(hud.destination, &SignOf(ObjectType::Door)->gameObject());
  EXPECT_EQ(order->arrowTarget.Get(), &SignOf(ObjectType::Door)->gameObject());
  EXPECT_EQ(hud.arrowAt, &SignOf(ObjectType::Door)->transform());
  EXPECT_EQ(gi.state, game::GameState::Pause) << "the camera shows the door";
  EXPECT_TRUE(hud.popups.empty());
  // Long enough for the camera focus to end and the popup to follow it.
  RunFor(3.1);
  EXPECT_EQ(hud.popups, std::vector<std::string>{"clear gem"});
}

// A stop in the middle of collecting the starting money: what reached the
// purse is not laid out again.
TEST_F(TutorialTest, TheStartingMoneyAlreadyInThePurseIsNotLaidOutAgain) {
  struct Case {
    int purse;
    int pile;  // 0: no pile, the step goes on
  };
  // With 30 already in the purse the pile holds 160 - 30 = 130, and taking it brings the purse
  // back to 160. With 160 there is nothing left to lay out.
  for (const Case& c : {Case{30, kStartMoney - 30}, Case{kStartMoney, 0}}) {
    SCOPED_TRACE(c.purse);
    BuildStore();
    game::GameInfo::SetMoney(c.purse);
    game::GameInfo& gi = Open();
    if (c.pile > 0) {
      ASSERT_TRUE(store->FirstMoney->ActiveSelf());
      EXPECT_EQ(firstMoney->myMoney, c.pile);
      EXPECT_EQ(gi.GetTutorialNumber(), 1);
      firstMoney->TakeMoney();
      ASSERT_TRUE(RunUntil([&] { return gi.GetTutorialNumber() == 2; }, 3.0));
    } else {
      EXPECT_FALSE(store->FirstMoney->ActiveSelf());
      EXPECT_EQ(gi.GetTutorialNumber(), 2);
    }
    // Lets the wait after step 1 pass, so money added late would show in the purse.
    RunFor(0.6);
    EXPECT_EQ(game::GameInfo::Money(), kStartMoney) << "the purse holds the starting money once";
    DropStore();
  }
}

TEST_F(TutorialTest, ACameraFocusHoldsTheStoreStillForItsTimeAndHalfASecond) {
  BuildStore();
  game::GameInfo& gi = Open(2);
  ASSERT_EQ(gi.state, game::GameState::Pause);
  EXPECT_EQ(hud.indicator, nullptr);
  // The two waits bracket the end of the focus: still paused after 2.3 s, playing again after 2.6
  // s.
  RunFor(2.3);
  EXPECT_EQ(gi.state, game::GameState::Pause);
  RunFor(0.3);
  EXPECT_EQ(gi.state, game::GameState::Playing);
  EXPECT_EQ(hud.indicator, &SignOf(ObjectType::Door)->gameObject()) << "the indicator comes back on the sign";
}

TEST_F(TutorialTest, APaidSignCountsAtOnceTheNextComesAfterTheDelayAndARestartResumesThere) {
  BuildStore();
  game::GameInfo& gi = Open(2);
  game::GameInfo::SetMoney(100000);
  // Paid directly and not through PayInFull, whose two seconds of running would use up part of the
  // delay measured below.
  SignOf(ObjectType::Door)->FillBuildSign();
  ASSERT_TRUE(RunUntil([&] { return gi.GetTutorialNumber() == 3; }, 5.0));
  // Counted from the frame in which the number became 3: 9.8 s lies just short of the 10 s delay,
  // and 0.3 s more goes just past it.
  RunFor(9.8);
  EXPECT_TRUE(manager->GetObject(ObjectType::Door)->ActiveSelf());
  EXPECT_FALSE(Sign(*standSection)->gameObject().ActiveSelf()) << "the door step waits 10 s";
  RunFor(0.3);
  EXPECT_TRUE(Sign(*standSection)->gameObject().ActiveSelf());
  EXPECT_EQ(hud.LastGuide(), Guide(22));

  // The program stops without the save loop having run: the number was
  // written when the sign was paid.
  DropStore();
  BuildStore();
  // No number is passed, so it has to come from the saved record.
  game::GameInfo& again = Open();
  EXPECT_EQ(again.GetTutorialNumber(), 3);
  EXPECT_TRUE(manager->GetObject(ObjectType::Door)->ActiveSelf());
  EXPECT_FALSE(SignOf(ObjectType::Door)->gameObject().ActiveSelf());
  EXPECT_FALSE(store->FirstMoney->ActiveSelf());
  // After the restart the stand's sign is there as soon as the script has started; the 10 s delay
  // is not served again.
  EXPECT_TRUE(Sign(*standSection)->gameObject().ActiveSelf());
  EXPECT_EQ(again.GetPoint(), kDoorStars);
}

TEST_F(TutorialTest, TheReviewStepGoesOnAtOnce) {
  BuildStore();
  // Capturing starts before the store opens, because the message is written during Open.
  engine::log::Capture log;
  game::GameInfo& gi = Open(14);
  EXPECT_TRUE(log.Contains("review prompt is not available"));
  EXPECT_EQ(gi.GetTutorialNumber(), 15);
  // Step 14 has no delay, so the script has moved on to step 15 by the time Open returns, and not
  // just the saved number.
  EXPECT_EQ(order->CurrentStep(), 15);
}

TEST_F(TutorialTest, AMissingSectionIsPassedAndAPopupStepWaitsForThePlayer) {
  BuildStore();
  engine::log::Capture log;
  // This store has no drive-through.
  game::GameInfo& gi = Open(19);
  EXPECT_TRUE(log.Contains("no sign in this store"));
  EXPECT_EQ(gi.GetTutorialNumber(), 20);
  RunFor(1.1);
  ASSERT_EQ(hud.popups, std::vector<std::string>{"free jewels"});
  // Far longer than the 5 s delay of step 20, which shows that time alone does not complete it.
  RunFor(30);
  EXPECT_EQ(gi.GetTutorialNumber(), 20) << "the step waits for the popup";
  hud.closePopup();
  // Closing the popup completes the step within the call, so no frame has to run before the check.
  EXPECT_EQ(gi.GetTutorialNumber(), 21);
  // Step 21 completes in the frame after its set-up.
  RunFor(5.1);
  // Of the 5.1 s, the first 5 are the delay of step 20; the rest is enough for step 21 to be set
  // up and to complete.
  EXPECT_EQ(gi.GetTutorialNumber(), 22);
}

TEST_F(TutorialTest, TheMachineStepWaitsForTheNextClothesLevel) {
  BuildStore();
  game::GameInfo& gi = Open(33);
  ASSERT_EQ(order->CurrentStep(), 33);
  EXPECT_EQ(gi.GetClothesLv_Machine(1), 1);
  game::BuildSign_clothes* sign = machine()->upgradeClothes.Get();
  ASSERT_TRUE(sign->gameObject().ActiveSelf());
  EXPECT_EQ(hud.LastGuide(), Guide(23));
  EXPECT_EQ(hud.destination, &machine()->gameObject());
  // Standing by without paying must leave the step where it is.
  RunFor(3);
  EXPECT_EQ(gi.GetTutorialNumber(), 33);
  PayInFull(*sign);
  EXPECT_EQ(gi.GetClothesLv_Machine(1), 2);
  EXPECT_EQ(gi.GetTutorialNumber(), 34);
  // PayInFull runs 2 s, less than the 5 s delay of step 33, so step 34 has not been set up and
  // nothing has replaced the guide or the destination that were cleared.
  EXPECT_FALSE(hud.guideOn);
  EXPECT_EQ(hud.destination, nullptr);
}

TEST_F(TutorialTest, TheLastStepRunsOnlyWhenTheStoreIsLoadedAgain) {
  // Eight fitting rooms are needed because step 44 offers the sign of the eighth.
  BuildStore(8);
  game::GameInfo& gi = Open(44);
  ASSERT_TRUE(SignOf(ObjectType::FittingRoom8)->gameObject().ActiveSelf());
  PayInFull(*SignOf(ObjectType::FittingRoom8));
  RunFor(3);
  EXPECT_EQ(gi.GetTutorialNumber(), 45);
  // The number has reached the last step, but the script still counts as running in this session;
  // after the reload below it does not.
  EXPECT_TRUE(manager->isTutorial());

  DropStore();
  BuildStore(8);
  game::GameInfo& again = Open();
  EXPECT_EQ(again.GetTutorialNumber(), 45);
  EXPECT_FALSE(manager->isTutorial());
  EXPECT_TRUE(manager->GetObject(ObjectType::FittingRoom8)->ActiveSelf());
}

TEST_F(TutorialTest, ALanguageChangeShowsTheGuideAgainInTheNewLanguage) {
  BuildStore();
  Open(2);
  ASSERT_EQ(hud.LastGuide(), Guide(2));
  texts.language = "fr";
  // Nothing but this event happens after the language is switched, so the new guide line must come
  // from its handler.
  game::GlobalEvent::I()->GlobalSettingUpdated();
  EXPECT_EQ(hud.LastGuide(), "fr:tutorial/tuto02");
  EXPECT_TRUE(hud.guideOn);
}

TEST_F(TutorialTest, ALaterStoreBuildsWithoutArrowsOrTeaching) {
  // Any store number other than 1 makes BuildStore use the later script.
  BuildStore(1, 2);
  game::GameInfo::SetMoney(0);
  game::GameInfo& gi = Open();
  ASSERT_EQ(gi.GetTutorialNumber(), 1);
  ASSERT_TRUE(store->FirstMoney->ActiveSelf());
  EXPECT_EQ(hud.arrowAt, nullptr);
  EXPECT_TRUE(hud.guides.empty());
  firstMoney->TakeMoney();
  RunFor(0.7);
  EXPECT_EQ(gi.GetTutorialNumber(), 2);
  EXPECT_EQ(hud.arrowAt, nullptr);
  EXPECT_EQ(gi.state, game::GameState::Pause) << "the camera shows the door";
  PayInFull(*SignOf(ObjectType::Door));
  // Together with the 2 s inside PayInFull this leaves 12 s for the build and the wait before the
  // stand's sign is offered.
  RunFor(10);
  EXPECT_EQ(gi.GetTutorialNumber(), 3);
  EXPECT_TRUE(Sign(*standSection)->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace stage_testing

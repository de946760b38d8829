// The opening numbers and step thresholds of the two build scripts.
#include "game/world/tutorial_steps.h"

#include <gtest/gtest.h>

namespace {

using game::ObjectType;
using game::TutorialScript;
using game::TutorialSteps;

// Asks all three scripts about every listed section. A section counts as built once the saved
// number reaches the number given here, and 0 means that it is built from the start.
TEST(TutorialStepsTest, EachSectionAnswersTheNumberFromWhichItCountsAsBuilt) {
  struct Case {
    ObjectType type;
    // The two staff posts have 0 under later, because only the store 1 script opens them.
    int first, later;  // store 1, every later store
  };
  const Case cases[] = {
      {ObjectType::Door, 3, 3},
      {ObjectType::ClothesStand, 4, 4},
      {ObjectType::FittingRoom1, 5, 5},
      {ObjectType::Machine1, 6, 6},
      {ObjectType::Counter, 7, 7},
      {ObjectType::Counter_employ, 13, 0},
      {ObjectType::FittingRoom2, 14, 8},
      {ObjectType::HR, 17, 10},
      {ObjectType::Upgrade, 19, 11},
      {ObjectType::DrivingThr, 20, 12},
      {ObjectType::PackingTable, 23, 13},
      {ObjectType::DrivingThr_employ, 26, 0},
      {ObjectType::FittingRoom3, 30, 14},
      {ObjectType::FittingRoom4, 31, 15},
      {ObjectType::SaleEvent, 32, 16},
      {ObjectType::Machine1_LvUp1, 34, 17},
      {ObjectType::Machine2, 35, 18},
      {ObjectType::FanSignEvent, 36, 19},
      {ObjectType::FittingRoom5, 37, 20},
      {ObjectType::Machine2_LvUp1, 38, 21},
      {ObjectType::Machine1_LvUp2, 40, 22},
      {ObjectType::FittingRoom6, 42, 23},
      {ObjectType::Machine2_LvUp2, 43, 24},
      {ObjectType::FittingRoom7, 44, 25},
      {ObjectType::FittingRoom8, 45, 26},
      // Not opened by any script: built from the start.
      {ObjectType::None, 0, 0},
      {ObjectType::FittingRoom9, 0, 0},
      {ObjectType::FittingRoom12, 0, 0},
      {ObjectType::OfficeObject, 0, 0},
  };
  const auto& first = TutorialSteps::For(TutorialScript::Tutorial01);
  const auto& later = TutorialSteps::For(TutorialScript::Tutorial02);
  // The base script opens nothing, so it has to answer 0 even for sections that the other two
  // scripts open.
  const auto& base = TutorialSteps::For(TutorialScript::Base);
  for (const Case& c : cases) {
    EXPECT_EQ(first.GetOpenObjectTutorialNumber(c.type), c.first) << game::EnumName(c.type);
    EXPECT_EQ(later.GetOpenObjectTutorialNumber(c.type), c.later) << game::EnumName(c.type);
    EXPECT_EQ(base.GetOpenObjectTutorialNumber(c.type), 0) << game::EnumName(c.type);
  }
  EXPECT_EQ(first.GetPointTutorialNumber(), 0);
}

// Several thresholds hang together with the openings tested above: store 1 ends at 45, where
// FittingRoom8 opens, and its staff thresholds 12 and 25 lie one step before the posts open at 13
// and 26. Moving an opening means checking these rows too.
TEST(TutorialStepsTest, ThresholdsOfEachScript) {
  struct Case {
    TutorialScript script;
    // The rows below are filled by position, so a reordered field would silently swap expected
    // numbers.
    int last, employCounter, employDriveThr, rotation, adsInter, iconBtnShow;
  };
  const Case cases[] = {
      {TutorialScript::Tutorial01, 45, 12, 25, 28, 21, 22},
      {TutorialScript::Tutorial02, 26, 0, 0, 8, 1, 1},
      {TutorialScript::Base, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto& s = TutorialSteps::For(c.script);
    SCOPED_TRACE(static_cast<int>(c.script));
    EXPECT_EQ(s.lastNumber(), c.last);
    EXPECT_EQ(s.GetEmployCounterNumber(), c.employCounter);
    EXPECT_EQ(s.GetEmployDriveThrNumber(), c.employDriveThr);
    EXPECT_EQ(s.GetRotationNumber(), c.rotation);
    EXPECT_EQ(s.GetAdsInterNumber(), c.adsInter);
    EXPECT_EQ(s.GetIconBtnShowNumber(), c.iconBtnShow);
  }
}

TEST(TutorialStepsTest, StoresPickTheirScript) {
  EXPECT_EQ(TutorialSteps::ScriptForStage(1), TutorialScript::Tutorial01);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(TutorialSteps::ScriptForStage(n), TutorialScript::Tutorial02) << n;
  // Compares addresses, not contents: both lookups have to hand out the same object, so all later
  // stores share one script.
  EXPECT_EQ(&TutorialSteps::ForStage(3), &TutorialSteps::For(TutorialScript::Tutorial02));
}

// IsBuilt compares a section's opening number with the saved number, and equality already counts:
// Counter_employ opens at 13 and is built at 13.
TEST(TutorialStepsTest, WhatAStoreShowsAsBuiltAtASavedNumber) {
  const auto& first = TutorialSteps::For(TutorialScript::Tutorial01);
  // Store 1 saved at step 13: the counter's cashier post is built, the second
  // room is not.
  for (ObjectType t : {ObjectType::Door, ObjectType::ClothesStand, ObjectType::FittingRoom1, ObjectType::Machine1,
                       ObjectType::Counter, ObjectType::Counter_employ})
    EXPECT_TRUE(first.IsBuilt(t, 13)) << game::EnumName(t);
  // Opens at 14, one step after the saved number.
  EXPECT_FALSE(first.IsBuilt(ObjectType::FittingRoom2, 13));
  // A later store has its staff posts from the very start.
  const auto& later = TutorialSteps::For(TutorialScript::Tutorial02);
  // The later script answers 0 for both staff posts, so any saved number from 0 up has them built.
  EXPECT_TRUE(later.IsBuilt(ObjectType::Counter_employ, 1));
  EXPECT_TRUE(later.IsBuilt(ObjectType::DrivingThr_employ, 1));
  // The door opens at 3, so at 2 it is still missing.
  EXPECT_FALSE(later.IsBuilt(ObjectType::Door, 2));
}

// Each expected step is the opening number of that upgrade minus one. In store 1, Machine1_LvUp1
// opens at 34 and waits at 33; in later stores it opens at 17 and waits at 16.
TEST(TutorialStepsTest, MachineUpgradeStepsWaitOneStepBeforeTheirOpening) {
  struct Case {
    TutorialScript script;
    // Listed in the order in which the upgrades open: the first upgrade of machine 2 comes before
    // the second one of machine 1.
    int m1First, m2First, m1Second, m2Second;
  };
  const Case cases[] = {{TutorialScript::Tutorial01, 33, 37, 39, 42}, {TutorialScript::Tutorial02, 16, 20, 21, 23}};
  for (const Case& c : cases) {
    const auto& s = TutorialSteps::For(c.script);
    EXPECT_EQ(s.GetMachineUpgradeStep(ObjectType::Machine1_LvUp1), c.m1First);
    EXPECT_EQ(s.GetMachineUpgradeStep(ObjectType::Machine2_LvUp1), c.m2First);
    EXPECT_EQ(s.GetMachineUpgradeStep(ObjectType::Machine1_LvUp2), c.m1Second);
    EXPECT_EQ(s.GetMachineUpgradeStep(ObjectType::Machine2_LvUp2), c.m2Second);
  }
}

TEST(TutorialStepsTest, OpeningsFollowEachOtherAndTheLastEndsTheScript) {
  for (TutorialScript script : {TutorialScript::Tutorial01, TutorialScript::Tutorial02}) {
    const auto& s = TutorialSteps::For(script);
    auto order = s.OpeningOrder();
    // Stops the test here if the list is empty, since back() below needs an element.
    ASSERT_FALSE(order.empty());
    // Strictly rising, so no two sections may share an opening number.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(order[i - 1].number, order[i].number);
    // The script ends with its last opening, 45 for store 1 and 26 for the later ones. A step
    // added after it without an opening would fail here.
    EXPECT_EQ(order.back().number, s.lastNumber());
  }
}

}  // namespace

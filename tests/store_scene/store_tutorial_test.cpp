// Store 1's script in the real store: loaded at a saved number, the store
// stands as far as that number says and the step of the number is set up
// again (a restart resumes where the player was).
#include <gtest/gtest.h>

#include "game/data/game_info.h"
#include "game/meta/tutorial.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_build.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"
#include "game/stage/stage_manager.h"
#include "game/world/tutorial_steps.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

using game::ObjectType;

class StoreTutorialTest : public StoreWorldTest {
 protected:
  // The store starts with `number` as its saved tutorial number.
  game::Tutorial* StartAt(int number) {
    RunFrames(1);
    game::GameInfo* gi = game::GameInfo::Instance();
    if (!gi) return nullptr;
    gi->SetTutorialNumber(number);
    // The store starts 1.5 s in and its script half a second later.
    RunFrames(60 * 3);
    engine::GameObject* game = scene->Find("Game");
    return game ? game->GetComponent<game::Tutorial>() : nullptr;
  }
};

struct SavedCase {
  int number;
  ObjectType signShown;  // the sign the step offers (None: a task step)
};

class SavedNumberTest : public StoreTutorialTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedNumberTest, RestoresTheBuiltSectionsAndSetsUpItsStepAgain) {
  const SavedCase c = GetParam();
  const game::TutorialSteps& steps = game::TutorialSteps::ForStage(1);
  game::Tutorial* t = StartAt(c.number);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->CurrentStep(), c.number);
  EXPECT_EQ(game::GameInfo::Instance()->GetTutorialNumber(), c.number);
  for (game::UnlockObject* u : Sections()) {
    if (u->Type == ObjectType::Counter_employ || u->Type == ObjectType::DrivingThr_employ) continue;
    const bool built = steps.IsBuilt(u->Type, c.number);
    EXPECT_EQ(u->MyObject->ActiveSelf(), built) << "section " << game::ToInt(u->Type);
    const bool signOut = u->UnlockSignObject && u->UnlockSignObject->gameObject().ActiveInHierarchy();
    EXPECT_EQ(signOut, u->Type == c.signShown) << "sign of section " << game::ToInt(u->Type);
  }
}

INSTANTIATE_TEST_SUITE_P(Store1, SavedNumberTest,
                         ::testing::Values(SavedCase{3, ObjectType::ClothesStand}, SavedCase{12, ObjectType::None},
                                           SavedCase{13, ObjectType::FittingRoom2},
                                           SavedCase{22, ObjectType::PackingTable},
                                           SavedCase{36, ObjectType::FittingRoom5},
                                           SavedCase{44, ObjectType::FittingRoom8}),
                         [](const ::testing::TestParamInfo<SavedCase>& i) {
                           return "Number" + std::to_string(i.param.number);
                         });

TEST_F(StoreTutorialTest, TheCashierStepOffersTheCountersStaffSign) {
  game::Tutorial* t = StartAt(12);
  ASSERT_NE(t, nullptr);
  game::StageManager* m = game::StageManager::Instance();
  ASSERT_NE(m, nullptr);
  game::BuildSign_upgrade* sign = m->GetUpgradeSign(ObjectType::Counter);
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->gameObject().ActiveInHierarchy());
  EXPECT_FALSE(sign->isBuild) << "ready to be paid";
  EXPECT_EQ(t->guidekey, "tuto11");
}

}  // namespace
}  // namespace store_scene_testing

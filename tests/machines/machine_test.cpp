// Machines: production paced by the machine's speed after the hold at
// enable, driven by the animation's end event or by the machine's own timer;
// the halt at capacity and the restart when taken from; upgrades read at the
// next physics step; the clothes kind and level with their animations and
// models; the change-clothes icon.
#include "game/stations/machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/unlock_object.h"
#include "machines_fixture.h"

using namespace engine;
using game::Machine;
using game::ObjectType;
using machines_testing::MachinesTest;

namespace {

// The three ways a production can be timed.
struct Drive {
  const char* name;
  float clipLength;  // 0: no Animator
  bool withEndEvent;
  float productionLength;
  float speed;  // every drive makes one garment per 0.5 s
};
// The pace is length over speed: 1 / 2, 2 / 4 and 1 / 2, so 0.5 s in each row. In the two clip
// rows the machine's own timer would need 100 / 4 = 25 s or 100 / 2 = 50 s, so a garment made in
// time shows that the clip paced it.
const Drive kDrives[] = {
    {"own timer", 0, false, 1.0f, 2.0f},
    {"clip length without an end event", 2.0f, false, 100.0f, 4.0f},
    {"the end event", 1.0f, true, 100.0f, 2.0f},
};

class MachineTest : public MachinesTest {
 protected:
  // Speed and capacity go into the game state first, because MakeMachine ends by enabling the
  // machine. The production length is written after that, which is early enough as the hold keeps
  // the first garment from starting.
  Machine* MakeDriven(const Drive& d) {
    SetMachine(ObjectType::Machine1, d.speed, 5);
    Machine* m = MakeMachine(ObjectType::Machine1, d.clipLength, d.withEndEvent);
    m->productionLength = d.productionLength;
    return m;
  }
  // Runs until `t` seconds since the test began.
  void RunUntil(double t) {
    // Takes an absolute time and runs just the difference: after RunUntil(1.25), RunUntil(1.75)
    // runs 0.5 s. A direct RunFor or RunFrames does not move elapsed_.
    RunFor(t - elapsed_);
    elapsed_ = t;
  }
  double elapsed_ = 0;
};

TEST_F(MachineTest, ProducesAtItsSpeedAfterTheHoldWhateverDrivesIt) {
  for (const Drive& d : kDrives) {
    SCOPED_TRACE(d.name);
    Machine* m = MakeDriven(d);
    game::Stack& pile = *m->myStack;
    elapsed_ = 0;
    RunUntil(0.95);
    EXPECT_FALSE(m->IsProducing()) << "held for 1 s after enable";
    EXPECT_TRUE(m->isCreateClothes);
    // One garment every 0.5 s from the end of the hold.
    const std::vector<std::pair<double, int>> checkpoints = {{1.25, 0}, {1.75, 1}, {2.25, 2}, {2.75, 3}};
    // Garments are due at 1.5, 2.0 and 2.5 s. Each checkpoint lies 0.25 s from the nearest of
    // these, so rounding to whole frames cannot change a count.
    for (auto [t, n] : checkpoints) {
      RunUntil(t);
      EXPECT_EQ(pile.Count(), n) << "at " << t << " s";
    }
    EXPECT_EQ(Kinds(pile), (std::vector<int>{0, 0, 0})) << "kind 1 makes garments of kind 0";
    GameObject::DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MachineTest, HaltsAtCapacityAndRestartsWhenTakenFrom) {
  SetMachine(ObjectType::Machine1, 2.0f, 3);
  Machine* m = MakeMachine();
  game::Stack& pile = *m->myStack;
  game::Stack* hands = MakePlayerPile(10);
  RunFor(4.0);
  ASSERT_EQ(pile.Count(), 3);
  EXPECT_FALSE(m->IsProducing());
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_TRUE(markers[0]->ActiveSelf());
  EXPECT_NEAR(markers[0]->transform().Position().y, pile.Top()->transform().Position().y + 0.5f, 1e-4f)
      << "the MAX marker floats over the top garment";

  // Takes the pile from 3 to 2, below its capacity of 3. That alone has to end the halt, as
  // nothing here calls the machine.
  pile.GiveObjectTo(hands, true);
  RunFrames(3);
  EXPECT_TRUE(m->IsProducing()) << "room again: the next physics step starts a garment";
  EXPECT_FALSE(markers[0]->ActiveSelf());
  RunFor(0.7);
  EXPECT_EQ(pile.Count(), 3);
  EXPECT_FALSE(m->IsProducing());
  EXPECT_EQ(markers.size(), 1u) << "the marker is taken from the HUD once";
}

TEST_F(MachineTest, UpgradedCapacityAndSpeedApplyAtTheNextPhysicsStep) {
  SetMachine(ObjectType::Machine1, 1.0f, 3);
  Machine* m = MakeMachine();
  RunFor(5.0);
  ASSERT_EQ(m->myStack->Count(), 3);
  // Changes the game state alone. The machine is not told, so a new stackMax shows that it reads
  // the values itself. With 3 garments in a pile of 5 it is no longer full, and the marker goes.
  SetMachine(ObjectType::Machine1, 4.0f, 5);
  RunFrames(2);
  EXPECT_EQ(m->myStack->stackMax, 5);
  EXPECT_FALSE(markers.at(0)->ActiveSelf());
  // At the old speed not even one more would be done by now.
  RunFor(0.7);
  EXPECT_EQ(m->myStack->Count(), 5);
}

TEST_F(MachineTest, ZeroSpeedMakesNothingAndSaysSo) {
  log::Capture capture;
  SetMachine(ObjectType::Machine1, 0.0f, 3);
  Machine* m = MakeMachine();
  RunFor(3.0);
  EXPECT_EQ(m->myStack->Count(), 0);
  EXPECT_TRUE(capture.Contains("production speed is 0"));
}

TEST_F(MachineTest, ChangingTheKindDiscardsTheGarmentInProduction) {
  for (const Drive& d : kDrives) {
    SCOPED_TRACE(d.name);
    info->SetClothesLv_Machine(1, 3);
    // The previous drive leaves kind 2 saved, so each pass puts kind 1 back before the machine is
    // made and enabled.
    info->SetClothesKind_Machine(1, 1);
    Machine* m = MakeDriven(d);
    SetMachine(ObjectType::Machine1, d.speed / 2, 5);  // one garment per second
    elapsed_ = 0;
    RunUntil(2.5);  // one made, the second half done
    ASSERT_EQ(m->myStack->Count(), 1);
    m->ChangeClothes(2);
    EXPECT_EQ(info->GetClothesKind_Machine(1), 2);
    EXPECT_EQ(ActiveIndex(m->aniList), 1) << "kind 2's animation alone is shown";
    // The first garment is done at 2.0 s and the second would be at 3.0 s. The change at 2.5 s
    // starts a new one, due at 3.5 s, so there must still be one garment at 3.3 s and two at 3.8
    // s.
    RunUntil(3.3);
    EXPECT_EQ(m->myStack->Count(), 1) << "the garment in production was not made";
    RunUntil(3.8);
    EXPECT_EQ(Kinds(*m->myStack), (std::vector<int>{0, 1})) << "made garments keep their kind";
    GameObject::DestroyImmediate(&m->gameObject());
  }
}

TEST_F(MachineTest, ClothesLevelSetsTheKindAndShowsItsModel) {
  struct Case {
    int kindBefore;
    int level;
    bool isInit;
    int kindAfter;
    int levelAfter;
  };
  // With a level that exists, the kind ends as the smaller of the old kind and the new level: kind
  // 3 at level 2 becomes 2, kind 1 stays 1.
  const Case cases[] = {
      {3, 2, false, 2, 2},  // level 2 offers kinds 1 and 2 only
      {1, 2, false, 1, 2}, {3, 3, false, 3, 3}, {2, 1, true, 1, 1}, {3, 4, false, 3, 3},  // no level 4: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " from kind " + std::to_string(c.kindBefore));
    info->SetClothesLv_Machine(1, 3);
    info->SetClothesKind_Machine(1, c.kindBefore);
    Machine* m = MakeMachine();
    GameObject* signGo = GameObject::Create("UpgradeSign");
    auto* sign = signGo->AddComponent<game::BuildSign_upgrade>();
    GameObject* fx = GameObject::Create("fx_upgrade", &signGo->transform());
    fx->SetActive(false);
    sign->fx_upgrade = fx;
    m->upgrade = sign;
    ASSERT_EQ(m->ShownModel(), m->machineObjList[2].Get()) << "the saved level's model at enable";

    m->ChangeMachine(c.level, c.isInit);
    EXPECT_EQ(info->GetClothesKind_Machine(1), c.kindAfter);
    EXPECT_EQ(m->GetClothesLevel(), c.levelAfter) << "the level is saved at once";
    GameObject* want = m->machineObjList[static_cast<size_t>(c.levelAfter - 1)].Get();
    // At init the model changes within the call, so that case goes straight to the final check
    // with no time run. Otherwise the swap falls between the looks at 0.4 s and 0.6 s.
    if (!c.isInit) {
      EXPECT_TRUE(fx->ActiveSelf()) << "the upgrade burst plays";
      RunFor(0.4);
      EXPECT_EQ(m->ShownModel(), m->machineObjList[2].Get()) << "the old model stays for 0.5 s";
      RunFor(0.2);
    }
    EXPECT_EQ(m->ShownModel(), want);
    EXPECT_EQ(ActiveIndex(m->machineObjList), c.levelAfter - 1) << "one model at a time";
    GameObject::DestroyImmediate(&m->gameObject());
    GameObject::DestroyImmediate(signGo);
  }
}

TEST_F(MachineTest, SavedKindAndLevelComeBackAtEnableAndTheGroupNamesTheMachine) {
  info->SetClothesLv_Machine(2, 2);
  info->SetClothesKind_Machine(2, 2);
  GameObject* group = GameObject::Create("Machine2Group");
  // Has to be there before MakeMachine, which both builds and enables the machine. The type passed
  // there is Machine1, and the group's Machine2 has to win.
  group->AddComponent<game::UnlockObject>()->Type = ObjectType::Machine2;
  Machine* m = MakeMachine(ObjectType::Machine1, 0, false, &group->transform());
  EXPECT_EQ(m->Type(), ObjectType::Machine2);
  EXPECT_EQ(m->machineNumber, 2);
  EXPECT_EQ(ActiveIndex(m->machineObjList), 1);
  EXPECT_EQ(ActiveIndex(m->aniList), 1);
  RunFor(2.0);
  EXPECT_EQ(Kinds(*m->myStack), (std::vector<int>{1})) << "machine 2's saved kind, from its own speed";
}

TEST_F(MachineTest, ChangeClothesIconFollowsTheMachineUntilTurnedOff) {
  Machine* m = MakeMachine();
  m->transform().SetPosition(Vec3(3, 0, -2));
  m->OnChangeClothesIcon(true);
  RunFor(0.1);
  ASSERT_FALSE(icon.empty());
  EXPECT_EQ(icon.back().machine, 1);
  EXPECT_EQ(icon.back().pos, Vec3(3, 0, -2));
  m->OnChangeClothesIcon(false);
  // Counted after the icon is turned off, so a single position sent later would make the sizes
  // differ.
  size_t calls = icon.size();
  RunFor(0.1);
  EXPECT_EQ(iconOff, 1);
  EXPECT_EQ(icon.size(), calls);
}

TEST_F(MachineTest, BadKindIsRefusedAndProductionGoesOn) {
  log::Capture capture;
  Machine* m = MakeMachine();
  // 4 and 0 lie just outside the three kinds, one at either end. Both calls must leave the saved
  // kind and the shown animation as they were.
  m->ChangeClothes(4);
  m->ChangeClothes(0);
  EXPECT_EQ(info->GetClothesKind_Machine(1), 1);
  EXPECT_EQ(ActiveIndex(m->aniList), 0);
  EXPECT_TRUE(capture.Contains("not 4"));
  RunFor(1.8);
  EXPECT_EQ(m->myStack->Count(), 1);
}

}  // namespace

// The trash can's lid around a dump.
#include <gtest/gtest.h>

#include "engine/scene/codec.h"
#include "rooms_fixture.h"

namespace rooms_testing {
namespace {

class TrashCanTest : public RoomsTest {
 protected:
  // The can with two lid halves, each an animator with the lid's states.
  game::TrashCan* MakeCan() {
    engine::GameObject* go = engine::GameObject::Create("TrashCan");
    // As with the doors, the can is switched on only when its pile, positions and lid halves are
    // set.
    go->SetActive(false);
    auto* can = go->AddComponent<game::TrashCan>();
    can->myStack = engine::GameObject::Create("Pile", &go->transform())->AddComponent<game::Stack>();
    can->dumpTrans = &engine::GameObject::Create("Dump", &go->transform())->transform();
    can->employ_goPos = &engine::GameObject::Create("StaffPos", &go->transform())->transform();
    // Idle has no clip and is the state a lid rests in until it first opens, which lets a test
    // tell a lid that never moved from one that has shut.
    const char* json = R"({"clips": {"Open": {"length": 0.3}, "Shut": {"length": 0.3}},
        "states": [{"name": "Idle"}, {"name": "Trash_Top_1", "clip": "Open"}, {"name": "Trash_Top_3", "clip": "Shut"}]})";
    for (const char* half : {"LidL", "LidR"}) {
      engine::ReadContext ctx;
      auto* a = engine::GameObject::Create(half, &go->transform())->AddComponent<engine::Animator>();
      a->controller = engine::AnimatorController::Parse(engine::Json::parse(json), "", ctx);
      EXPECT_TRUE(a->controller) << ctx.Error();
      can->aniList.emplace_back(a);
    }
    go->SetActive(true);
    return can;
  }
  // One half in another state is enough to fail. An empty list would pass, so this relies on
  // MakeCan having filled in both halves.
  static bool LidsIn(const game::TrashCan& can, const char* state) {
    for (const auto& a : can.aniList)
      if (!a->GetCurrentStateInfo().IsName(state)) return false;
    return true;
  }
};

TEST_F(TrashCanTest, TheLidOpensForADumpAndShutsWhenTheCarrierIsEmpty) {
  game::TrashCan* can = MakeCan();
  // DumpTrash is not told which can to use, so the link has to be set before the player dumps.
  ASSERT_EQ(links().trashCan.Get(), can) << "a standing can is where piles dump";
  game::Stack* player = MakePlayerPile(10);
  for (int i = 0; i < 3; ++i) player->StackTrash(true, true);

  player->DumpTrash(nullptr);
  // The lid is checked before any time has run: it opens with the call itself, not when the first
  // item arrives.
  EXPECT_TRUE(can->isOpen);
  EXPECT_TRUE(LidsIn(*can, "Trash_Top_1"));
  RunFor(0.5);
  EXPECT_EQ(player->Count(), 0);
  EXPECT_FALSE(can->isOpen);
  EXPECT_TRUE(LidsIn(*can, "Trash_Top_3"));
  // The items must go back to the pool and not merely leave the player's pile; the can's own pile
  // stays empty too.
  EXPECT_EQ(pools().CountActive(*links().OP_Trash.Get()), 0) << "thrown litter vanishes into its pool";
  EXPECT_EQ(can->myStack->Count(), 0);
}

TEST_F(TrashCanTest, NothingToThrowLeavesTheLidShut) {
  game::TrashCan* can = MakeCan();
  game::Stack* player = MakePlayerPile(10);
  player->DumpTrash(nullptr);
  RunFor(0.2);
  EXPECT_FALSE(can->isOpen);
  EXPECT_TRUE(LidsIn(*can, "Idle")) << "a lid that never opened does not play its shutting";
  // Calling the closing directly covers the lid's own check, apart from the dump that had nothing
  // to throw.
  can->Ani_Close();
  EXPECT_TRUE(LidsIn(*can, "Idle"));

  // Switching the can off is enough to clear the link; it need not be destroyed.
  can->gameObject().SetActive(false);
  EXPECT_FALSE(links().trashCan) << "a can that goes is no longer dumped into";
}

}  // namespace
}  // namespace rooms_testing

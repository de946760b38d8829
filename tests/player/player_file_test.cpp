// The player as a store file writes it: every part bound by its field name,
// and a copy that points at its own parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bootstrap/bootstrap.h"
#include "engine/scene/prefabs.h"
#include "game/boot/register_game.h"
#include "player_fixture.h"

namespace player_testing {
namespace {

namespace fs = std::filesystem;

// References are paths from the file's root, whichever object holds the component: the skin sits
// on a child, yet its "." means the MovingCharacter on Player, and "CartPos" is a child of Player.
// Bodies is inactive, so the koala template stays hidden.
constexpr char kPlayerFile[] = R"({"name": "Player", "tag": "Player", "components": [
    {"Player": {"myChar": ".", "myStack": "Stack", "moneyStack": "MoneyStack", "fx_move": "FxMove",
                "skin": "Skin", "speed": 0, "SpeedX": 1, "StackX": 1}},
    {"MovingCharacter": {"stackGradientCurve": [[0, 0], [1, 1]]}},
    {"SphereCollider": {"isTrigger": true, "radius": 0.8}}],
  "children": [
    {"name": "Stack", "transform": {"position": [0, 1, 0.4]}, "components": [{"Stack": {}}]},
    {"name": "MoneyStack", "components": [{"Stack": {}}]},
    {"name": "FxMove"},
    {"name": "Skin", "components": [{"CharacterSkin": {"myCharacter": ".", "SkinPrefabList": ["Bodies/Koala"],
                                                        "cartPos": "CartPos", "skinId": 1}}]},
    {"name": "CartPos"},
    {"name": "Bodies", "active": false, "children": [{"name": "Koala", "children": [{"name": "Rig"}]}]}]})";

class PlayerFile : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    fs::create_directories(root_ / "assets" / "prefabs");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before a test loads it. The directories must exist first because ofstream does not create
    // them.
    std::ofstream(root_ / "assets" / "prefabs" / "PlayerProbe.json") << kPlayerFile;
    engine::Bootstrap();
    game::RegisterGameComponents();
  }
  void TearDown() override {
    // Loaded templates go before the base fixture takes its world down.
    engine::Prefabs::Clear();
    PlayerTest::TearDown();
  }
};

TEST_F(PlayerFile, ACopyOfThePlayerWalksWithItsOwnParts) {
  engine::GameObject* tpl = engine::Prefabs::Load("prefabs/PlayerProbe");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* go = engine::GameObject::Instantiate(*tpl);
  go->SetActive(true);
  auto* p = go->GetComponent<game::Player>();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->myStack && p->moneyStack && p->skin && p->fx_move && p->myChar);
  // Compares addresses inside the copy: a reference still aimed at the template's Stack would be
  // non-null and pass the check above, but fail here.
  EXPECT_EQ(&p->myStack->gameObject(), &go->transform().Find("Stack")->gameObject());
  EXPECT_EQ(p->myChar.Get(), go->GetComponent<game::MovingCharacter>());
  EXPECT_EQ(p->skin->myCharacter.Get(), p->myChar.Get());
  EXPECT_EQ(game::StackLinks::Get().playerMoneyStack.Get(), p->moneyStack.Get()) << "the money anchor is offered";
  EXPECT_FLOAT_EQ(p->myChar->stackGradientCurve.Evaluate(0.5f), 0.5f);

  p->ChangeSkinOnly(game::SkinFlags::koala);
  engine::GameObject* body = p->skin->GetSkinModel();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->transform().Parent(), &p->skin->transform());
  // The body worn must be a copy under the skin: the listed koala sits below the inactive Bodies
  // and could not be active in the hierarchy.
  EXPECT_NE(body, p->skin->SkinPrefabList[0].Get());
  EXPECT_TRUE(body->ActiveInHierarchy());

  // The player the store finds is this one.
  EXPECT_EQ(game::Player::Instance(), p);
  go->SetActive(false);
  EXPECT_FALSE(game::StackLinks::Get().playerMoneyStack) << "and withdrawn when it goes";
}

TEST_F(PlayerFile, ThePlayerIsMadeWhenTheSceneHasNone) {
  // SetUp writes the file but puts no player in the scene, so this call has to make one; the
  // second call below must return the same object and not another player.
  game::Player* p = game::Player::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject().Name(), "Player");
  EXPECT_NE(p->GetChar(), nullptr);
  EXPECT_EQ(game::Player::Instance(), p);
}

}  // namespace
}  // namespace player_testing

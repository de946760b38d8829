// Skins by index and flag, body models, and the roller-skate and cart kits.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "player_fixture.h"

namespace player_testing {
namespace {

using game::CharacterSkin;
using game::SkinFlags;

TEST(SkinMapping, IndexAndFlagTranslateBothWays) {
  struct Case {
    int index;
    SkinFlags flag;
  };
  const Case cases[] = {
      {1, SkinFlags::koala},
      {6, SkinFlags::pixelboy},
      {7, SkinFlags::cat_uniform},
      {8, SkinFlags::cat_uniform_fm},
      {13, SkinFlags::zaba_uniform},
      {20, SkinFlags::topepic_uniform_fm},
      {22, SkinFlags::melonlulu_uniform_fm},
  };
  for (const Case& c : cases) {
    // The two functions work the other way round from their names: SkinIdxFromSkinFlag takes an
    // index and returns a flag, SkinFlagFromIdx takes a flag and returns an index.
    EXPECT_EQ(CharacterSkin::SkinIdxFromSkinFlag(c.index), c.flag) << c.index;
    EXPECT_EQ(CharacterSkin::SkinFlagFromIdx(c.flag), c.index) << c.index;
  }
  // Indices run from 1 to 22. Both neighbours of that range and a negative value give the zero
  // flag, so 0 can stand for no skin in either direction.
  for (int outside : {0, -1, 23}) EXPECT_EQ(game::ToInt(CharacterSkin::SkinIdxFromSkinFlag(outside)), 0) << outside;
  // Kit flags share the enum with the skins but have no index, and neither does the value 3; all
  // of them give 0.
  for (SkinFlags kit : {SkinFlags::rollerskates, SkinFlags::cart, static_cast<SkinFlags>(3)})
    EXPECT_EQ(CharacterSkin::SkinFlagFromIdx(kit), 0);
  // Every index has its own flag.
  for (int i = 1; i <= CharacterSkin::kSkinCount; ++i)
    EXPECT_EQ(CharacterSkin::SkinFlagFromIdx(CharacterSkin::SkinIdxFromSkinFlag(i)), i);
}

class Skins : public PlayerTest {
 protected:
  // A body template: its rig (first child) holds hips, spine and the feet.
  engine::GameObject* Body(const std::string& name) {
    engine::GameObject* b = engine::GameObject::Create(name, rt().Scenes().Templates());
    engine::GameObject* rig = engine::GameObject::Create("Rig", &b->transform());
    // The order matters: Foot reaches the feet by position, with FootL as child 2 and FootR as
    // child 3 of the rig.
    for (const char* part : {"Hips", "Spine", "FootL", "FootR"}) engine::GameObject::Create(part, &rig->transform());
    b->AddComponent<engine::Animator>();
    // An offset that no body in play should keep. It lets a test see that a new body is set back
    // to the origin of its parent.
    b->transform().SetLocalPosition(engine::Vec3(5, 5, 5));
    return b;
  }
  engine::GameObject* Kit(const std::string& name) {
    return engine::GameObject::Create(name, rt().Scenes().Templates());
  }

  void SetUp() override {
    PlayerTest::SetUp();
    player = MakePlayer();
    skin = player->skin.Get();
    skin->SkinPrefabList.resize(CharacterSkin::kSkinCount);
    // The list starts at 0 and skin indices at 1, so slot 0 is index 1 and slot 7 is index 8. The
    // other slots stay empty and serve as skins without a template.
    skin->SkinPrefabList[0] = Body("Koala");
    skin->SkinPrefabList[7] = Body("CatFm");
    skin->rollerLeftPrefab = Kit("RollerLeft");
    skin->rollerRightPrefab = Kit("RollerRight");
    skin->cartPrefab = Kit("Cart");
    // The cart's point belongs to the player and not to a body, so it outlives a body swap.
    skin->cartPos = &engine::GameObject::Create("CartPos", &player->transform())->transform();
  }

  static engine::Transform* Foot(engine::GameObject* body, int i) { return body->transform().GetChild(0)->GetChild(i); }

  game::Player* player = nullptr;
  CharacterSkin* skin = nullptr;
};

TEST_F(Skins, ASkinSwapsTheBodyAndAMissingOneKeepsIt) {
  player->ChangeSkinOnly(SkinFlags::koala);
  engine::GameObject* koala = skin->GetSkinModel();
  ASSERT_NE(koala, nullptr);
  // The body is placed under the skin's object, moved to its origin and scaled by 1.3. The
  // character's model must follow too, or it would go on using the old body.
  EXPECT_EQ(&koala->transform().Parent()->gameObject(), &skin->gameObject());
  EXPECT_EQ(koala->transform().LocalPosition(), engine::Vec3(0));
  EXPECT_FLOAT_EQ(koala->transform().LocalScale().x, 1.3f);
  EXPECT_TRUE(koala->ActiveInHierarchy());
  EXPECT_EQ(skin->GetSkinIdx(), 1);
  EXPECT_EQ(player->GetMySkinFlag(), game::ToInt(SkinFlags::koala));
  EXPECT_EQ(player->myChar->model.Get(), koala);

  // Index 8 (the saved default) swaps the body; the old one goes.
  player->InitSkin();
  engine::GameObject* cat = skin->GetSkinModel();
  EXPECT_NE(cat, koala);
  EXPECT_EQ(skin->GetSkinIdx(), 8);
  // The old body is switched off at once, so two bodies don't show together. It is checked before
  // the next frame runs, while the pointer can still be used.
  EXPECT_FALSE(koala->ActiveSelf());
  RunFrames(1);
  EXPECT_EQ(skin->SkinPrefabList[0]->transform().ChildCount(), 1) << "the template itself is untouched";

  // A skin without a template changes nothing.
  EXPECT_FALSE(skin->SetSkin(SkinFlags::rapper));
  player->ChangeSkinOnly(SkinFlags::rapper);
  EXPECT_EQ(skin->GetSkinModel(), cat);
  EXPECT_EQ(player->GetMySkinFlag(), game::ToInt(SkinFlags::cat_uniform_fm));
}

TEST_F(Skins, KitsGoOnTheirPointsAndFollowABodySwap) {
  player->ChangeSkinOnly(SkinFlags::koala);
  engine::GameObject* koala = skin->GetSkinModel();
  skin->SetEquip(CharacterSkin::kRoller);
  ASSERT_TRUE(skin->footLeftObj && skin->footRightObj);
  EXPECT_EQ(skin->footLeftObj->transform().Parent(), Foot(koala, 2));
  EXPECT_EQ(skin->footRightObj->transform().Parent(), Foot(koala, 3));
  // The skates hang inside the body and inherit its 1.3, so their own scale is 1. The cart hangs
  // outside the body and carries the 1.3 itself.
  EXPECT_FLOAT_EQ(skin->footLeftObj->transform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(player->myChar->AnimationSpeed(), 0.5f) << "skating legs move at half speed";
  EXPECT_EQ(skin->GetEquipSkinFlag(), CharacterSkin::kRoller);

  // A new body while skating: the skates move to its feet.
  player->ChangeSkinOnly(SkinFlags::cat_uniform_fm);
  engine::GameObject* cat = skin->GetSkinModel();
  ASSERT_TRUE(skin->footLeftObj);
  EXPECT_EQ(skin->footLeftObj->transform().Parent(), Foot(cat, 2));
  EXPECT_EQ(skin->GetEquipSkinFlag(), CharacterSkin::kRoller);
  // The animator must be the new body's, directly under the skin; the speed set on the old one
  // would otherwise be lost.
  EXPECT_EQ(player->myChar->animator->gameObject().transform().Parent(), &skin->transform());
  EXPECT_FLOAT_EQ(player->myChar->AnimationSpeed(), 0.5f) << "the new body skates too";

  // Putting the cart on takes the skates off.
  engine::GameObject* leftSkate = skin->footLeftObj.Get();
  skin->SetEquip(CharacterSkin::kCart);
  EXPECT_FALSE(leftSkate->ActiveSelf());
  EXPECT_FALSE(skin->footLeftObj);
  ASSERT_TRUE(skin->cartObj);
  EXPECT_EQ(skin->cartObj->transform().Parent(), skin->cartPos.Get());
  EXPECT_FLOAT_EQ(skin->cartObj->transform().LocalScale().x, 1.3f);
  EXPECT_TRUE(player->myChar->isCart);
  // Taking the skates off must also undo their half speed, or the player would push the cart with
  // slowed legs.
  EXPECT_FLOAT_EQ(player->myChar->AnimationSpeed(), 1.0f);

  // Ending the cart clears the object, the character's cart state and the equip flag together,
  // leaving no kit on.
  skin->CartEnd();
  EXPECT_FALSE(skin->cartObj);
  EXPECT_FALSE(player->myChar->isCart);
  EXPECT_EQ(skin->GetEquipSkinFlag(), 0);
}

}  // namespace
}  // namespace player_testing

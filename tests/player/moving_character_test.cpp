// The character layer: pose mirrors against the state machine, and the sway
// of a carried pile.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/codec.h"
#include "player_fixture.h"

namespace player_testing {
namespace {

using game::MovingCharacter;

class CharacterLayer : public PlayerTest {
 protected:
  MovingCharacter* MakeFigure(bool withAnimator) {
    engine::GameObject* go = engine::GameObject::Create("Figure");
    auto* c = go->AddComponent<MovingCharacter>();
    c->stackGradientCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    if (withAnimator) {
      engine::GameObject* body = engine::GameObject::Create("Body", &go->transform());
      auto* a = body->AddComponent<engine::Animator>();
      engine::ReadContext ctx;
      a->controller = engine::AnimatorController::Parse(
          engine::Json::parse(R"({"parameters": {"Run": "bool", "PickUp": "bool", "Selling": "trigger"},
                                  "states": [{"name": "Idle"}]})"),
          "", ctx);
      EXPECT_TRUE(a->controller) << ctx.Error();
      c->model = body;
    }
    c->Init();
    return c;
  }
};

TEST_F(CharacterLayer, PosesMirrorEveryCallAndReachTheStateMachine) {
  MovingCharacter* c = MakeFigure(true);
  engine::Animator* a = c->animator.Get();
  ASSERT_NE(a, nullptr) << "the state machine is taken from the body";
  c->Move(true);
  c->PickUp(true);
  EXPECT_TRUE(c->IsMove);
  EXPECT_TRUE(a->GetBool("Run"));
  EXPECT_TRUE(a->GetBool("PickUp"));
  // The state machine hears only changes: a parameter set behind the
  // layer's back stays until the mirror really changes.
  a->SetBool("Run", false);
  c->Move(true);
  EXPECT_FALSE(a->GetBool("Run"));
  c->Move(false);
  c->Move(true);
  EXPECT_TRUE(a->GetBool("Run"));
  c->SellingAnimation(0.5f);
  EXPECT_FLOAT_EQ(a->speed, 4.0f);

  // A figure without a state machine still keeps its mirrors.
  MovingCharacter* bare = MakeFigure(false);
  bare->DozeAni(true);
  bare->CartAni(true);
  EXPECT_TRUE(bare->IsDozing);
  EXPECT_TRUE(bare->isCart);
  bare->InitInfo();
  EXPECT_FALSE(bare->isPickUp);
}

TEST_F(CharacterLayer, OnlyAPileOfMoreThanThreeSwaysAndItStraightensAgain) {
  MovingCharacter* c = MakeFigure(false);
  game::Stack* pile = engine::GameObject::Create("Pile")->AddComponent<game::Stack>();
  pile->SetMaxStack(10);
  Fill(*pile, StackObjectType::Clothes, 3);

  c->stackGradient = 0.3f;
  c->StackGradient(*pile);
  for (auto& r : pile->stackList) EXPECT_FLOAT_EQ(r->transform().LocalPosition().z, 0.0f);
  EXPECT_FLOAT_EQ(c->stackGradient, 0.3f) << "three items: no sway at all";

  Fill(*pile, StackObjectType::Clothes, 1);
  c->StackGradient(*pile);
  // Item i of 4 leans back by i × 0.1 × (i / 4) × 0.3; the bottom one stays.
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(pile->stackList[i]->transform().LocalPosition().z, -0.1f * i * (i / 4.0f) * 0.3f, 1e-6f) << i;
  EXPECT_LT(pile->stackList[3]->transform().LocalPosition().z, pile->stackList[2]->transform().LocalPosition().z);
  EXPECT_FLOAT_EQ(c->stackGradient, 0.27f);

  // An item still flying in is left to land on its slot.
  game::MyObject* top = pile->Top();
  top->isMovedone = false;
  top->transform().SetLocalPosition(engine::Vec3(0, 0.54f, 0.5f));
  c->StackGradient(*pile);
  EXPECT_FLOAT_EQ(top->transform().LocalPosition().z, 0.5f);
  top->isMovedone = true;

  // Standing still, the sway dies down step by step.
  for (int i = 0; i < 60; ++i) c->StackGradient(*pile);
  EXPECT_NEAR(pile->Top()->transform().LocalPosition().z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace player_testing

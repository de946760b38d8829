/*
 * Turns inline JSON into animator controllers and builds the small figure that the tests animate,
 * with its parts, event counter and Animator already joined up.
 */
#include "anim_fixture.h"

#include <gtest/gtest.h>

#include "engine/anim/blend_shapes.h"

namespace anim_test {

using namespace engine;

AnimatorControllerPtr ParseController(const char* json) {
  ReadContext ctx;
  AnimatorControllerPtr c = AnimatorController::Parse(Json::parse(json), "", ctx);
  // A failed parse marks the test as failed but does not stop it, so the caller still receives the
  // null controller.
  EXPECT_TRUE(c) << ctx.Error();
  return c;
}

Animator* AnimTest::MakeFigure(const char* controllerJson) {
  figure_ = GameObject::Create("Figure");
  GameObject* body = GameObject::Create("Body", &figure_->transform());
  // This height is part of the rest pose: tests expect y to stay 1 where no clip keys it.
  body->transform().SetLocalPosition(Vec3(0, 1, 0));
  for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) GameObject::Create(limb, &body->transform());
  GameObject* belt = GameObject::Create("Belt", &figure_->transform());
  belt->AddComponent<BlendShapes>()->names = {"Move"};
  figure_->AddComponent<EventCounter>();
  Animator* a = figure_->AddComponent<Animator>();
  a->controller = ParseController(controllerJson);
  return a;
}

}  // namespace anim_test

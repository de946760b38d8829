// A figure of named parts with an Animator, controllers written inline, and
// a component that counts the clip events it hears.
#pragma once

#include <map>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/gameobject.h"
#include "support/runtime_fixture.h"

namespace anim_test {

class EventCounter : public engine::ComponentT<EventCounter>, public engine::AnimationEventReceiver {
 public:
  std::map<std::string, int> heard;
  void OnAnimationEvent(const std::string& name) override { ++heard[name]; }
};

class AnimTest : public testing_support::RuntimeTest {
 protected:
  // Figure/Body/{ArmL, ArmR, LegL, LegR} and Figure/Belt with a "Move" shape.
  engine::Animator* MakeFigure(const char* controllerJson);
  engine::Transform& Part(const char* path) { return *figure_->transform().Find(path); }
  void Step(engine::Animator& a, float seconds, int frames) {
    for (int i = 0; i < frames; ++i) a.Advance(seconds / static_cast<float>(frames));
  }

  engine::GameObject* figure_ = nullptr;
};

// The controller of a JSON text; fails the test when it does not read.
engine::AnimatorControllerPtr ParseController(const char* json);

}  // namespace anim_test

// A store's camera rig over a plain target: the rig with FollowCamera, the
// main camera as its child, a target and a player object, and the store
// state (GameInfo) the focus move and the steering read.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/characters/follow_camera.h"
#include "game/data/game_info.h"
#include "support/runtime_fixture.h"

namespace camera_testing {

class CameraTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    info = engine::GameObject::Create("GameInfo")->AddComponent<game::GameInfo>();
    info->state = game::GameState::Playing;
    rig = engine::GameObject::Create("CameraRig")->AddComponent<Plinth::FollowCamera>();
    engine::GameObject* camObj = engine::GameObject::Create("Main Camera", &rig->transform());
    cam = camObj->AddComponent<engine::Camera>();
    camObj->transform().SetLocalPosition({0, 14, -14});
    camObj->transform().SetLocalEulerAngles({45, 0, 0});
    cam->SetOrthographicSize(6);
    rig->mainCamera = cam;
    target = engine::GameObject::Create("Target");
    player = engine::GameObject::Create("Player");
    rig->player = player->transform();
  }

  // Frames of `frame` seconds, each with fresh input, for `seconds`.
  void Run(double seconds, double frame = 1.0 / 60.0) {
    double end = rt().GetTime().unscaledTime + seconds - 1e-9;
    while (rt().GetTime().unscaledTime < end) {
      engine::Input::Get().BeginFrame();
      rt().Step(frame);
    }
  }

  game::GameInfo* info = nullptr;
  Plinth::FollowCamera* rig = nullptr;
  engine::Camera* cam = nullptr;
  engine::GameObject* target = nullptr;
  engine::GameObject* player = nullptr;
};

inline void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace camera_testing

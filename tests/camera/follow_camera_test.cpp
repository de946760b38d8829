// The rig's follow, distance keeping and zoom steps, and the focus move.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "engine/tween/tweens.h"

namespace camera_testing {
namespace {

using engine::Vec3;

TEST_F(CameraTest, FollowLagsThenSettlesOnTargetPlusOffset) {
  struct Case {
    bool useX;
    // Added to the target's position as a world vector: (10, 1, 20) + (0, 3, -4) gives (10, 4,
    // 16).
    Vec3 offset;
    Vec3 expect;  // rig start (2, 0, 0), target at (10, 1, 20)
  } cases[] = {
      {true, {0, 0, 0}, {10, 1, 20}},
      {true, {0, 3, -4}, {10, 4, 16}},
      // Without x the rig keeps its own x.
      {false, {0, 2, -3}, {2, 3, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useX);
    // The rig ends each case on its goal, so it is put back to the common start before the next
    // one.
    rig->transform().SetPosition({2, 0, 0});
    target->transform().SetPosition({10, 1, 20});
    rig->target = target->transform();
    rig->speed = 10;
    rig->bUseX = c.useX;
    rig->offset = c.offset;
    float before = glm::length(c.expect - rig->transform().Position());
    // Speed 10 over 0.02 s gives 0.2, and a single step must cover less than that share of the
    // way. In the first case the distance is about 21.6, so more than 17.2 must be left.
    rig->Step(0.02f);
    float after = glm::length(c.expect - rig->transform().Position());
    EXPECT_LT(after, before);  // toward the goal, but with a lag
    EXPECT_GT(after, 0.8f * before);
    Run(6);
    ExpectNear(rig->transform().Position(), c.expect, 1e-2f);
  }
}

TEST_F(CameraTest, FollowCopiesRotationOnlyWhenAsked) {
  // A yaw of 90 degrees turns forward from +Z to +X. The dot products below tell the two apart:
  // the first step must leave the rig on +Z, and once the flag is set a single step brings it to
  // +X, without the lag the position has.
  target->transform().SetEulerAngles({0, 90, 0});
  rig->target = target->transform();
  rig->Step(0.02f);
  EXPECT_NEAR(glm::dot(rig->transform().Forward(), Vec3(0, 0, 1)), 1, 1e-4);
  rig->bUseRotation = true;
  rig->Step(0.02f);
  EXPECT_NEAR(glm::dot(rig->transform().Forward(), Vec3(1, 0, 0)), 1, 1e-4);
}

TEST_F(CameraTest, InitCameraRecordsRestAndSnapsToTarget) {
  target->transform().SetPosition({5, 0, 7});
  rig->offset = {0, 0, -3};
  rig->target = target->transform();
  // Called after target is set, because it moves the rig there. It also records the camera's local
  // position, its reversed view direction and its size of 6, which the distance and zoom steps
  // later measure from.
  rig->InitCamera();
  ExpectNear(rig->transform().Position(), {5, 0, 7});  // no offset on the snap
  ExpectNear(rig->beginLocalPos, {0, 14, -14});
  ExpectNear(rig->backward, -cam->transform().Forward());
  EXPECT_FLOAT_EQ(rig->defaultZoom, 6);

  // Pushed away, the camera is pulled back to its rest at 10 units a second.
  cam->transform().SetLocalPosition({0, 14, -24});
  // The camera was pushed 10 units from its rest. After half a second it must still be more than 3
  // units away, so it travels back and does not snap; a second later it must be home.
  Run(0.5);
  EXPECT_GT(glm::length(cam->transform().LocalPosition() - rig->beginLocalPos), 3);
  Run(1);
  ExpectNear(cam->transform().LocalPosition(), rig->beginLocalPos, 1e-2f);
}

TEST_F(CameraTest, ZoomEndsExactlyOnItsSize) {
  struct Case {
    // A time of 0 is not taken literally: expectTime shows it replaced by 0.1 s, while other times
    // are kept.
    float size, speed, time, expectTime;
  } cases[] = {{10, 3, 3, 3}, {3.5f, 1, 0, 0.1f}, {4, 0, 0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    cam->SetOrthographicSize(6);
    rig->StartZoom(c.size, c.speed, c.time);
    EXPECT_FLOAT_EQ(rig->zoomTime, c.expectTime);
    Run(0.1);
    EXPECT_TRUE(rig->isZoom);
    EXPECT_NE(cam->OrthographicSize(), c.size);
    // Smoothing closes in on its goal ever more slowly, and the first case uses a time of 3 s, so
    // the run is far longer than any zoom time. The size must then equal the goal exactly, and
    // zoomTime goes back to 0.1 for the next zoom.
    Run(40);
    EXPECT_EQ(cam->OrthographicSize(), c.size);
    EXPECT_FALSE(rig->isZoom);
    EXPECT_FLOAT_EQ(rig->zoomTime, 0.1f);
  }
}

TEST_F(CameraTest, SmoothDampNeverOvershoots) {
  // The starting velocity is the hard part. 50 drives straight at the goal and would carry a plain
  // spring past it, while -50 first moves away from it.
  for (float seed : {0.0f, 50.0f, -50.0f}) {
    float v = seed, size = 6;
    for (int i = 0; i < 200; ++i) {
      // v is passed by reference and carries the velocity from one call to the next, so the same
      // variable has to be used for the whole run. 200 calls of 0.02 s make 4 s, or 40 smoothing
      // times, enough to land exactly on 10.
      size = Plinth::FollowCamera::SmoothDamp(size, 10, v, 0.1f, 0.02f);
      ASSERT_LE(size, 10);
    }
    EXPECT_EQ(size, 10);
  }
}

TEST_F(CameraTest, ReversingTheDistanceHoldsDistanceAndZoomSteps) {
  rig->InitCamera();
  rig->SetDistance(1);
  EXPECT_EQ(rig->distanceMoveDelay, 0);
  rig->SetDistance(2);
  EXPECT_EQ(rig->distanceMoveDelay, 0);
  // Going from 1 to 2 keeps the direction and costs nothing. Going back to 1.5 reverses it, which
  // sets a wait of 0.1 s.
  rig->SetDistance(1.5f);
  EXPECT_FLOAT_EQ(rig->distanceMoveDelay, 0.1f);

  Vec3 local = cam->transform().LocalPosition();
  // A zoom is started during the wait to show that it is held as well. With a time of 0 it runs at
  // the shortest smoothing, so a step that got through would show at once.
  rig->StartZoom(10, 0, 0);
  for (int i = 0; i < 4; ++i) rig->Step(0.02f);  // 0.08 s of the 0.1 s wait
  EXPECT_EQ(cam->transform().LocalPosition(), local);
  EXPECT_EQ(cam->OrthographicSize(), 6);
  // Three more steps bring the total to 0.14 s, past the wait, so both the distance and the zoom
  // have begun to move.
  for (int i = 0; i < 3; ++i) rig->Step(0.02f);
  EXPECT_NE(cam->transform().LocalPosition(), local);
  EXPECT_GT(cam->OrthographicSize(), 6);
  // Resting distance 1.5 along the backward direction.
  for (int i = 0; i < 100; ++i) rig->Step(0.02f);
  ExpectNear(cam->transform().LocalPosition(), rig->beginLocalPos + rig->backward * 1.5f, 1e-2f);
}

TEST_F(CameraTest, FovMovesOverAShortAnimation) {
  rig->InitCamera();
  rig->IncreaseFOV(10);
  // Called before the first change has had a frame to run. The changes must add up on the rig's
  // own value, 60 + 10 - 4 = 66; working from the camera's present 60 would give 56.
  rig->DecreaseFOV(4);
  EXPECT_FLOAT_EQ(rig->fov, 66);
  Run(0.1);
  EXPECT_GT(cam->FieldOfView(), 60);
  EXPECT_LT(cam->FieldOfView(), 66);
  Run(0.3);
  EXPECT_FLOAT_EQ(cam->FieldOfView(), 66);
}

TEST_F(CameraTest, ChangeTargetFollowsOnlyOnceTheMoveEnds) {
  target->transform().SetPosition({8, 0, 0});
  rig->ChangeTarget(&target->transform(), 1);
  // While the rig is being moved it has no target, so the follow step cannot pull it elsewhere.
  // The target is set once the move is over, and at once when the time is 0.
  EXPECT_FALSE(rig->target);
  Run(0.5);
  EXPECT_FALSE(rig->target);
  Run(0.6);
  EXPECT_EQ(rig->target.Get(), &target->transform());
  rig->ChangeTarget(&player->transform(), 0);
  EXPECT_EQ(rig->target.Get(), &player->transform());
  ExpectNear(rig->transform().Position(), player->transform().Position());
}

// The focus move's timeline: on the object at 1 s, back toward the player
// at 2 s, on the player at 3 s, the store playing again at 4 s.
TEST_F(CameraTest, FocusMoveVisitsTargetAndHandsBackPlaying) {
  target->transform().SetPosition({20, 0, 0});
  player->transform().SetPosition({0, 0, 0});
  rig->target = player->transform();
  // The test sets the pause itself; what it checks is that the move hands the store back as
  // Playing, and no sooner than its last stage.
  info->state = game::GameState::Pause;
  rig->CameraMoveTarget(&target->transform(), 2, 0);
  Run(0.5);
  EXPECT_GT(rig->transform().Position().x, 1);
  EXPECT_LT(rig->transform().Position().x, 19);
  Run(0.6);  // 1.1 s
  EXPECT_EQ(rig->target.Get(), &target->transform());
  EXPECT_NEAR(rig->transform().Position().x, 20, 0.5);
  Run(1.4);  // 2.5 s
  // Cleared again for the way back, for the same reason as in ChangeTarget: following the object
  // would work against the return.
  EXPECT_FALSE(rig->target);
  EXPECT_LT(rig->transform().Position().x, 19);
  Run(0.6);  // 3.1 s
  EXPECT_EQ(rig->target.Get(), &player->transform());
  Run(0.8);  // 3.9 s
  EXPECT_EQ(info->state, game::GameState::Pause);
  Run(0.2);
  EXPECT_EQ(info->state, game::GameState::Playing);
}

TEST_F(CameraTest, InterruptedFocusMoveStillReleasesPause) {
  enum class Cut { DestroyFocus, DisableRig, DestroyRig, KillAll };
  for (Cut cut : {Cut::DestroyFocus, Cut::DisableRig, Cut::DestroyRig, Cut::KillAll}) {
    SCOPED_TRACE(static_cast<int>(cut));
    engine::GameObject* focus = engine::GameObject::Create("Focus");
    focus->transform().SetPosition({10, 0, 0});
    // The DisableRig case leaves the rig inactive, so the next pass has to wake it before it can
    // start a move.
    rig->gameObject().SetActive(true);
    info->state = game::GameState::Pause;
    rig->CameraMoveTarget(&focus->transform(), 3, 0.5f);
    // Stops while the move is still under way, so the cut falls before the stage that would
    // release the pause.
    Run(1);
    switch (cut) {
      case Cut::DestroyFocus:
        engine::GameObject::Destroy(focus);
        break;
      case Cut::DisableRig:
        rig->gameObject().SetActive(false);
        break;
      case Cut::DestroyRig:
        engine::GameObject::Destroy(&rig->gameObject());
        break;
      case Cut::KillAll:
        engine::tween::KillAll();
        break;
    }
    Run(0.1);
    // Losing the focus object is the one cut that does not end the move. The store is still paused
    // 0.1 s later, and the move runs its remaining stages before it releases the pause and follows
    // the player. The other cuts have to release it within that 0.1 s.
    if (cut == Cut::DestroyFocus) {
      EXPECT_EQ(info->state, game::GameState::Pause);  // it goes on without the object
      Run(6);
      EXPECT_EQ(rig->target.Get(), &player->transform());
    }
    EXPECT_EQ(info->state, game::GameState::Playing);
    if (cut == Cut::DestroyRig) break;
  }
}

}  // namespace
}  // namespace camera_testing

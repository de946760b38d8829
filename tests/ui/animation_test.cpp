// UI animation clips played by name.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_animation.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// Builds clips in code, plays them by name on an animator and checks the image they drive. RunFor
// moves the clips on, so the checks between calls see one at its first key, part-way, finished or
// looping. The steps share one image and animator, so their order matters.
class UiAnimationTest : public ui_test::UiTest {};

TEST_F(UiAnimationTest, ClipsKeyEveryPropertyAndFinish) {
  Image* img = AddImage("Popup", nullptr, {360, 640}, {100, 100});
  auto* anim = img->gameObject().AddComponent<UiAnimator>();
  UiAnimationClip open{"Open", 0.5f, false, {}};
  open.tracks.push_back({UiAnimProperty::Scale, {{0, {0, 0, 0, 0}}, {0.5f, {1, 1, 0, 0}}}});
  open.tracks.push_back({UiAnimProperty::Position, {{0, {360, 0, 0, 0}}, {0.5f, {360, 640, 0, 0}}}});
  open.tracks.push_back({UiAnimProperty::Size, {{0, {100, 100, 0, 0}}, {0.5f, {300, 200, 0, 0}}}});
  open.tracks.push_back({UiAnimProperty::Rotation, {{0, {-90, 0, 0, 0}}, {0.5f, {0, 0, 0, 0}}}});
  open.tracks.push_back({UiAnimProperty::Color, {{0, {1, 0, 0, 1}}, {0.5f, {0, 0, 1, 1}}}});
  // Alpha reaches its last key at 0.25 s, halfway through the clip, and must hold it while the
  // other tracks run on.
  open.tracks.push_back({UiAnimProperty::Alpha, {{0, {0, 0, 0, 0}}, {0.25f, {1, 0, 0, 0}}}});
  anim->clips.push_back(open);
  anim->clips.push_back({"Spin", 1.0f, true, {{UiAnimProperty::Rotation, {{0, {0, 0, 0, 0}}, {1, {360, 0, 0, 0}}}}}});
  std::vector<std::string> finished;
  anim->onFinished.Subscribe([&](std::string n) { finished.push_back(n); });

  ASSERT_TRUE(anim->Play("Open"));
  EXPECT_EQ(img->transform().LocalScale().x, 0.0f) << "the first key applies at once";
  // The clip has to run on unscaled time: 0.25 s of 0.5 s still gives a scale near 0.5.
  Time::SetTimeScale(0);  // popups open while the game is paused
  RunFor(0.25);
  EXPECT_NEAR(img->transform().LocalScale().x, 0.5f, 0.05f);
  EXPECT_NEAR(img->color.w, 1.0f, 1e-4f);
  // 0.25 + 0.3 = 0.55 s, just past the clip's 0.5 s, so the values below are the last keys
  // exactly.
  RunFor(0.3);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(finished, std::vector<std::string>{"Open"});
  auto* rt = img->Rect();
  EXPECT_EQ(rt->anchoredPosition, Vec2(360, 640));
  EXPECT_EQ(rt->sizeDelta, Vec2(300, 200));
  EXPECT_EQ(img->color, Vec4(0, 0, 1, 1));
  EXPECT_EQ(img->transform().LocalScale(), Vec3(1, 1, 1));

  // Alpha drives the group when there is one; loops run on.
  auto* group = img->gameObject().AddComponent<CanvasGroup>();
  anim->Sample(open, 0.0f);
  EXPECT_EQ(group->alpha, 0.0f);
  anim->Play("Spin");
  RunFor(2.5);
  EXPECT_TRUE(anim->IsPlaying("Spin"));
  // The capture has to exist before Play, or the message naming the unknown clip would be missed.
  log::Capture capture;
  EXPECT_FALSE(anim->Play("Close"));
  EXPECT_TRUE(capture.Contains("Close"));
}

}  // namespace

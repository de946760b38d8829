// The frame report of a windowed run: F3 shows and hides the overlay of the
// last frame's figures (labels from the string tables, figures as numbers
// and units), and the run summary carries the frame percentiles only when
// frames were shown.
#include "game/dev/frame_overlay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/frame_stats.h"
#include "engine/core/gameobject.h"
#include "engine/core/summary.h"
#include "engine/input/input.h"
#include "game/dev/store_summary.h"
#include "support/game_state_fixture.h"

namespace {

using engine::FrameStats;
using game::FrameOverlay;

class FrameOverlayTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    FrameStats::Get().Clear();
  }
  void TearDown() override {
    FrameStats::Get().Clear();
    GameStateTest::TearDown();
  }
  // One frame with F3 held (or not).
  void Frame(bool f3) {
    engine::Input& input = engine::Input::Get();
    input.BeginFrame();
    input.SetKey(engine::Key::F3, f3);
    RunFrames(1);
  }
  void PressF3() {
    Frame(true);
    Frame(false);
  }
};

TEST_F(FrameOverlayTest, F3ShowsAndHidesTheLastFramesFigures) {
  FrameStats::Get().Record({20.0, 42, 12345});
  FrameOverlay& overlay = FrameOverlay::Install();
  RunFrames(2);
  EXPECT_FALSE(overlay.Shown());
  EXPECT_EQ(engine::GameObject::Find("FrameOverlay"), nullptr) << "nothing is built before it is asked for";

  Frame(true);
  ASSERT_TRUE(overlay.Shown());
  engine::GameObject* root = engine::GameObject::Find("FrameOverlay");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->ActiveInHierarchy());
  const std::string text = overlay.Text();
  EXPECT_NE(text.find("Frame 20.0 ms (50 fps)"), std::string::npos) << text;
  EXPECT_NE(text.find("Draws 42"), std::string::npos) << text;
  EXPECT_NE(text.find("Triangles 12,345"), std::string::npos) << text;
  EXPECT_NE(text.find("Memory "), std::string::npos) << text;
  EXPECT_NE(text.find(" MB"), std::string::npos) << text;
  EXPECT_EQ(text.find("frame-overlay"), std::string::npos) << "a raw key reached the screen: " << text;

  // Held down, the key toggles once; the figures follow the frames.
  Frame(true);
  Frame(false);
  EXPECT_TRUE(overlay.Shown());
  FrameStats::Get().Record({10.0, 7, 0});
  RunFor(FrameOverlay::kRefreshSeconds + 0.05);
  EXPECT_NE(overlay.Text().find("Draws 7\n"), std::string::npos) << overlay.Text();

  PressF3();
  EXPECT_FALSE(overlay.Shown());
  EXPECT_FALSE(root->ActiveInHierarchy());
  PressF3();
  EXPECT_TRUE(overlay.Shown());
  EXPECT_TRUE(root->ActiveInHierarchy());

  // With no frame shown yet there is no frame time to show, not a zero.
  FrameStats::Get().Clear();
  RunFor(FrameOverlay::kRefreshSeconds + 0.05);
  EXPECT_EQ(overlay.Text().rfind("Frame -\n", 0), 0u) << overlay.Text();
}

TEST_F(FrameOverlayTest, TheSummaryCarriesFramePercentilesOnlyWhenFramesWereShown) {
  game::StoreSummary::Write();
  EXPECT_FALSE(engine::Summary::Has("frame_ms_p50")) << "a headless run shows no frames";

  engine::Summary::Clear();
  for (int i = 0; i < 19; ++i) FrameStats::Get().Record({16.5, 30, 0});
  FrameStats::Get().Record({120.0, 300, 0});
  game::StoreSummary::Write();
  const nlohmann::json s = nlohmann::json::parse(engine::Summary::ToJson());
  EXPECT_DOUBLE_EQ(s.value("frame_ms_p50", -1.0), 16.5);
  EXPECT_DOUBLE_EQ(s.value("frame_ms_p95", -1.0), 16.5);
  EXPECT_EQ(s.value("draw_calls_p50", -1), 30);
  EXPECT_EQ(s.value("frames_shown", -1), 20);
}

}  // namespace

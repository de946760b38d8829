// Input: one pointer at a time, keys as a stick, and recordings that replay
// the same input in the same frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/gameobject.h"
#include "engine/input/input_record.h"
#include "support/runtime_fixture.h"

using namespace engine;

// Checks the rules of the input state, then carries that state through a recording file and back.
// A recorder writes what happens in numbered frames, and a replay loads the file and feeds the
// same frames into an Input. Each frame starts with BeginFrame, takes its input next, and is read
// or stepped last; changing that order would shift presses and releases against the frames. The
// recording tests write to the temp directory and remove their file at the end.
class InputTest : public testing_support::RuntimeTest {};

TEST_F(InputTest, OnePointerAtATime) {
  Input& in = Input::Get();
  in.BeginFrame();
  in.PushPointer(PointerPhase::Drag, {5, 5});  // no press yet: ignored
  in.PushPointer(PointerPhase::Down, {10, 20});
  in.PushPointer(PointerPhase::Down, {300, 300});  // a second finger: ignored
  in.PushPointer(PointerPhase::Drag, {12, 25});
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_TRUE(in.PointerPressed());
  // Of the four pushes only the press at (10, 20) and the drag to (12, 25) count.
  EXPECT_EQ(in.PointerEvents().size(), 2u);
  EXPECT_EQ(in.PointerPosition(), Vec2(12, 25));
  in.BeginFrame();
  // A press is reported only in the frame it happened in, so the new frame clears it although the
  // pointer is still down.
  EXPECT_FALSE(in.PointerPressed());
  in.PushPointer(PointerPhase::Up, {12, 25});
  EXPECT_TRUE(in.PointerReleased());
  EXPECT_FALSE(in.PointerHeld());
}

TEST_F(InputTest, KeysSteerLikeAStickAndEscapeIsBack) {
  Input& in = Input::Get();
  int backs = 0;
  in.onBack.Subscribe([&] { ++backs; });
  struct Case {
    std::vector<Key> held;
    Vec2 stick;
  };
  const float d = std::sqrt(0.5f);
  // Diagonals are cut to length 1: D and W add up to (1, 1), which becomes (0.707, 0.707).
  // Opposite keys cancel to zero, and two keys for the same direction count once.
  const Case cases[] = {{{Key::Up}, {0, 1}},         {{Key::A}, {-1, 0}},        {{Key::D, Key::W}, {d, d}},
                        {{Key::Left, Key::Right}, {0, 0}}, {{Key::S, Key::Down}, {0, -1}}};
  for (auto& c : cases) {
    // Each case starts with all keys up; otherwise Up from the first case would still be held in
    // the second and bend its stick.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) in.SetKey(static_cast<Key>(k), false);
    for (Key k : c.held) in.SetKey(k, true);
    EXPECT_NEAR(in.KeyboardStick().x, c.stick.x, 1e-5f);
    EXPECT_NEAR(in.KeyboardStick().y, c.stick.y, 1e-5f);
  }
  in.SetKey(Key::Escape, true);
  // Escape is still held, so the second call is no new press and must not raise onBack again.
  in.SetKey(Key::Escape, true);
  EXPECT_EQ(backs, 1);
  // This stick has length 5 and has to come back with length 1.
  in.SetGamepadStick({3, 4});
  EXPECT_NEAR(glm::length(in.GamepadStick()), 1.0f, 1e-5f);
}

TEST_F(InputTest, ARecordingReplaysTheSameStatesFrameByFrame) {
  auto path = (std::filesystem::temp_directory_path() / "coastique_input_test.rec").string();
  // The recorded and the replayed state are separate objects, so the replay can't pass on values
  // left over from the recording.
  Input live;
  std::vector<std::tuple<bool, Vec2, Vec2, bool>> seen;
  {
    // The recorder lives in its own block, so it is gone before the replay opens the same file.
    InputRecorder rec;
    ASSERT_TRUE(rec.Open(path, 42, 540, 960));
    for (int64_t f = 0; f < 40; ++f) {
      live.BeginFrame();
      // The recorder's calls also apply the input to the Input passed in, which is why the state
      // read from it below reflects them.
      if (f == 3) rec.Pointer(f, live, PointerPhase::Down, {100.25f, 700.125f});
      if (f > 3 && f < 20) rec.Pointer(f, live, PointerPhase::Drag, {100.25f + f * 1.1f, 700.125f - f * 0.7f});
      if (f == 20) rec.Pointer(f, live, PointerPhase::Up, {120.0f, 690.0f});
      if (f == 25) rec.KeyChange(f, live, Key::W, true);
      // The stick is 0.995 long, just under the limit of 1, so it is kept as given.
      if (f == 30) rec.Pad(f, live, {0.123456789f, -0.987654f});
      if (f == 35) rec.KeyChange(f, live, Key::W, false);
      seen.emplace_back(live.PointerHeld(), live.PointerPosition(), live.GamepadStick(), live.GetKey(Key::W));
    }
  }
  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(path, error)) << error;
  EXPECT_EQ(replay.Seed(), 42u);
  Input again;
  for (int64_t f = 0; f < 40; ++f) {
    again.BeginFrame();
    replay.Feed(f, again);
    auto now = std::make_tuple(again.PointerHeld(), again.PointerPosition(), again.GamepadStick(), again.GetKey(Key::W));
    // The comparison is exact, so the file must hold enough digits to restore each float, and
    // frames without an entry must keep the earlier state.
    EXPECT_EQ(now, seen[static_cast<size_t>(f)]) << "frame " << f;
  }
  EXPECT_TRUE(replay.Finished());
  std::remove(path.c_str());
}

TEST_F(InputTest, ARecordingCarriesItsDescriptionAndWhereTheRunEnded) {
  auto path = (std::filesystem::temp_directory_path() / "coastique_input_end.rec").string();
  Input live;
  {
    InputRecorder rec;
    ASSERT_TRUE(rec.Open(path, 7, 540, 960));
    rec.Header("game", "1.0 abc");
    rec.Header("asset", "0123 tables/a b.csv");
    rec.Header("asset", "4567 tables/c.csv");
    rec.Pointer(2, live, PointerPhase::Down, {1, 2});
    rec.Header("late", "after the first frame");  // refused: the frames have begun
    // The end lies well past the last entry at frame 2, so the idle frames after it count as part
    // of the run; EndFrame and LastFrame report the two separately.
    rec.End(90);
  }
  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(path, error)) << error;
  EXPECT_EQ(replay.EndFrame(), 90);
  EXPECT_EQ(replay.LastFrame(), 2);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"game", "1.0 abc"}, {"asset", "0123 tables/a b.csv"}, {"asset", "4567 tables/c.csv"}};
  EXPECT_EQ(replay.Headers(), want);
  // For a repeated name the first value wins; Headers keeps them all in file order.
  EXPECT_EQ(replay.HeaderValue("asset"), "0123 tables/a b.csv");
  EXPECT_EQ(replay.HeaderValue("late"), "");

  // A recording of the first format, or one whose game was killed, has no end.
  std::ofstream(path) << "coastique-input 1 seed 1 size 540 960\n3 down 1 2\n";
  // The same replay object is loaded again, so Load must drop the headers and the end of the
  // previous file.
  ASSERT_TRUE(replay.Load(path, error)) << error;
  EXPECT_EQ(replay.EndFrame(), -1);
  EXPECT_TRUE(replay.Headers().empty());
  std::remove(path.c_str());
}

TEST_F(InputTest, ABrokenRecordingNamesTheLine) {
  auto path = (std::filesystem::temp_directory_path() / "coastique_input_bad.rec").string();
  const std::pair<const char*, const char*> cases[] = {
      {"hello\n", ":1:"},
      {"coastique-input 1 seed 1 size 540 960\n3 down 1 2\n4 fly 1 2\n", ":3:"},
      {"coastique-input 1 seed 1 size 540 960\n5 key 99 1\n", ":2:"},
      {"coastique-input 1 seed 1 size 540 960\n5 up 1 2\n4 down 1 2\n", ":3:"},
      // a description after the first frame, a line after the end, an end before the last frame
      {"coastique-input 2 seed 1 size 540 960\n3 down 1 2\n@ game x\n", ":3:"},
      {"coastique-input 2 seed 1 size 540 960\n3 down 1 2\n9 end\n10 up 1 2\n", ":4:"},
      {"coastique-input 2 seed 1 size 540 960\n3 down 1 2\n2 end\n", ":3:"},
      {"coastique-input 3 seed 1 size 540 960\n", ":1:"},
  };
  for (auto& [text, where] : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(path) << text;
    InputReplay r;
    std::string error;
    EXPECT_FALSE(r.Load(path, error)) << text;
    EXPECT_NE(error.find(where), std::string::npos) << error;
  }
  InputReplay r;
  std::string error;
  EXPECT_FALSE(r.Load(path + ".missing", error));
  EXPECT_NE(error.find(".missing"), std::string::npos);
  std::remove(path.c_str());
}

namespace {
// Walks by the keys, like the player under the joystick.
struct Walker : ComponentT<Walker> {
  // Reads the shared Input, so the run below has to feed that one and not an Input of its own.
  void FixedUpdate() override {
    Vec2 s = Input::Get().KeyboardStick() + Input::Get().GamepadStick();
    transform().SetPosition(transform().Position() + Vec3(s.x, 0, s.y) * 9.0f * Time::DeltaTime());
  }
};
}  // namespace

TEST(InputReplayRun, AReplayWithTheSameSeedEndsWhereTheRecordedRunEnded) {
  auto path = (std::filesystem::temp_directory_path() / "coastique_input_run.rec").string();
  Vec3 recorded;
  {
    Runtime rt;
    Walker* w = GameObject::Create("player")->AddComponent<Walker>();
    Input& in = Input::Get();
    InputRecorder rec;
    int64_t frame = 0;
    ASSERT_TRUE(rec.Open(path, 7, 540, 960));
    // The recorder gets the address of the frame counter, so the loop must advance this very
    // variable for the changes to be filed under the right frame.
    rec.Attach(in, &frame);
    for (; frame < 300; ++frame) {
      in.BeginFrame();
      // What a window would feed: keys and a stick at odd moments, uneven frames.
      if (frame == 10) in.SetKey(Key::D, true);
      if (frame == 80) in.SetKey(Key::W, true);
      if (frame == 120) in.SetKey(Key::D, false);
      if (frame == 150) in.SetGamepadStick({-0.3f, 0.77f});
      if (frame == 200) in.SetKey(Key::W, false);
      // Frame times cycle through seven lengths, from 16.7 ms up to 23.3 ms at a remainder of 6,
      // so a replay that assumed a fixed rate would drift.
      double dt = 1.0 / 60.0 + (frame % 7) * 0.0011;
      rec.FrameTime(frame, dt);
      rt.Step(dt);
    }
    rec.Close();
    // Read before the block ends, because the walker goes with its runtime.
    recorded = w->transform().Position();
  }
  InputReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Load(path, error)) << error;
  // The recorded run ends with the stick still pushed, so this one has to begin with the input at
  // rest for the positions to match.
  Runtime rt;
  Walker* w = GameObject::Create("player")->AddComponent<Walker>();
  for (int64_t frame = 0; frame < 300; ++frame) {
    Input::Get().BeginFrame();
    replay.Feed(frame, Input::Get());
    // The step takes the recorded time instead of working it out again, so both runs advance by
    // the same amounts.
    rt.Step(replay.FrameSeconds(frame));
  }
  // Exact equality: one fixed update more or less, or a rounded frame time, would show here.
  EXPECT_EQ(w->transform().Position(), recorded);
  EXPECT_GT(glm::length(recorded), 10.0f) << "the run went somewhere";
  std::remove(path.c_str());
}

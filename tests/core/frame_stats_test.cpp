// The frame report's figures: nearest-rank percentiles of frame times and
// draw counts, and the thinning that keeps a long run's samples bounded and
// spread over the whole run.
#include "engine/core/frame_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FrameSample;
using engine::FrameStats;

TEST(FrameStats, PercentilesByNearestRank) {
  struct Case {
    const char* name;
    std::vector<double> values;
    double p;
    double expected;
  } const cases[] = {
      {"nothing recorded", {}, 50, 0},
      {"one frame is every percentile", {16.7}, 95, 16.7},
      {"median of an odd count", {30, 10, 20}, 50, 20},
      {"median of an even count takes the lower middle", {40, 10, 30, 20}, 50, 20},
      {"one slow frame in twenty is the 95th",
       {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 90},
       95,
       16},
      {"two slow frames in twenty reach the 95th",
       {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 80, 90},
       95,
       80},
      {"the 100th is the slowest", {5, 9, 7}, 100, 9},
      {"the 0th is the fastest", {5, 9, 7}, 0, 5},
      {"a percentile past 100 is the 100th", {5, 9, 7}, 250, 9},
  };
  for (const Case& c : cases) {
    std::vector<double> v = c.values;
    EXPECT_DOUBLE_EQ(FrameStats::Percentile(v, c.p), c.expected) << c.name;
  }
}

TEST(FrameStats, ReportsTheRecordedFramesTimesAndDraws) {
  FrameStats stats;
  EXPECT_TRUE(stats.Empty());
  EXPECT_EQ(stats.FrameMsPercentile(50), 0);
  // Four frames at 16 ms with 40 draws, one hitch of 70 ms with 400 draws.
  for (int i = 0; i < 4; ++i) stats.Record({16, 40, 1000});
  stats.Record({70, 400, 5000});
  EXPECT_EQ(stats.Frames(), 5);
  EXPECT_DOUBLE_EQ(stats.FrameMsPercentile(50), 16);
  EXPECT_DOUBLE_EQ(stats.FrameMsPercentile(95), 70);
  EXPECT_DOUBLE_EQ(stats.DrawCallsPercentile(50), 40);
  EXPECT_EQ(stats.Last().drawCalls, 400);
  EXPECT_EQ(stats.Last().triangles, 5000);
  stats.Clear();
  EXPECT_TRUE(stats.Empty());
  EXPECT_EQ(stats.Kept(), 0u);
}

TEST(FrameStats, ALongRunKeepsBoundedSamplesSpreadOverTheWholeRun) {
  FrameStats stats;
  // Frame times rising 0, 1, 2 ... ms over three and a half times the kept
  // samples: a report that kept only the start (or the end) would be far off
  // the middle value.
  const int64_t n = static_cast<int64_t>(FrameStats::kMaxSamples) * 7 / 2;
  // The first third of the run draws 100 calls a frame, the rest 40.
  for (int64_t i = 0; i < n; ++i) stats.Record({static_cast<double>(i), i * 3 < n ? 100 : 40, 0});
  EXPECT_EQ(stats.Frames(), n);
  EXPECT_LE(stats.Kept(), FrameStats::kMaxSamples);
  EXPECT_GE(stats.Kept(), FrameStats::kMaxSamples / 2);
  EXPECT_NEAR(stats.FrameMsPercentile(50), n * 0.50, n * 0.002);
  EXPECT_NEAR(stats.FrameMsPercentile(95), n * 0.95, n * 0.002);
  EXPECT_DOUBLE_EQ(stats.DrawCallsPercentile(50), 40);
  EXPECT_DOUBLE_EQ(stats.DrawCallsPercentile(95), 100);
  EXPECT_DOUBLE_EQ(stats.Last().ms, static_cast<double>(n - 1));
}

}  // namespace

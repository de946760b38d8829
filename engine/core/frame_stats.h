// The presented frames of a windowed run: how long each took (from one
// picture shown to the next) and how many draw calls and triangles it cost.
// The window's loop records them; the run summary reads their percentiles
// and the frame overlay the latest figures. Headless runs record nothing.
//
// A long run keeps memory flat: past kMaxSamples frames every other sample
// is dropped and from then on only every second (fourth...) frame is kept,
// so the samples stay spread evenly over the whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct FrameSample {
  double ms = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
};

class FrameStats {
 public:
  static constexpr std::size_t kMaxSamples = 1 << 18;

  static FrameStats& Get();

  void Record(const FrameSample& frame);
  void Clear();
  // Frames recorded since the start (kept or not).
  int64_t Frames() const { return frames_; }
  bool Empty() const { return frames_ == 0; }
  // The last recorded frame; zeros before the first.
  const FrameSample& Last() const { return last_; }
  // The kept samples' frame times and draw counts at percentile `p`
  // (0..100, nearest rank); 0 when nothing was recorded.
  double FrameMsPercentile(double p) const;
  double DrawCallsPercentile(double p) const;
  std::size_t Kept() const { return ms_.size(); }

  // The value at percentile `p` (0..100) of `values` by the nearest rank:
  // the smallest value with at least p % of the values at or below it.
  // 0 for no values. `values` is reordered.
  static double Percentile(std::vector<double>& values, double p);

 private:
  void Thin();

  std::vector<float> ms_;
  std::vector<int32_t> draws_;
  FrameSample last_;
  int64_t frames_ = 0;
  int64_t stride_ = 1;  // every stride_-th frame is kept
};

}  // namespace engine

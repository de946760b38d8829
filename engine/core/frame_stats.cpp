// Frame times and draw counts of the presented frames, and their percentiles.
#include "engine/core/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameStats& FrameStats::Get() {
  static FrameStats stats;
  return stats;
}

void FrameStats::Record(const FrameSample& frame) {
  last_ = frame;
  const int64_t index = frames_++;
  if (index % stride_ != 0) return;
  if (ms_.size() >= kMaxSamples) {
    // The kept frames are then the multiples of the doubled stride; this one
    // may not be.
    Thin();
    if (index % stride_ != 0) return;
  }
  ms_.push_back(static_cast<float>(frame.ms));
  draws_.push_back(frame.drawCalls);
}

void FrameStats::Thin() {
  size_t kept = 0;
  for (size_t i = 0; i < ms_.size(); i += 2, ++kept) {
    ms_[kept] = ms_[i];
    draws_[kept] = draws_[i];
  }
  ms_.resize(kept);
  draws_.resize(kept);
  stride_ *= 2;
}

void FrameStats::Clear() { *this = FrameStats(); }

double FrameStats::Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  p = std::clamp(p, 0.0, 100.0);
  const size_t n = values.size();
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(n)));
  rank = std::clamp<size_t>(rank, 1, n);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank - 1), values.end());
  return values[rank - 1];
}

double FrameStats::FrameMsPercentile(double p) const {
  std::vector<double> v(ms_.begin(), ms_.end());
  return Percentile(v, p);
}

double FrameStats::DrawCallsPercentile(double p) const {
  std::vector<double> v(draws_.begin(), draws_.end());
  return Percentile(v, p);
}

}  // namespace engine

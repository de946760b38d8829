// The broad phase: a uniform grid over the floor plane (x, z), rebuilt from
// the colliders' bounds each fixed step with a counting sort, so a step
// allocates nothing once the arrays have grown; a step whose boxes are the
// last step's (a store standing still) keeps the grid as it is. Boxes that would cover many
// cells (a floor, a store-wide zone) are kept apart and found by every query.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/geometry.h"

namespace engine::physics {

class UniformGrid {
 public:
  // At most this many cells along each axis; larger worlds get larger cells.
  static constexpr int kMaxCellsPerAxis = 128;
  // Boxes covering more cells than this go on the list of large ones.
  static constexpr int kLargeCells = 16;

  void Build(const std::vector<Aabb>& boxes, float cellSize);
  // How many Build calls found the boxes changed and sorted them again.
  uint64_t Rebuilds() const { return rebuilds_; }

  // Calls f(i) once for each box that overlaps `box`.
  template <class F>
  void Query(const Aabb& box, F&& f);

  size_t Size() const { return boxes_.size(); }

 private:
  int CellX(float x) const;
  int CellZ(float z) const;

  struct Range {
    int x0, x1, z0, z1;
  };
  std::vector<Aabb> boxes_;
  std::vector<Range> ranges_;
  std::vector<int> cellStart_;  // nx·nz + 1 offsets into cellItems_
  std::vector<int> cellItems_;
  std::vector<int> cursor_;
  std::vector<int> large_;
  std::vector<uint8_t> isLarge_;
  std::vector<uint32_t> stamp_;
  uint32_t queryStamp_ = 0;
  float minX_ = 0, minZ_ = 0, cell_ = 1, invCell_ = 1;
  float builtCellSize_ = 0;
  bool built_ = false;
  uint64_t rebuilds_ = 0;
  int nx_ = 0, nz_ = 0;
};

template <class F>
void UniformGrid::Query(const Aabb& box, F&& f) {
  if (boxes_.empty()) return;
  if (++queryStamp_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0u);
    queryStamp_ = 1;
  }
  int x0 = CellX(box.min.x), x1 = CellX(box.max.x), z0 = CellZ(box.min.z), z1 = CellZ(box.max.z);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      size_t c = static_cast<size_t>(z * nx_ + x);
      for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
        int i = cellItems_[static_cast<size_t>(k)];
        if (stamp_[static_cast<size_t>(i)] == queryStamp_) continue;
        stamp_[static_cast<size_t>(i)] = queryStamp_;
        if (boxes_[static_cast<size_t>(i)].Overlaps(box)) f(i);
      }
    }
  for (int l : large_)
    if (boxes_[static_cast<size_t>(l)].Overlaps(box)) f(l);
}

}  // namespace engine::physics

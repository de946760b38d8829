// Grid construction.
#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

// Sorts boxes into a uniform grid on the XZ plane, ignoring height. Build returns early if boxes
// and cell size match the last call; otherwise it fits the grid to the boxes' extent, counts the
// entries per cell, then fills one flat item array. Boxes spanning too many cells go to a separate
// list instead. CellX and CellZ read the origin and cell size, so Build sets those before calling
// them.
int UniformGrid::CellX(float x) const {
  float f = (x - minX_) * invCell_;
  // Written as a negation so that NaN also lands in cell 0.
  if (!(f > 0)) return 0;
  return f >= static_cast<float>(nx_ - 1) ? nx_ - 1 : static_cast<int>(f);
}

int UniformGrid::CellZ(float z) const {
  float f = (z - minZ_) * invCell_;
  if (!(f > 0)) return 0;
  return f >= static_cast<float>(nz_ - 1) ? nz_ - 1 : static_cast<int>(f);
}

namespace {
bool SameBoxes(const std::vector<Aabb>& a, const std::vector<Aabb>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].min != b[i].min || a[i].max != b[i].max) return false;
  return true;
}
}  // namespace

void UniformGrid::Build(const std::vector<Aabb>& boxes, float cellSize) {
  // The grid is a function of the boxes and the cell size alone.
  if (built_ && cellSize == builtCellSize_ && SameBoxes(boxes, boxes_)) return;
  built_ = true;
  builtCellSize_ = cellSize;
  ++rebuilds_;
  boxes_ = boxes;
  large_.clear();
  size_t n = boxes_.size();
  isLarge_.assign(n, 0);
  if (stamp_.size() < n) stamp_.resize(n, 0);
  if (n == 0) {
    cellStart_.assign(1, 0);
    cellItems_.clear();
    nx_ = nz_ = 0;
    return;
  }
  float minX = boxes_[0].min.x, maxX = boxes_[0].max.x, minZ = boxes_[0].min.z, maxZ = boxes_[0].max.z;
  for (const Aabb& b : boxes_) {
    minX = std::min(minX, b.min.x);
    maxX = std::max(maxX, b.max.x);
    minZ = std::min(minZ, b.min.z);
    maxZ = std::max(maxZ, b.max.z);
  }
  float limit = static_cast<float>(kMaxCellsPerAxis);
  // Cells grow beyond the requested size when the extent would need more than kMaxCellsPerAxis of
  // them; the 1e-3 floor keeps the division below finite.
  cell_ = std::max({cellSize, (maxX - minX) / limit, (maxZ - minZ) / limit, 1e-3f});
  invCell_ = 1.0f / cell_;
  minX_ = minX;
  minZ_ = minZ;
  nx_ = std::min(kMaxCellsPerAxis, static_cast<int>((maxX - minX) * invCell_) + 1);
  nz_ = std::min(kMaxCellsPerAxis, static_cast<int>((maxZ - minZ) * invCell_) + 1);
  size_t cells = static_cast<size_t>(nx_) * static_cast<size_t>(nz_);

  cellStart_.assign(cells + 1, 0);
  ranges_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Aabb& b = boxes_[i];
    Range& r = ranges_[i];
    r = {CellX(b.min.x), CellX(b.max.x), CellZ(b.min.z), CellZ(b.max.z)};
    if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kLargeCells) {
      isLarge_[i] = 1;
      large_.push_back(static_cast<int>(i));
      continue;
    }
    // Counts go one slot late, so the running sum turns them into start offsets: counts 2, 0, 3
    // are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) ++cellStart_[static_cast<size_t>(z * nx_ + x) + 1];
  }
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellItems_.resize(static_cast<size_t>(cellStart_[cells]));
  // Filling advances this copy, leaving cellStart_ intact; each cell lists its boxes in ascending
  // index order.
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < n; ++i) {
    if (isLarge_[i]) continue;
    const Range& r = ranges_[i];
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) {
        size_t c = static_cast<size_t>(z * nx_ + x);
        cellItems_[static_cast<size_t>(cursor_[c]++)] = static_cast<int>(i);
      }
  }
}

}  // namespace engine::physics

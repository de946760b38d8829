// Layer matrix edits, with bad layer numbers reported.
#include "engine/physics/layer_matrix.h"

#include "engine/core/log.h"

namespace engine {

bool LayerMatrix::SetCollision(int a, int b, bool collide) {
  // LayerBit gives 0 for a number out of range, so it serves as the check before rows_ is indexed.
  if (!LayerBit(a) || !LayerBit(b)) {
    log::Error("Physics", "layer collision {}–{} ignored: layers are 0 … 31", a, b);
    return false;
  }
  auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (collide) {
    rows_[ua] |= LayerBit(b);
    rows_[ub] |= LayerBit(a);
  } else {
    rows_[ua] &= ~LayerBit(b);
    rows_[ub] &= ~LayerBit(a);
  }
  // The physics step compares this number to decide whether unchanged colliders need testing
  // again.
  ++revision_;
  return true;
}

}  // namespace engine

// What a station asks of the figure that works it: the gestures it plays at
// the till and the packing table. The walking figures implement it.
#pragma once

namespace game {

class StationWorker {
 public:
  virtual ~StationWorker() = default;
  // The selling gesture at a till; faster for a quicker cashier.
  virtual void SellingAnimation(float speed) = 0;
  virtual void SetAnimationSpeed(float s) = 0;
  virtual void PackingAnimation() = 0;
};

}  // namespace game

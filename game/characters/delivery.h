// Delivery: the order customer who waits at the delivery spot for a batch of
// clothes against a timer. The player hands the clothes into its own pile;
// served, it leaves happy; too late, it drops what it got and leaves angry.
// It never visits the stand, the counter or a fitting room.
#pragma once

#include "game/characters/customer.h"

namespace game {

class Delivery : public engine::ComponentT<Delivery, Customer> {
 public:
  // Turn at the spot (store 3 faces another way), and the delays before the
  // bubble shows and before a timed-out customer walks off.
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kBubbleDelay = 0.3f;
  static constexpr float kTimeoutLeaveDelay = 1.0f;

 protected:
  void CustomerStep() override;
  void OnArrive(engine::Transform* reached) override;
};

}  // namespace game

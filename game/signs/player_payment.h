// The player's payment routine as the signs see it: a sign that completes
// ends it. The player (game/characters) implements it while it is enabled;
// without a player there is nothing to end.
#pragma once

namespace game {

class PlayerPayment {
 public:
  static constexpr const char* kPortName = "player payment";
  virtual ~PlayerPayment() = default;

  virtual void EndPlayerPayment() {}
};

}  // namespace game

// Buying with real money: the platform's store takes the payment for a
// product and answers once. There is no store on the desktop, so the
// default answers at once that buying is not available; the shop shows that
// answer and grants nothing.
#pragma once

#include <functional>
#include <string>

namespace game {

class StorePurchases {
 public:
  static constexpr const char* kPortName = "store purchases";
  virtual ~StorePurchases() = default;

  // `done(true)` once the store has taken the payment for `productId`;
  // `done(false)` when it did not (refused, cancelled, no store).
  virtual void Purchase(const std::string& /*productId*/, std::function<void(bool)> done) {
    if (done) done(false);
  }
  // False while purchases cannot be made at all.
  virtual bool Available() const { return false; }
};

}  // namespace game

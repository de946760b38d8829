// The review request on the desktop.
#include "game/online/store_review.h"

#include "engine/core/log.h"

namespace game {

void StoreReview::ShowStoreReview() {
  ++requests_;
  engine::log::Info("StoreReview", "the store's review sheet is asked for; the desktop has none, so nothing shows");
}

bool StoreReview::RequestReview() {
  ShowStoreReview();
  return true;
}

}  // namespace game

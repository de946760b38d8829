// StoreReview: the store's "rate this game" sheet, asked for once in the
// first store's tutorial. The desktop has no such sheet: the request is
// written to the log and nothing shows. The hub reaches it as its review
// back-end.
#pragma once

#include "game/services/review_service.h"

namespace game {

class StoreReview : public IReviewService {
 public:
  void ShowStoreReview();
  bool RequestReview() override;
  int Requests() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace game

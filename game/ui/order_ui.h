// The order bubbles. OrderUI: the bubble over a YouTuber or delivery customer
// with the clothes it wants, how many it has and the time it has left.
// CounterOrderUI: the small pooled bubble over a customer at the counter
// (checkout, no free room, "good").
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/characters/customer.h"

namespace engine {
class Text;
}

namespace game {

// A HUD element (it carries a WorldFollow that keeps it over its customer).
class OrderUI : public engine::ComponentT<OrderUI> {
 public:
  engine::Ref<engine::Text> orderTxt;
  engine::Ref<engine::Text> OrderTimer;
  // One clothes picture per store, in store order.
  engine::Ref<engine::GameObject> clothesImgsObj;
  std::vector<engine::Ref<engine::GameObject>> clothesImgList;
  engine::Ref<Customer> myCustomer;
  int totalCount = 0;
  bool isTimer = false;

  // Shows the bubble for `myCust`, which now starts its order countdown.
  void OpenPopup(Customer* myCust, int myNum, int orderNum);
  void ClosePopup();
  void UpdateTimer(float remainTime);
  void UpdateOrder(int num);

 protected:
  void OnEnable() override;
  void Update() override;
};

// A world object (spawned under the customer); each sign is a child with a
// WorldMarker, which the HUD draws while the child is on.
class CounterOrderUI : public engine::ComponentT<CounterOrderUI, OrderBubble> {
 public:
  engine::Ref<engine::GameObject> noRoomObj;
  engine::Ref<engine::GameObject> orderObj;
  engine::Ref<engine::GameObject> order_checkout;
  engine::Ref<engine::GameObject> order_good;

  void ShowNoRoom(bool b) override;
  void ShowCheckOut(bool b) override;
  void ShowGood(bool b) override;
};

}  // namespace game

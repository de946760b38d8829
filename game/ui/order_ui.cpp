// Order bubbles over customers.
#include "game/ui/order_ui.h"

#include <string>

#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/data/game_info.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
// Switches and fills the bubbles that show what a customer wants. OrderUI is opened with its
// customer, whose countdown starts then, and Update rewrites the remaining time while isTimer is
// set. CounterOrderUI keeps no state of its own: its Show calls switch the sign objects directly,
// so the last call decides what is seen.
void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* g = r.Get()) g->SetActive(on);
}
}  // namespace

void OrderUI::OnEnable() {
  // Stages count from 1 and pictures from 0: stage 2 turns on picture 1 and turns the others off.
  // A stage beyond the list leaves them all off.
  const int index = GameInfo::StageNumber() - 1;
  for (size_t i = 0; i < clothesImgList.size(); ++i) SetActive(clothesImgList[i], static_cast<int>(i) == index);
}

void OrderUI::OpenPopup(Customer* myCust, int myNum, int orderNum) {
  myCustomer = myCust;
  gameObject().SetActive(true);
  if (myCust) myCust->StartTimer();
  // Set before UpdateOrder, which reads it: myNum 1 with orderNum 3 gives "1/3".
  totalCount = orderNum;
  UpdateTimer(myCust ? static_cast<float>(myCust->GetRemainTime()) : 0.0f);
  UpdateOrder(myNum);
  isTimer = true;
}

void OrderUI::ClosePopup() {
  isTimer = false;
  gameObject().SetActive(false);
}

void OrderUI::UpdateTimer(float remainTime) {
  if (engine::Text* t = OrderTimer.Get()) t->SetText(UIManager::SetTimer(static_cast<int>(remainTime)));
}

void OrderUI::UpdateOrder(int num) {
  if (engine::Text* t = orderTxt.Get()) t->SetText(std::to_string(num) + "/" + std::to_string(totalCount));
}

void OrderUI::Update() {
  if (!isTimer) return;
  // Once the customer is gone, the label keeps its last time; the bubble is not closed here.
  if (Customer* c = myCustomer.Get()) UpdateTimer(static_cast<float>(c->GetRemainTime()));
}

// Passing false also hides the order sign, so this call can clear the whole bubble.
void CounterOrderUI::ShowNoRoom(bool b) {
  SetActive(noRoomObj, b);
  SetActive(orderObj, false);
}

void CounterOrderUI::ShowCheckOut(bool b) {
  SetActive(noRoomObj, false);
  SetActive(orderObj, b);
  // The picture is chosen whatever `b` is; `b` only switches orderObj.
  SetActive(order_checkout, true);
  SetActive(order_good, false);
}

void CounterOrderUI::ShowGood(bool b) {
  SetActive(noRoomObj, false);
  SetActive(orderObj, b);
  SetActive(order_checkout, false);
  SetActive(order_good, true);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindOrderUI() {
  using engine::Registry;
  Registry::Component<OrderUI>("OrderUI")
      .Field("orderTxt", &OrderUI::orderTxt)
      .Field("OrderTimer", &OrderUI::OrderTimer)
      .Field("clothesImgsObj", &OrderUI::clothesImgsObj)
      .Field("clothesImgList", &OrderUI::clothesImgList);
}

void BindCounterOrderUI() {
  using engine::Registry;
  Registry::Component<CounterOrderUI>("CounterOrderUI")
      .Field("noRoomObj", &CounterOrderUI::noRoomObj)
      .Field("orderObj", &CounterOrderUI::orderObj)
      .Field("order_checkout", &CounterOrderUI::order_checkout)
      .Field("order_good", &CounterOrderUI::order_good);
}

}  // namespace game

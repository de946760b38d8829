// StackMoney: a station's money pile. Payments are persisted first (through
// GameInfo, per station) and then laid out bill by bill on the pile's
// bundle; the player collects the whole pile by standing on it, in one short
// run that takes the bills off one by one, sends a handful of banknotes
// flying to the player and credits the player's money. A pile showing a
// doubled or tripled tip carries a 2X or 3X marker.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/core/enums.h"
#include "game/stations/money_bundle.h"

namespace game {

class StackMoney : public engine::ComponentT<StackMoney> {
 public:
  // An event that a copied pile starts without handlers.
  struct CollectedEvent : engine::Event<> {
    CollectedEvent() = default;
    CollectedEvent(const CollectedEvent&) : engine::Event<>() {}
    CollectedEvent& operator=(const CollectedEvent&) { return *this; }
  };

  engine::Ref<MoneyBundle> moneyObject;
  // Flying banknotes are spawned under this, then moved under emptyObj
  // before they take off (the pile's own object when unset).
  engine::Ref<engine::Transform> singleMoneyTrans;
  engine::Ref<engine::GameObject> emptyObj;
  engine::Ref<engine::Transform> twiceTrans;
  int32_t myMoney = 0;
  // Take-off points of the flying banknotes, one banknote each.
  std::vector<engine::Ref<engine::GameObject>> moneyArray;
  // The collected event fires once and then forgets its handlers.
  bool isFirstMoney = false;
  int32_t visualMoneyCount = 0;
  int32_t myParentType = 0;  // the ObjectType whose persisted amount this is
  bool isCheckDelete = false;
  float deleteTime = 0.3f;
  bool isDeleteCoroutine = false;
  bool isMoveCoroutine = false;
  bool isStack = false;
  int32_t stackCount = 0;
  float stackInterval = 0;
  float stackTimer = 0;
  // Being laid out; credited to myMoney when the layout ends.
  int32_t willStackMoney = 0;
  engine::Ref<engine::GameObject> twiceX_UI;
  bool _isTwice = false;
  int32_t _isMultipleNum = 2;
  // Raised after a collection.
  CollectedEvent fucExecuted;

  // Restores the persisted amount (stage start). isTwice is the multiplier.
  void Init(int32_t isTwice);
  // What a payer calls: persists the pile's amount with `money` added, then
  // lays `money` out.
  void Pay(int32_t money, int32_t isTwice);
  // Lays a payment out bill by bill over about stackMoneyTime. A payment
  // that arrives while another is being laid out joins it.
  void Stack(int32_t money, int32_t isTwice);
  // Lays out visualNumber bills and credits money at once.
  void StackOnce(int32_t visualNumber, int32_t money, int32_t isTwice);
  // The player steps on and off the pile.
  void TakeMoney() { isCheckDelete = true; }
  void StopMoney() { isCheckDelete = false; }
  void SetParentType(ObjectType type) { myParentType = ToInt(type); }
  void SetMultipleNumber(int32_t num) { _isMultipleNum = num; }
  void TwiceXUI(bool b);

  // The amount on the pile with the payment still being laid out: what the
  // persisted amount reads.
  int32_t TotalMoney() const { return myMoney + willStackMoney; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine TakeMoneyIE();
  engine::Routine MoveMoneyIE();
  void ShowTakeOffPoints(bool b);
  void FlyBanknote(engine::GameObject& from);
};

}  // namespace game

// StackMoney: laying payments out, restoring the persisted amount, and the
// player's collection with its flying banknotes.
#include "game/stations/stack_money.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/core/pool_manager.h"
#include "game/core/port.h"
#include "game/core/transform_extensions.h"
#include "game/core/yield_instruction_cache.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/sound.h"
#include "game/stations/enum_field.h"
#include "game/stations/my_object.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack.h"
#include "game/stations/stack_links.h"
#include "game/world/hud_widgets.h"

namespace game {

namespace {

// Bills a payment or a restored amount wants: one per tipStack of money.
int32_t BillsFor(int32_t money) {
  // The remainder is dropped: with a tipStack of 5, 12 gives 2 bills and 3 gives none, which the
  // callers raise to 1. A tipStack of zero or less gives 0 instead of a division by zero.
  int32_t tipStack = GameProperty::I()->tipStack;
  return tipStack > 0 ? money / tipStack : 0;
}

}  // namespace

// Clears only what the pile holds in memory. The saved tip is untouched, and Init lays it out
// again, so Init has to come after this.
void StackMoney::OnEnable() {
  if (MoneyBundle* b = moneyObject.Get()) b->Init();
  visualMoneyCount = 0;
  myMoney = 0;
  isCheckDelete = false;
  isStack = false;
  // Whatever was under way stopped with the pile.
  isDeleteCoroutine = false;
  isMoveCoroutine = false;
  stackCount = 0;
  stackTimer = 0;
  willStackMoney = 0;
  ShowTakeOffPoints(false);
}

// Uses StackOnce and not Pay, because this amount is already saved and must not be saved a second
// time.
void StackMoney::Init(int32_t isTwice) {
  GameInfo* info = GameInfo::Instance();
  if (!info) {
    engine::log::Warn("StackMoney", "{} ] GameInfo ERROR", gameObject().Name());
    return;
  }
  int32_t amount = info->GetTip_fromObjectType(static_cast<ObjectType>(myParentType));
  if (amount <= 0) return;
  int32_t n = BillsFor(amount);
  StackOnce(n == 0 ? 1 : n, amount, isTwice);
}

// Saves the new total before the bills start to appear, so a payment still pending when the pile
// is disabled can come back through Init. Without a GameInfo the payment is laid out but not
// saved.
void StackMoney::Pay(int32_t money, int32_t isTwice) {
  if (GameInfo* info = GameInfo::Instance())
    info->SetTip_fromObjectType(static_cast<ObjectType>(myParentType), TotalMoney() + money);
  Stack(money, isTwice);
}

// Only notes the payment; Update lays the bills one by one and credits the money after the last.
// It does not save anything, which is the part Pay adds.
void StackMoney::Stack(int32_t money, int32_t isTwice) {
  // The run's books count every amount laid onto a pile, here and in StackOnce.
  engine::Summary::Add("money_piled", money);
  int32_t n = BillsFor(money);
  int32_t bills = n >= 2 ? n : 1;
  if (isStack) {
    // The pile keeps one pending payment: a second one joins it, so that
    // everything persisted also arrives on the pile.
    willStackMoney += money;
    // With 10 and 2 bills still pending, a payment of 15 worth 3 bills leaves 25 and 5 bills to
    // lay.
    stackCount += bills;
  } else {
    willStackMoney = money;
    stackCount = bills;
  }
  isStack = true;
  // The latest payment's multiplier stands for the whole pile.
  _isMultipleNum = isTwice;
  // The whole stack time is shared out over the bills still to come: a stackMoneyTime of 1 with 5
  // bills gives one every 0.2.
  stackInterval = GameProperty::I()->stackMoneyTime / static_cast<float>(std::max(stackCount, 1));
  _isTwice = isTwice > 1;
}

// Lays everything in one call, and the money can be collected right away. The full amount is
// credited even if the bundle takes fewer bills, and visualMoneyCount counts only those it took.
void StackMoney::StackOnce(int32_t visualNumber, int32_t money, int32_t isTwice) {
  engine::Summary::Add("money_piled", money);
  if (MoneyBundle* b = moneyObject.Get())
    for (int32_t i = 0; i < visualNumber; ++i)
      if (b->Increase()) ++visualMoneyCount;
  _isMultipleNum = isTwice;
  myMoney += money;
  _isTwice = isTwice > 1;
  TwiceXUI(_isTwice);
}

void StackMoney::Update() {
  if (isStack) {
    stackTimer += engine::Time::DeltaTime();
    // At most one bill is laid per frame, however long the frame was.
    if (stackTimer > stackInterval) {
      stackTimer = 0;
      TwiceXUI(_isTwice);
      MoneyBundle* b = moneyObject.Get();
      // The credit takes a tick of its own after the last bill: 3 bills 0.25 apart put the money
      // on the pile at about 1.0. Until then it sits in willStackMoney, where a collection does
      // not see it.
      if (stackCount == 0) {
        isStack = false;
        myMoney += willStackMoney;
        willStackMoney = 0;
      } else if (b && b->Increase()) {
        ++visualMoneyCount;
        --stackCount;
      } else {
        // The bundle is full: the rest is credited without bills.
        stackCount = 0;
      }
    }
  }
  // Collecting waits for isCheckDelete and for credited money, and isDeleteCoroutine keeps a
  // second collection from starting over a running one.
  if (isCheckDelete && myMoney > 0 && !isDeleteCoroutine) StartCoroutine(TakeMoneyIE());
}

// Takes the bills off over about deleteTime while MoveMoneyIE flies banknotes beside it, then
// settles the money in one go. If the flag is lowered from outside during a wait, the loop ends
// without settling.
engine::Routine StackMoney::TakeMoneyIE() {
  Port<Sound>::Get().PlaySound("cash");
  // The bill count and the amount are fixed at the start. Money credited during the run is not
  // part of it and stays for the next collection.
  const int32_t v = visualMoneyCount;
  isDeleteCoroutine = true;
  // A deleteTime of 0.5 with 10 bills takes one off every 0.05. Money without bills has nothing to
  // pace, and the test avoids dividing by zero.
  const float interval = v > 0 ? deleteTime / static_cast<float>(v) : 0.0f;
  const int32_t amount = myMoney;
  int32_t remaining = v;
  bool first = true;
  while (isDeleteCoroutine) {
    if (first) {
      first = false;
      StartCoroutine(MoveMoneyIE());
    }
    if (remaining > 0) {
      MoneyBundle* b = moneyObject.Get();
      if (b && b->Decrease()) {
        --remaining;
        TwiceXUI(_isTwice);
        zrUtil::Vibrate(VibrateLevel::Medium);
      } else {
        // Fewer bills shown than counted: nothing more to take off.
        remaining = 0;
      }
    }
    // The last bill is followed by the settlement without another wait, so 3 bills mean 2 waits.
    if (remaining != 0) {
      co_await YieldInstructionCache::WaitForSeconds(interval);
      continue;
    }
    // From here to the end of the loop body there is no wait, so the wallet, the pile and the
    // saved tip change together.
    isDeleteCoroutine = false;
    // Ends MoveMoneyIE at its next step, even if some points have not sent their banknote yet.
    isMoveCoroutine = false;
    ShowTakeOffPoints(false);
    GameInfo::SetMoney(std::max(0, GameInfo::Money() + amount));
    engine::Summary::Add("money_collected", amount);
    // Subtracted, not zeroed: if 5 came in while 20 was being collected, 25 becomes 5 and the next
    // collection takes it.
    myMoney -= amount;
    if (GameInfo* info = GameInfo::Instance()) {
      ObjectType type = static_cast<ObjectType>(myParentType);
      // The saved tip is read again here, so a payment saved during the run is kept.
      info->SetTip_fromObjectType(type, info->GetTip_fromObjectType(type) - amount);
    }
    visualMoneyCount -= v;
    if (isFirstMoney) {
      // For the first money the handlers run once and are cleared, which also keeps the raise
      // after the loop from calling them again. Without isFirstMoney they stay and run at each
      // collection.
      fucExecuted.Raise();
      fucExecuted.Clear();
    }
  }
  TwiceXUI(false);
  if (!fucExecuted.Empty()) fucExecuted.Raise();
}

engine::Routine StackMoney::MoveMoneyIE() {
  // An eighth of deleteTime: with 0.8, the banknotes leave 0.1 apart.
  const float interval = deleteTime * 0.125f;
  int k = static_cast<int>(moneyArray.size()) - 1;
  // All points are shown first, then each is hidden as its banknote takes off, from the last to
  // the first.
  ShowTakeOffPoints(true);
  isMoveCoroutine = true;
  while (isMoveCoroutine && k >= 0) {
    if (engine::GameObject* point = moneyArray[static_cast<size_t>(k)].Get()) {
      point->SetActive(false);
      FlyBanknote(*point);
    }
    --k;
    // Leaves before the wait, so no interval follows the last banknote.
    if (k < 0) break;
    co_await YieldInstructionCache::WaitForSeconds(interval);
  }
  isMoveCoroutine = false;
}

// Purely for show: no amount changes here, so giving up early costs the player nothing.
void StackMoney::FlyBanknote(engine::GameObject& from) {
  StackLinks& links = StackLinks::Get();
  game::Stack* player = links.playerMoneyStack.Get();
  // Without a player to fly to, a banknote would never land.
  if (!player) return;
  const engine::GameObject* tmpl = links.MoneyTemplate();
  engine::Transform* spawnParent = singleMoneyTrans.Get() ? singleMoneyTrans.Get() : &transform();
  engine::GameObject* obj =
      tmpl ? PoolManager::I()->Spawn(tmpl, from.transform().Position(), engine::QuatIdentity(), spawnParent) : nullptr;
  MyObject* bill = obj ? obj->GetComponent<MyObject>() : nullptr;
  if (!bill) {
    if (obj) PoolManager::I()->Despawn(obj);
    engine::log::Error("StackMoney", "오브젝트를 가져오지 못했습니다.");
    return;
  }
  engine::Transform& t = bill->transform();
  t.SetLocalRotation(engine::QuatIdentity());
  Plinth::Scale(t, 1);
  t.SetPosition(from.transform().Position());
  if (engine::GameObject* holder = emptyObj.Get()) t.SetParent(&holder->transform(), true);
  // Flies to the player's anchor without joining that pile's stackList.
  bill->ParabolicMoveTrans(&player->Anchor(), 1.5f, 0.2f);
}

// The marker is taken from the HUD the first time it is needed, then kept and only switched on and
// off.
void StackMoney::TwiceXUI(bool b) {
  if (_isMultipleNum == 1) return;
  if (!b) {
    if (engine::GameObject* m = twiceX_UI.Get()) m->SetActive(false);
    return;
  }
  engine::GameObject* marker = twiceX_UI.Get();
  if (!marker) {
    // A multiplier of 2 asks for the 2 marker and anything higher for the 3 marker.
    marker = Port<HudWidgets>::Get().TakeMultiplierMarker(_isMultipleNum == 2 ? 2 : 3);
    if (!marker) return;
    twiceX_UI = marker;
    marker->transform().SetParent(twiceTrans.Get() ? twiceTrans.Get() : &transform(), false);
  }
  marker->SetActive(true);
  MoneyBundle* bundle = moneyObject.Get();
  float shown = bundle ? static_cast<float>(bundle->GetMoneyNumber()) : 0.0f;
  // Rides on top of the bills shown: 10 bills put it at 0.85. Each call while it is on sets the
  // height again, so it follows the pile up and down.
  marker->transform().SetLocalPosition(engine::Vec3(0, shown * 0.085f, 0));
}

void StackMoney::ShowTakeOffPoints(bool b) {
  for (auto& p : moneyArray)
    if (engine::GameObject* g = p.Get()) g->SetActive(b);
}

// Each take-off point is a reference of its own and has to be remapped one by one.
void StackMoney::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(moneyObject);
  map.Apply(singleMoneyTrans);
  map.Apply(emptyObj);
  map.Apply(twiceTrans);
  for (auto& p : moneyArray) map.Apply(p);
  map.Apply(twiceX_UI);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindStackMoney() {
  using engine::Registry;
  // The field is not stored as an ObjectType, so it goes through a getter and setter pair that
  // presents it to the scene file as that enum.
  auto [parentGet, parentSet] = AsEnum<ObjectType>(&StackMoney::myParentType);
  Registry::Component<StackMoney>("StackMoney")
      .Field("moneyObject", &StackMoney::moneyObject)
      .Field("singleMoneyTrans", &StackMoney::singleMoneyTrans)
      .Field("emptyObj", &StackMoney::emptyObj)
      .Field("twiceTrans", &StackMoney::twiceTrans)
      .Field("myMoney", &StackMoney::myMoney)
      .Field("moneyArray", &StackMoney::moneyArray)
      .Field("isFirstMoney", &StackMoney::isFirstMoney)
      .Field("visualMoneyCount", &StackMoney::visualMoneyCount)
      .Property<ObjectType>("myParentType", parentGet, parentSet)
      .Field("isCheckDelete", &StackMoney::isCheckDelete)
      .Field("deleteTime", &StackMoney::deleteTime)
      .Field("isDeleteCoroutine", &StackMoney::isDeleteCoroutine)
      .Field("isMoveCoroutine", &StackMoney::isMoveCoroutine)
      .Field("isStack", &StackMoney::isStack)
      .Field("stackCount", &StackMoney::stackCount)
      .Field("stackInterval", &StackMoney::stackInterval)
      .Field("stackTimer", &StackMoney::stackTimer)
      .Field("willStackMoney", &StackMoney::willStackMoney)
      .Field("twiceX_UI", &StackMoney::twiceX_UI)
      .Field("_isTwice", &StackMoney::_isTwice)
      .Field("_isMultipleNum", &StackMoney::_isMultipleNum);
}

}  // namespace game

// The store's two event zones, the flash sale and the fan signing. Each
// cycles through the same states: a cool-down with its countdown over the
// zone, then it asks the player for a batch of clothes (the bubble counts
// them), then a crowd of event customers comes, each taking its clothes and
// paying three times the price into the zone's own money pile, and the
// cool-down starts again. A zone that wakes without a sale (every store
// start) ends its empty sale after 3 s and starts counting down; the first
// sale of a newly built zone starts at once.
//
// The flash sale lays the batch out on a 4 x 4 table and hands a gift to
// every buyer; the fan signing opens a curtain on a celebrity who signs an
// autograph for every fan.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/characters/customer.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
class BlendShapes;
}  // namespace engine

namespace game {

class Stack;
class StackMoney;
class Customer;

// The state of an event zone; the same values for both zones.
enum class SaleEventState : int32_t { None = 0, Timer = 1, StackClothes = 2, Sale = 3 };

// What both zones share: the piles, the countdown, the bubble, the barrier.
class EventZone : public CustomerEventStand {
 public:
  // A zone that wakes without a sale ends it after this long.
  static constexpr float kWakeEndDelay = 3.0f;
  // The countdown shows this long after the cool-down starts.
  static constexpr float kTimerShowDelay = 1.0f;
  // The next cool-down starts this long after the last item went.
  static constexpr float kEndDelay = 0.5f;
  // Buyers pay this many times the clothes price; the pile shows 3X.
  static constexpr int kPriceFactor = 3;

  engine::Ref<Stack> myStack;
  engine::Ref<StackMoney> myMoneyStack;
  engine::Ref<engine::GameObject> guardObj;
  engine::Ref<engine::GameObject> orderObj;
  engine::Ref<engine::GameObject> timerObj;
  engine::Ref<engine::GameObject> fx;
  SaleEventState myState = SaleEventState::None;
  float elapsedTime = 0;

  SaleEventState GetState() const { return myState; }
  engine::Transform* GetStackTransform() const;
  // The seconds the countdown still shows (0 outside the cool-down).
  int Countdown() const { return countdown_; }
  // The batch the zone asks for.
  virtual int BatchSize() const = 0;
  // The zone's section type (SaleEvent or FanSignEvent).
  virtual ObjectType ZoneType() const = 0;

  // Restores the money pile with the 3X multiplier (stage start).
  void Init();
  virtual void StartSale() = 0;
  virtual void EndSale() = 0;

  // CustomerEventStand
  StackMoney* MoneyStack() override;
  Stack* CollectingPile() override;
  engine::Transform* GetPosTrans() override { return nullptr; }
  engine::Transform* CustomerLinePos() override { return nullptr; }
  engine::Transform* CustomerPos() override { return nullptr; }
  void SignAnimation() override {}
  void Start_FxMoney() override {}
  const engine::GameObject* GiftPrefab() const override { return nullptr; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The cool-down, then the collecting.
  void StartTimer();
  void SetStartSaleOrder();
  // Ends the sale `kEndDelay` after the pile ran empty.
  void EndSoon();
  void SetLabel(engine::GameObject* obj, const std::string& words);

  float wakeTimer_ = 0;
  float endTimer_ = -1;
  float timerWait_ = 0;
  float secondAccum_ = 0;
  int countdown_ = 0;
  float duration_ = 0;
};

class SaleEvent : public engine::ComponentT<SaleEvent, EventZone> {
 public:
  engine::Ref<engine::GameObject> pos_customer;  // its children: the buyers' spots, in order
  engine::Ref<engine::GameObject> flagObj;
  engine::Ref<engine::GameObject> giftPrefab;
  engine::Ref<engine::GameObject> fx_money;
  std::vector<engine::Ref<engine::Transform>> posCustomerTransList;
  std::vector<engine::Ref<Customer>> saleCustomerList;
  std::array<int32_t, 16> clothesKindArr{};
  int posCustomerNum = 0;

  int BatchSize() const override;
  ObjectType ZoneType() const override { return ObjectType::SaleEvent; }
  void StartSale() override;
  void EndSale() override;
  // Stacks one garment of `kind` on the display table (a 4 x 4 grid).
  void StackForSale(int kindNum);
  void AddCustomer(Customer* cust);

  // CustomerEventStand
  engine::Transform* GetPosTrans() override;
  void GiveClothes(Stack& targetStack) override;
  void Start_FxMoney() override;
  const engine::GameObject* GiftPrefab() const override { return giftPrefab.Get(); }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;

 private:
  void SetSale();
};

class FanSignEvent : public engine::ComponentT<FanSignEvent, EventZone> {
 public:
  // The curtain opens from 0 to this weight.
  static constexpr float kCurtainOpen = 100;

  engine::Ref<engine::GameObject> starObj;  // the celebrity; its first child carries the animator
  engine::Ref<engine::BlendShapes> skinnedRenderer;
  engine::Ref<engine::GameObject> guards;
  engine::Ref<engine::GameObject> prefab_signPaper;
  engine::Ref<engine::GameObject> fx_love;
  engine::Ref<engine::Transform> customerPos;      // the signing spot
  engine::Ref<engine::Transform> customerLinePos;  // where the fans queue
  bool isSign_ing = false;
  engine::Ref<engine::Animator> animator;
  std::vector<engine::Ref<Customer>> customerList;
  int lineCount = 0;

  int BatchSize() const override;
  ObjectType ZoneType() const override { return ObjectType::FanSignEvent; }
  void StartSale() override;
  void EndSale() override;
  void SetStar(float delayTime);
  bool GetIsSignIng() const { return isSign_ing; }
  void AddCustomer(Customer* cust);
  // The curtain's weight now (0 closed, 100 open).
  float CurtainWeight() const { return curtain_; }

  // CustomerEventStand
  engine::Transform* CustomerLinePos() override { return customerLinePos.Get(); }
  engine::Transform* CustomerPos() override { return customerPos.Get(); }
  void SignAnimation() override;
  void GiveClothes(Stack& targetStack) override;

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void SetCurtain(float weight);
  // The curtain moves by curtainStep_ every 0.01 s towards curtainGoal_.
  float curtain_ = 0, curtainGoal_ = 0, curtainStep_ = 0, curtainClock_ = 0;
  float starTimer_ = -1;
};

}  // namespace game

// The flash sale and the fan signing: their cycle, their table and curtain.
#include "game/meta/event_zones.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/blend_shapes.h"
#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/hub/global_event.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/stations/store_directory.h"
#include "game/world/store_contents.h"
#include "game/world/world_label.h"

namespace game {

namespace {

// Runs the two event zones through one cycle: a countdown, an order that collects clothes, the
// sale, and the countdown again. EventZone::Update drives the states and calls the virtual
// StartSale and EndSale, where the flash sale and the fan signing differ. A newly enabled zone
// enters the cycle through EndSale after a short delay, and a sale whose pile runs empty leaves
// through EndSoon. Timers that count down use a negative value for "not running".
constexpr const char* kZoneLog = "EventZone";

void ZoneShow(const engine::Ref<engine::GameObject>& obj, bool b) {
  if (engine::GameObject* g = obj.Get()) g->SetActive(b);
}

StoreContents* ZoneStore() {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage ? stage->Store() : nullptr;
}

// The countdown as the HUD's timers write it.
std::string ZoneCountdownText(int seconds) {
  // A countdown that has run below zero shows as 00:00; 125 seconds show as 02:05.
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

}  // namespace

// ------------------------------------------------------------ both zones

engine::Transform* EventZone::GetStackTransform() const {
  const Stack* s = myStack.Get();
  return s ? &s->transform() : nullptr;
}

StackMoney* EventZone::MoneyStack() { return myMoneyStack.Get(); }

// Gives the pile just while clothes are being collected; null in the other states tells the caller
// that nothing can be delivered.
Stack* EventZone::CollectingPile() { return myState == SaleEventState::StackClothes ? myStack.Get() : nullptr; }

void EventZone::Init() {
  if (StackMoney* pile = myMoneyStack.Get()) {
    pile->SetMultipleNumber(kPriceFactor);
    // A pile that already holds money keeps it; just an empty one is set up anew.
    if (pile->TotalMoney() == 0) pile->Init(kPriceFactor);
  }
}

// Puts the zone back to its start: the signs are hidden, the state is None and the wake delay is
// running. BatchSize() is virtual, so the pile's limit is that of the concrete zone.
void EventZone::OnEnable() {
  if (StackMoney* pile = myMoneyStack.Get()) pile->SetParentType(ZoneType());
  if (Stack* s = myStack.Get()) s->SetMaxStack(BatchSize());
  ZoneShow(orderObj, false);
  ZoneShow(timerObj, false);
  ZoneShow(guardObj, false);
  myState = SaleEventState::None;
  wakeTimer_ = kWakeEndDelay;
  endTimer_ = -1;
}

// Drops an end that is still pending. The next OnEnable starts the cycle over from None.
void EventZone::OnDisable() { endTimer_ = -1; }

void EventZone::SetLabel(engine::GameObject* obj, const std::string& words) {
  if (!obj) return;
  if (WorldLabel* label = obj->GetComponent<WorldLabel>()) label->SetLabel(words);
}

// Takes the length from GameProperty at the start of each countdown, so a changed value counts
// from the next round. With 90 seconds the sign first reads 01:30, and it appears after
// kTimerShowDelay, a wait that does not count towards the 90.
void EventZone::StartTimer() {
  myState = SaleEventState::Timer;
  duration_ = static_cast<float>(GameProperty::I()->EventZoneTimer);
  countdown_ = static_cast<int>(duration_);
  elapsedTime = 0;
  secondAccum_ = 0;
  timerWait_ = kTimerShowDelay;
}

// Brings back the pile's limit, which the sale had set to zero, so clothes can be collected again.
void EventZone::SetStartSaleOrder() {
  myState = SaleEventState::StackClothes;
  countdown_ = 0;
  if (Stack* s = myStack.Get()) s->SetMaxStack(BatchSize());
  ZoneShow(guardObj, false);
  ZoneShow(timerObj, false);
  ZoneShow(orderObj, true);
}

void EventZone::EndSoon() {
  // The first call sets the delay. Further calls while it runs don't put the end off.
  if (endTimer_ < 0) endTimer_ = kEndDelay;
}

void EventZone::Update() {
  const float dt = engine::Time::DeltaTime();
  // Runs ahead of the switch and in any state. EndSale moves the zone to Timer, so the switch
  // below already handles the new state in the same frame.
  if (endTimer_ >= 0) {
    endTimer_ -= dt;
    if (endTimer_ < 0) EndSale();
  }
  switch (myState) {
    case SaleEventState::None:
      wakeTimer_ -= dt;
      // Nothing was sold yet: EndSale is used here to put up the guard and start the first
      // countdown.
      if (wakeTimer_ <= 0) EndSale();
      break;
    case SaleEventState::Timer: {
      if (timerWait_ > 0) {
        timerWait_ -= dt;
        if (timerWait_ > 0) break;
        ZoneShow(timerObj, true);
        SetLabel(timerObj.Get(), ZoneCountdownText(countdown_));
      }
      // Tested before this frame's time is added, so the order starts on the frame after the
      // duration is reached.
      if (elapsedTime >= duration_) {
        SetStartSaleOrder();
        break;
      }
      secondAccum_ += dt;
      if (secondAccum_ > 1) {
        // The remainder is kept so the label doesn't drift: 0.9 plus a frame of 0.3 leaves 0.2.
        // One second at most is taken per frame, so after a long frame the label catches up over
        // the next ones. elapsedTime, not the label, ends the countdown.
        secondAccum_ -= 1;
        --countdown_;
        SetLabel(timerObj.Get(), ZoneCountdownText(countdown_));
      }
      elapsedTime += dt;
      break;
    }
    case SaleEventState::StackClothes: {
      const Stack* s = myStack.Get();
      const int count = s ? s->Count() : 0;
      SetLabel(orderObj.Get(), fmt::format("{} /{}", count, BatchSize()));
      // Both overrides of StartSale change the state to Sale, so a full pile starts it once.
      if (count >= BatchSize()) StartSale();
      break;
    }
    case SaleEventState::Sale:
      break;
  }
}

// References are handed to the map one by one, so a new Ref member needs its own line here, or in
// the override of the zone that owns it.
void EventZone::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myStack);
  map.Apply(myMoneyStack);
  map.Apply(guardObj);
  map.Apply(orderObj);
  map.Apply(timerObj);
  map.Apply(fx);
}

// ------------------------------------------------------------ flash sale

int SaleEvent::BatchSize() const { return GameProperty::I()->CustomerSaleCount; }

void SaleEvent::OnEnable() {
  EventZone::OnEnable();
  // Emptied first, since the zone can be enabled more than once and would otherwise list its spots
  // twice.
  posCustomerTransList.clear();
  if (engine::GameObject* spots = pos_customer.Get())
    for (engine::Transform* child : spots->transform().Children()) posCustomerTransList.emplace_back(child);
  clothesKindArr.fill(0);
  ZoneShow(flagObj, false);
}

// Notes the kinds of the collected clothes, removes the clothes and lets SetSale lay out new ones
// of the same kinds. The kinds must be read before DeleteAll. A sale started from outside right
// after enabling finds no clothes and an array of zeros, so it is stocked with kind 0.
void SaleEvent::StartSale() {
  GlobalEvent::I()->MissionSetProgress(MissionType::EventPromotion);
  myState = SaleEventState::Sale;
  if (Stack* s = myStack.Get()) {
    const size_t n = std::min(s->stackList.size(), clothesKindArr.size());
    for (size_t i = 0; i < n; ++i)
      if (auto* c = dynamic_cast<Clothes*>(s->stackList[i].Get())) clothesKindArr[i] = c->GetKind();
    s->DeleteAll();
  }
  SetSale();
}

void SaleEvent::SetSale() {
  // With a limit of zero the pile takes no deliveries as stock during the sale; SetStartSaleOrder
  // restores the limit.
  if (Stack* s = myStack.Get()) s->SetMaxStack(0);
  ZoneShow(fx, true);
  ZoneShow(flagObj, true);
  ZoneShow(timerObj, false);
  ZoneShow(orderObj, false);
  ZoneShow(guardObj, false);
  // Capped by the array, so a larger batch size from GameProperty can't read past its end.
  const int n = std::min<int>(BatchSize(), static_cast<int>(clothesKindArr.size()));
  for (int i = 0; i < n; ++i) StackForSale(clothesKindArr[static_cast<size_t>(i)]);
  if (StoreContents* store = ZoneStore()) store->SetSaleEventStart(true);
  engine::log::Info(kZoneLog, "the flash sale opens with {} clothes", myStack ? myStack->Count() : 0);
}

void SaleEvent::StackForSale(int kindNum) {
  Stack* s = myStack.Get();
  if (!s) return;
  Clothes* c = s->StackClothes(kindNum);
  if (!c) return;
  // Index of the piece just added, which lies in rows of four. Piece 0 goes to x -0.55, z 0.62.
  // Piece 5 is second in the second row: x 0.4 - 0.55 = -0.15 and z -0.45 + 0.62 = 0.17. The
  // integer division n / 4 gives the row.
  const int n = s->Count() - 1;
  c->transform().SetLocalPosition(
      {static_cast<float>(n % 4) * 0.4f - 0.55f, 0, static_cast<float>(n / 4) * -0.45f + 0.62f});
}

// Hands out the spots in turn: with three spots the calls give 0, 1, 2 and 0 again. EndSale resets
// the counter, so each sale begins at the first spot.
engine::Transform* SaleEvent::GetPosTrans() {
  if (posCustomerTransList.empty()) return nullptr;
  const size_t i = static_cast<size_t>(posCustomerNum) % posCustomerTransList.size();
  ++posCustomerNum;
  return posCustomerTransList[i].Get();
}

void SaleEvent::AddCustomer(Customer* cust) {
  if (cust) saleCustomerList.emplace_back(cust);
}

void SaleEvent::GiveClothes(Stack& targetStack) {
  Stack* s = myStack.Get();
  if (!s || s->IsEmpty()) return;
  s->GiveObjectTo(&targetStack, true);
  // The last piece has gone to a customer. The sale closes after kEndDelay instead of at once.
  if (s->IsEmpty()) {
    ZoneShow(fx_money, false);
    EndSoon();
  }
}

void SaleEvent::Start_FxMoney() {
  if (engine::GameObject* g = fx_money.Get(); g && !g->ActiveSelf()) g->SetActive(true);
}

void SaleEvent::EndSale() {
  // Read before StartTimer overwrites the state. An end reached from None, when the zone wakes, is
  // not counted as a finished sale.
  const bool completed = myState == SaleEventState::Sale;
  if (StoreContents* store = ZoneStore()) store->SetSaleEventFirst(false);
  ZoneShow(flagObj, false);
  ZoneShow(guardObj, true);
  ZoneShow(fx_money, false);
  ZoneShow(fx, false);
  saleCustomerList.clear();
  posCustomerNum = 0;
  endTimer_ = -1;
  if (completed) engine::Summary::Add("sale_events", 1);
  StartTimer();
}

void SaleEvent::RemapRefs(const engine::RefRemap& map) {
  EventZone::RemapRefs(map);
  map.Apply(pos_customer);
  map.Apply(flagObj);
  map.Apply(giftPrefab);
  map.Apply(fx_money);
  for (auto& r : posCustomerTransList) map.Apply(r);
  for (auto& r : saleCustomerList) map.Apply(r);
}

// ------------------------------------------------------------ fan signing

int FanSignEvent::BatchSize() const { return GameProperty::I()->FanSignSaleCount; }

void FanSignEvent::OnEnable() {
  EventZone::OnEnable();
  engine::GameObject* star = starObj.Get();
  // The animator sits on the star's first child, not on the star object itself.
  if (star && !star->transform().Children().empty())
    animator = star->transform().Children().front()->gameObject().GetComponent<engine::Animator>();
  ZoneShow(starObj, false);
  ZoneShow(fx_love, false);
  ZoneShow(guards, false);
  // Position and goal are made equal so Update leaves the curtain still, and SetCurtain then
  // writes the closed weight to the mesh.
  curtain_ = curtainGoal_ = 0;
  SetCurtain(0);
  starTimer_ = -1;
}

// Unlike the flash sale, the signing gives away the collected pile as it lies. It sets off the
// curtain and the star here, and Update carries both on.
void FanSignEvent::StartSale() {
  myState = SaleEventState::Sale;
  if (Stack* s = myStack.Get()) s->SetMaxStack(0);
  GlobalEvent::I()->MissionSetProgress(MissionType::EventStarSession);
  ZoneShow(fx, true);
  ZoneShow(guards, true);
  ZoneShow(timerObj, false);
  ZoneShow(orderObj, false);
  ZoneShow(guardObj, false);
  // The curtain opens by 2 every 0.01 s, then the star steps out.
  curtainGoal_ = kCurtainOpen;
  curtainStep_ = 2;
  curtainClock_ = 0;
  // The middle term is the time the curtain needs: kCurtainOpen / 2 steps of 0.01 s. The divisor
  // is the step set above, so the two have to change together. The star then comes out 2.5 s after
  // that time has passed.
  SetStar(1.5f + (kCurtainOpen / 2) * 0.01f + 1.0f);
  if (StoreContents* store = ZoneStore()) {
    store->SetFanSignEventStart(true);
    Stack* s = myStack.Get();
    // The first signing can be started without any delivery, so an empty pile is filled with a
    // batch of kind 0. Clearing the flag keeps later signings to what was collected.
    if (store->IsFanSignEventFirst() && s && s->IsEmpty()) {
      for (int i = 0; i < BatchSize(); ++i) s->StackClothes(0);
      store->SetFanSignEventFirst(false);
    }
  }
  engine::log::Info(kZoneLog, "the fan signing opens with {} clothes", myStack ? myStack->Count() : 0);
}

void FanSignEvent::SetStar(float delayTime) { starTimer_ = delayTime; }

void FanSignEvent::SignAnimation() {
  isSign_ing = true;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Sign");
  // The effect waits for the star: a signing before it has come out shows none.
  if (engine::GameObject* star = starObj.Get(); star && star->ActiveSelf()) ZoneShow(fx_love, true);
}

void FanSignEvent::AddCustomer(Customer* cust) {
  if (cust) customerList.emplace_back(cust);
}

void FanSignEvent::GiveClothes(Stack& targetStack) {
  // Reset before the checks, so the signing flag also clears when there is nothing left to give.
  isSign_ing = false;
  Stack* s = myStack.Get();
  if (!s || s->IsEmpty()) return;
  s->GiveObjectTo(&targetStack, true);
  if (const engine::GameObject* paper = prefab_signPaper.Get())
    if (engine::GameObject* p = PoolManager::I()->Spawn(paper, targetStack.transform().Position(),
                                                        targetStack.transform().Rotation(), &targetStack.transform()))
      p->transform().SetLocalPosition({0, 0.13f, 0});
  if (s->IsEmpty()) EndSoon();
}

void FanSignEvent::EndSale() {
  const bool completed = myState == SaleEventState::Sale;
  if (StoreContents* store = ZoneStore()) store->SetFanSignEventFirst(false);
  ZoneShow(fx, false);
  ZoneShow(fx_love, false);
  ZoneShow(guards, false);
  ZoneShow(starObj, false);
  ZoneShow(guardObj, true);
  // Clothes not given away are removed, so the next order starts counting from zero.
  if (Stack* s = myStack.Get()) s->DeleteAll();
  customerList.clear();
  lineCount = 0;
  endTimer_ = -1;
  // Cancels a star that is still due, which would otherwise appear behind the closed curtain.
  starTimer_ = -1;
  // The curtain closes by 5 every 0.01 s.
  curtainGoal_ = 0;
  curtainStep_ = 5;
  curtainClock_ = 0;
  if (completed) engine::Summary::Add("fan_sign_events", 1);
  StartTimer();
}

void FanSignEvent::SetCurtain(float weight) {
  curtain_ = weight;
  engine::BlendShapes* shapes = skinnedRenderer.Get();
  if (!shapes) return;
  shapes->SetBlendShapeWeight(0, weight);
  // The animator's flag follows the weight and flips past the half: opening from 0 in steps of 2,
  // it is still false at 50 and true at 52.
  if (engine::Animator* anim = shapes->gameObject().GetComponent<engine::Animator>())
    anim->SetBool("Open", weight > 50);
}

void FanSignEvent::Update() {
  EventZone::Update();
  const float dt = engine::Time::DeltaTime();
  if (curtain_ != curtainGoal_) {
    curtainClock_ += dt;
    // Steps by time, not by frame: a frame of 0.035 s makes three steps and carries about 0.005 s
    // over. std::min and std::max return the goal itself at the end, so comparing the floats for
    // equality is reliable here.
    while (curtainClock_ >= 0.01f && curtain_ != curtainGoal_) {
      curtainClock_ -= 0.01f;
      const float next = curtain_ < curtainGoal_ ? std::min(curtain_ + curtainStep_, curtainGoal_)
                                                 : std::max(curtain_ - curtainStep_, curtainGoal_);
      SetCurtain(next);
    }
  }
  if (starTimer_ >= 0) {
    // Passing below zero shows the star once; the negative value then keeps this branch off until
    // SetStar is called again.
    starTimer_ -= dt;
    if (starTimer_ < 0) ZoneShow(starObj, true);
  }
}

void FanSignEvent::RemapRefs(const engine::RefRemap& map) {
  EventZone::RemapRefs(map);
  map.Apply(starObj);
  map.Apply(skinnedRenderer);
  map.Apply(guards);
  map.Apply(prefab_signPaper);
  map.Apply(fx_love);
  map.Apply(customerPos);
  map.Apply(customerLinePos);
  map.Apply(animator);
  for (auto& r : customerList) map.Apply(r);
}

}  // namespace game

// ---- scene file binding

namespace game {

namespace {
// Binds the fields both zones share in one place, so the two components use the same keys in the
// scene data.
template <class C>
void ZoneFields(engine::Binder<C>& b) {
  b.Field("myStack", &C::myStack)
      .Field("myMoneyStack", &C::myMoneyStack)
      .Field("guardObj", &C::guardObj)
      .Field("orderObj", &C::orderObj)
      .Field("timerObj", &C::timerObj)
      .Field("fx", &C::fx)
      .Field("elapsedTime", &C::elapsedTime);
}
}  // namespace

// The animator, the customer lists and the spots of the flash sale are left out, since they are
// gathered at run time.
void BindEventZones() {
  using engine::Registry;
  auto sale = Registry::Component<SaleEvent>("SaleEvent");
  ZoneFields(sale);
  sale.Field("pos_customer", &SaleEvent::pos_customer)
      .Field("flagObj", &SaleEvent::flagObj)
      .Field("giftPrefab", &SaleEvent::giftPrefab)
      .Field("fx_money", &SaleEvent::fx_money)
      .Field("posCustomerNum", &SaleEvent::posCustomerNum);
  auto fan = Registry::Component<FanSignEvent>("FanSignEvent");
  ZoneFields(fan);
  fan.Field("starObj", &FanSignEvent::starObj)
      .Field("skinnedRenderer", &FanSignEvent::skinnedRenderer)
      .Field("guards", &FanSignEvent::guards)
      .Field("prefab_signPaper", &FanSignEvent::prefab_signPaper)
      .Field("fx_love", &FanSignEvent::fx_love)
      .Field("customerPos", &FanSignEvent::customerPos)
      .Field("customerLinePos", &FanSignEvent::customerLinePos)
      .Field("isSign_ing", &FanSignEvent::isSign_ing)
      .Field("lineCount", &FanSignEvent::lineCount);
}

}  // namespace game

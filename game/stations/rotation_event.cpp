// The rotation event's drops and its bonus items.
#include "game/stations/rotation_event.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "game/core/pool_manager.h"
#include "game/data/data_manager.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/stations/store_directory.h"
#include "game/world/hud.h"
#include "game/world/tutorial_steps.h"
#include "game/world/world_label.h"

namespace game {

namespace {

// Drops bonus items at spots in the store and takes them back when their time is up. RotationEvent
// waits for its interval, TryPlace picks a random visible spot among its children, and PlayEvent
// spawns an item there and sets it up from the next data row. A failed try leaves isCoroutine set,
// and Update then repeats it. Each RotationItem runs its own timer, independent of the event, and
// stands still during full-screen ads. Enabled events share one list, from which Current picks.
constexpr const char* kRotationLog = "RotationEvent";

std::vector<engine::Ref<RotationEvent>>& LiveEvents() {
  // Built on first use, so it does not depend on the order in which globals are initialised.
  static std::vector<engine::Ref<RotationEvent>> live;
  return live;
}

}  // namespace

// ------------------------------------------------------------ the item

void RotationItem::OnEnable() {
  if (GlobalEvent* hub = GlobalEvent::I()) {
    // The callbacks hold a ref instead of this, so an item that is gone when an ad event fires is
    // skipped.
    engine::Ref<RotationItem> self(this);
    adsBegin_ = hub->eventAdsBegin.Subscribe([self](AdType t) {
      if (RotationItem* i = self.Get(); i && (t == AdType::INTERSTITIAL || t == AdType::REWARDED)) i->isAds = true;
    });
    adsEnd_ = hub->eventAdsEnd.Subscribe([self](AdType t) {
      if (RotationItem* i = self.Get(); i && (t == AdType::INTERSTITIAL || t == AdType::REWARDED)) i->isAds = false;
    });
  }
}

void RotationItem::OnDisable() {
  if (GlobalEvent* hub = GlobalEvent::I()) {
    hub->eventAdsBegin.Unsubscribe(adsBegin_);
    hub->eventAdsEnd.Unsubscribe(adsEnd_);
  }
  // Once unsubscribed, the item would miss the end of a running ad and stay paused in its next
  // use.
  isAds = false;
}

void RotationItem::Init(RotationEventType type, float time) {
  myTimer = 0;
  myType = type;
  releaseTime = time;
  // Type value 1 shows entry 0, value 2 entry 1. A value of 0 gives -1, which matches no entry and
  // hides them all.
  const int shown = ToInt(type) - 1;
  for (int i = 0; i < static_cast<int>(itemArr.size()); ++i)
    if (engine::GameObject* g = itemArr[static_cast<size_t>(i)].Get()) g->SetActive(i == shown);
  if (engine::GameObject* txt = moneyTxt.Get()) {
    const bool money = type == RotationEventType::Money;
    txt->SetActive(money);
    if (money) {
      GameInfo* info = GameInfo::Instance();
      // An amount of 250 reads "$250"; zero, or no GameInfo, leaves the label empty.
      const int amount = info ? info->GetRotationReward_Money() : 0;
      if (WorldLabel* label = txt->GetComponent<WorldLabel>())
        label->SetLabel(amount > 0 ? "$" + std::to_string(amount) : std::string());
    }
  }
}

void RotationItem::Update() {
  // A releaseTime of exactly 0 means that the item does not expire.
  if (releaseTime == 0 || isAds) return;
  myTimer += engine::Time::DeltaTime();
  if (myTimer > releaseTime) {
    // Cleared before the release, so that a further Update cannot release the item again.
    releaseTime = 0;
    Release();
  }
}

void RotationItem::Release() {
  Port<Hud>::Get().OpenPopup_RotationItem(false, myType, this);
  // An item placed without the pool is only switched off.
  if (PoolManager* pools = PoolManager::I(); pools && pools->IsSpawned(gameObject()))
    pools->Despawn(&gameObject());
  else
    gameObject().SetActive(false);
}

void RotationItem::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  for (auto& r : itemArr) map.Apply(r);
  map.Apply(moneyTxt);
}

// ------------------------------------------------------------ the drops

RotationEvent* RotationEvent::Current() {
  auto& live = LiveEvents();
  // Goes from the newest entry back, so the event enabled last wins; refs to destroyed events are
  // passed over.
  for (auto it = live.rbegin(); it != live.rend(); ++it)
    if (RotationEvent* e = it->Get()) return e;
  return nullptr;
}

void RotationEvent::OnEnable() {
  LiveEvents().emplace_back(this);
  rotationDataList.clear();
  if (DataManager* data = DataManager::Instance())
    for (const auto& [key, row] : data->RtDataDict()) rotationDataList.push_back(row);
  transList.clear();
  for (engine::Transform* child : transform().Children()) transList.emplace_back(child);
  // Only the first wait uses firstDelayTime; PlayEvent replaces it with the interval of the row it
  // drops. orderIdx is not reset, so the row order carries on after a pause.
  intervalTime = firstDelayTime;
  myTimer = 0;
  isCoroutine = false;
}

void RotationEvent::OnDisable() {
  auto& live = LiveEvents();
  std::erase_if(live, [this](const engine::Ref<RotationEvent>& r) { return !r || r.Get() == this; });
}

void RotationEvent::Init() {
  const GameInfo* info = GameInfo::Instance();
  const int tutorial = info ? info->GetTutorialNumber() : 0;
  const StoreDirectory* stage = StoreDirectory::Current();
  const int number = stage ? stage->StageNumber() : GameInfo::StageNumber();
  // The tutorial has to be past the number: with 5 as the limit, 6 turns the event on and 5 does
  // not. Nothing here turns it off again.
  if (tutorial > TutorialSteps::ForStage(number).GetRotationNumber()) isEventOn = true;
}

// The list is pruned only at a drop and may hold released items in between, hence the check for
// active ones.
int RotationEvent::ActiveItems() const {
  int n = 0;
  for (const auto& r : activeRotationItemList)
    if (const RotationItem* i = r.Get(); i && i->gameObject().ActiveInHierarchy()) ++n;
  return n;
}

void RotationEvent::Update() {
  if (!isEventOn) return;
  const float dt = engine::Time::DeltaTime();
  if (isCoroutine) {
    retryTimer_ -= dt;
    // A failed retry waits a whole interval again. myTimer stands at 0 meanwhile, so with an
    // interval of 30 and a drop on the second try, the next countdown begins at about 60.
    if (retryTimer_ <= 0 && !TryPlace()) retryTimer_ = intervalTime;
    return;
  }
  myTimer += dt;
  if (myTimer > intervalTime) {
    myTimer = 0;
    itemCreatePos.Reset();
    isCoroutine = true;
    if (!TryPlace()) retryTimer_ = intervalTime;
  }
}

bool RotationEvent::TryPlace() {
  visibleTransList.clear();
  const StoreDirectory* stage = StoreDirectory::Current();
  for (const auto& r : transList)
    if (engine::Transform* t = r.Get(); t && stage && stage->IsObjectVisible(*t)) visibleTransList.emplace_back(t);
  // Without a current store no spot counts as visible, so the try fails here too.
  if (visibleTransList.empty()) return false;
  engine::Transform* pick =
      visibleTransList[static_cast<size_t>(engine::Random::Game().Range(0, static_cast<int>(visibleTransList.size())))]
          .Get();
  // A spot that already holds an item is not used; the next try picks again.
  bool occupied = false;
  for (engine::Transform* child : pick->Children())
    if (child->gameObject().ActiveSelf()) occupied = true;
  if (occupied) return false;
  itemCreatePos = pick;
  // Cleared before PlayEvent, whose outcome is not checked: if nothing spawns, the event waits out
  // a normal interval instead of retrying.
  isCoroutine = false;
  PlayEvent();
  return true;
}

void RotationEvent::PlayEvent() {
  engine::Transform* at = itemCreatePos.Get();
  const engine::GameObject* prefab = eventPrefab.Get();
  if (!at || !prefab || rotationDataList.empty()) {
    if (!prefab) engine::log::Warn(kRotationLog, "the rotation event has no item template; nothing drops");
    return;
  }
  // The remainder keeps a bound orderIdx within the data: index 7 with 5 rows picks row 2.
  const RotationData& row = rotationDataList[static_cast<size_t>(orderIdx) % rotationDataList.size()];
  intervalTime = static_cast<float>(row.intervalTime) + 0.1f;
  engine::GameObject* g = PoolManager::I()->Spawn(prefab, at->Position(), at->Rotation(), at);
  RotationItem* item = g ? g->GetComponent<RotationItem>() : nullptr;
  if (!item) {
    engine::log::Warn(kRotationLog, "the rotation item template has no RotationItem; nothing drops");
    return;
  }
  g->transform().SetLocalPosition({0, 0, 0});
  item->Init(row.type, static_cast<float>(row.time));
  std::erase_if(activeRotationItemList,
                [](const engine::Ref<RotationItem>& r) { return !r || !r->gameObject().ActiveInHierarchy(); });
  activeRotationItemList.emplace_back(item);
  // Only a completed drop moves on to the next row; after the last one the order starts over.
  orderIdx = (orderIdx + 1) % static_cast<int>(rotationDataList.size());
}

void RotationEvent::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(eventPrefab);
  for (auto& r : transList) map.Apply(r);
  for (auto& r : visibleTransList) map.Apply(r);
  for (auto& r : activeRotationItemList) map.Apply(r);
  map.Apply(itemCreatePos);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindRotationEvent() {
  using engine::Registry;
  // The spot and item lists are run-time state and not bound. A bound intervalTime gives way to
  // firstDelayTime when the event is enabled.
  Registry::Component<RotationEvent>("RotationEvent")
      .Field("eventPrefab", &RotationEvent::eventPrefab)
      .Field("orderIdx", &RotationEvent::orderIdx)
      .Field("firstDelayTime", &RotationEvent::firstDelayTime)
      .Field("intervalTime", &RotationEvent::intervalTime)
      .Field("isEventOn", &RotationEvent::isEventOn);
  Registry::Component<RotationItem>("RotationItem")
      .Field("itemArr", &RotationItem::itemArr)
      .Field("moneyTxt", &RotationItem::moneyTxt)
      .Field("releaseTime", &RotationItem::releaseTime);
}

}  // namespace game

// The autoplay at the store's events: clothes for the event zones, the
// streamer's and the delivery man's orders, the rotation items, and the
// panels these open (the offer, the order's reward, the mission list).
#include <memory>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "game/characters/customer.h"
#include "game/characters/player.h"
#include "game/core/tags.h"
#include "game/data/game_info.h"
#include "game/data/global_setting.h"
#include "game/data/mission_data.h"
#include "game/dev/autoplay.h"
#include "game/hub/global_event.h"
#include "game/meta/event_zones.h"
#include "game/online/service_ads.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/fitting_room.h"
#include "game/stations/rotation_event.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"
#include "game/ui/event_popups.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr const char* kEventsLog = "Autoplay";
// A panel is read this long after it popped up, seconds.
constexpr double kEventPanelSettle = 0.5;
// The mission list is looked at again this long after a visit, seconds.
constexpr double kMissionRevisit = 30;
// The test ads take this long, seconds of real time.
constexpr float kTestAdSeconds = 1.0f;

Stack* EventCarried() {
  Player* p = Player::Instance();
  return p ? p->myStack.Get() : nullptr;
}

bool EventCarriesClothes(const Stack& pile) {
  const MyObject* bottom = pile.Bottom();
  return bottom && bottom->Type() == StackObjectType::Clothes;
}

bool EventFull(const Stack& pile) { return pile.stackMax > 0 && pile.Count() >= pile.stackMax; }

std::vector<EventZone*> EventZones() {
  std::vector<EventZone*> out;
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return out;
  for (ObjectType t : {ObjectType::SaleEvent, ObjectType::FanSignEvent}) {
    engine::GameObject* piece = stage->GetObject(t);
    if (!piece || !piece->ActiveInHierarchy()) continue;
    EventZone* zone = t == ObjectType::SaleEvent ? static_cast<EventZone*>(piece->GetComponentInChildren<SaleEvent>())
                                                 : piece->GetComponentInChildren<FanSignEvent>();
    if (zone) out.push_back(zone);
  }
  return out;
}

// The streamer or delivery man whose order runs, and the pile it fills.
Stack* EventOrderPile(Customer& c) {
  if (!c.isEvent) return nullptr;
  if (c.type == CustomerType::Utuber) {
    FittingRoom* room = c.GetMyFittingRoom();
    return room ? room->myStack.Get() : nullptr;
  }
  if (c.type == CustomerType::Delivery) return c.GetStack();
  return nullptr;
}

// The volumes (tagged Customer) of the order customers still waiting for
// clothes.
std::vector<engine::GameObject*> EventOrderCustomers() {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kCustomer)) {
    Customer* c = g->GetComponentInParent<Customer>();
    if (!c || (c->type != CustomerType::Utuber && c->type != CustomerType::Delivery)) continue;
    const Stack* pile = EventOrderPile(*c);
    const Stack* own = c->GetStack();
    if (pile && own && pile->Count() < own->stackMax) out.push_back(g);
  }
  return out;
}

engine::Button* EventShowing(const engine::Ref<engine::Button>& r) {
  engine::Button* b = r.Get();
  return b && b->gameObject().ActiveInHierarchy() && b->interactable ? b : nullptr;
}

template <class P>
P* EventOpenOn(const engine::Ref<engine::GameObject>& panel) {
  engine::GameObject* g = panel.Get();
  return g && g->ActiveInHierarchy() ? g->GetComponent<P>() : nullptr;
}

// Rewarded ads for a run without an ads service: each plays for a second
// of real time, raising the hub's ad events around it, and is watched to
// the end.
class AutoplayAds : public IAdsService {
 public:
  void ShowInterstitial(std::function<void()> onclose) override {
    Play(nullptr, std::move(onclose), AdType::INTERSTITIAL);
  }
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    Play(std::move(onsuccess), std::move(onclose), AdType::REWARDED);
  }

 private:
  static void Play(std::function<void()> onsuccess, std::function<void()> onclose, AdType type) {
    GlobalEvent* hub = GlobalEvent::I();
    if (hub) hub->eventAdsBegin.Raise(type);
    engine::tween::DelayedCall(
        kTestAdSeconds,
        [onsuccess, onclose, type] {
          if (onsuccess) onsuccess();
          if (onclose) onclose();
          if (GlobalEvent* h = GlobalEvent::I()) h->eventAdsEnd.Raise(type);
        },
        true);
  }
};

}  // namespace

bool Autoplay::EventsWantClothes() {
  for (EventZone* zone : EventZones())
    if (Stack* pile = zone->CollectingPile(); pile && !EventFull(*pile)) return true;
  return !EventOrderCustomers().empty();
}

void Autoplay::EventErrands(std::vector<Candidate>& out) const {
  Stack* carried = EventCarried();
  if (!carried) return;
  if (EventCarriesClothes(*carried)) {
    // An event zone asking for its batch comes before a stand that holds
    // plenty; an order before both, it has a deadline.
    const ClothesStand* stand = StoreDirectory::Current() ? StoreDirectory::Current()->clothesStand.Get() : nullptr;
    const Stack* standPile = stand ? stand->myStack.Get() : nullptr;
    const bool standStocked = !standPile || standPile->Count() * 2 >= standPile->stackMax;
    for (EventZone* zone : EventZones())
      if (Stack* pile = zone->CollectingPile(); pile && !EventFull(*pile))
        out.push_back({standStocked ? 0 : 1, Errand::Event, &zone->gameObject(), TriggerOn(&zone->gameObject())});
    for (engine::GameObject* g : EventOrderCustomers()) out.push_back({0, Errand::Order, g, TriggerOn(g)});
  }
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kRotationEvent)) {
    RotationItem* item = g->GetComponent<RotationItem>();
    if (item && g != offered_.Get()) out.push_back({1, Errand::Rotation, g, TriggerOn(g)});
  }
}

int Autoplay::EventProgress(const Target& /*t*/) const {
  const Stack* carried = EventCarried();
  return carried ? -carried->Count() : 0;
}

bool Autoplay::EventDone(const Target& t) const {
  engine::GameObject* obj = t.object.Get();
  Stack* carried = EventCarried();
  if (!obj || !carried) return true;
  switch (t.errand) {
    case Errand::Event: {
      EventZone* zone = obj->GetComponent<EventZone>();
      Stack* pile = zone ? zone->CollectingPile() : nullptr;
      return !pile || EventFull(*pile) || !EventCarriesClothes(*carried);
    }
    case Errand::Order: {
      Customer* c = obj->GetComponentInParent<Customer>();
      const Stack* pile = c ? EventOrderPile(*c) : nullptr;
      const Stack* own = c ? c->GetStack() : nullptr;
      // A filled order is waited at until its panel's reward is taken.
      if (!c || !c->isEvent || !pile || !own) return true;
      return pile->Count() < own->stackMax && !EventCarriesClothes(*carried);
    }
    case Errand::Rotation:
      return obj == offered_.Get();
    default:
      return true;
  }
}

bool Autoplay::EventPanelStep(double now) {
  if (tapping_) return false;
  // Without an ads service, or offline (the house ads start only with the
  // back-end), the autoplay brings its test ads.
  const ServiceAds* house = ServiceAds::I();
  const GlobalSetting* setting = GlobalSetting::I();
  const bool houseReady = house && house->IsInitialized && setting && setting->IsConnected();
  if (GlobalEvent* hub = GlobalEvent::I();
      hub && (!hub->backends.ads || (!houseReady && hub->backends.ads == static_cast<const IAdsService*>(house)))) {
    static AutoplayAds ads;
    hub->backends.ads = &ads;
    engine::log::Info(kEventsLog, "no ads service: the autoplay watches its own test ads");
  }
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  Popup_Rotation* offer = EventOpenOn<Popup_Rotation>(ui->rotationPopup);
  Popup_Order* order = EventOpenOn<Popup_Order>(ui->OrderPopup_U);
  if (!order) order = EventOpenOn<Popup_Order>(ui->OrderPopup_D);
  Popup_Mission* missions = EventOpenOn<Popup_Mission>(ui->missionPopup);
  // An order being filled: the player stands and hands the clothes in, the
  // panel stays (its reward is taken once the order is complete).
  if (order && !order->IsComplete() && !offer && !missions) {
    const Stack* carried = EventCarried();
    if (carried && EventCarriesClothes(*carried)) {
      Release();
      return true;
    }
  }
  if (!offer && !(order && order->IsComplete()) && !missions) {
    eventPanelSince_ = -1;
    // The mission button, when its red dot asks for a look.
    engine::GameObject* button = ui->missionBtnObj.Get();
    engine::GameObject* dot = ui->missionBtn_reddot.Get();
    if (button && button->ActiveInHierarchy() && now >= nextMissionVisit_ &&
        ((dot && dot->ActiveInHierarchy()) || MissionData::I()->GetMissionRewardAble()))
      if (engine::Button* b = button->GetComponent<engine::Button>()) {
        nextMissionVisit_ = now + kMissionRevisit;
        engine::log::Debug(kEventsLog, "opening the mission list at {:.1f} s", now);
        Tap(*b);
        return true;
      }
    return false;
  }
  if (eventPanelSince_ < 0) eventPanelSince_ = now;
  if (now - eventPanelSince_ < kEventPanelSettle) {
    Release();
    return true;
  }
  eventPanelSince_ = -1;
  if (offer) {
    // The jewels when they cover it, else an ad.
    Player* player = Player::Instance();
    engine::GameObject* item = player && player->MyRotationItem() ? &player->MyRotationItem()->gameObject() : nullptr;
    offered_ = item;
    engine::Button* b = GameInfo::Jewel() >= JewelPrice() ? EventShowing(offer->jewelButton) : nullptr;
    if (!b) b = EventShowing(offer->adButton);
    if (b) {
      engine::log::Debug(kEventsLog, "taking the rotation item's offer at {:.1f} s", now);
      Tap(*b);
      return true;
    }
    return false;
  }
  if (order) {
    engine::Button* b = EventShowing(order->GetBtn_Jewel);
    if (!b) b = EventShowing(order->GetBtn_Ad);
    if (!b) b = EventShowing(order->GetBtn);
    if (b) {
      engine::log::Debug(kEventsLog, "collecting the order's reward at {:.1f} s", now);
      Tap(*b);
      return true;
    }
    return false;
  }
  // The mission list: a finished mission's claim, else close it.
  for (auto& r : missions->missions)
    if (Popup_MissionItem* row = r.Get(); row && row->CanClaim())
      if (engine::GameObject* btn = row->ActiveBtn.Get())
        if (engine::Button* b = btn->GetComponent<engine::Button>(); b && b->interactable) {
          engine::log::Debug(kEventsLog, "claiming the mission {}", EnumName(row->GetMissionType()));
          Tap(*b);
          return true;
        }
  IngamePanel* card = missions->GetComponent<IngamePanel>();
  if (engine::Button* close = card ? EventShowing(card->closeButton) : nullptr) {
    Tap(*close);
    return true;
  }
  return false;
}

}  // namespace game

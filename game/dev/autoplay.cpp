// The autoplay's errands and its finger on the joystick.
#include "game/dev/autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/nav/navmesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_world.h"
#include "game/characters/customer.h"
#include "game/characters/input_controller.h"
#include "game/core/tags.h"
#include "game/data/game_info.h"
#include "game/signs/build_sign.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/stack_money.h"
#include "game/ui/ingame_panel.h"
#include "game/world/hud.h"

namespace game {

namespace {

constexpr const char* kLog = "Autoplay";
// A finger that came down on a free spot has the joystick within a frame or
// two; one that has not after this long (seconds) pressed something else.
constexpr double kPressTakesHold = 0.5;

// The component of type T on `obj` or on one of its two nearest parents.
template <class T>
T* OnOrAbove(engine::GameObject* obj) {
  // Three rounds: the object itself, its parent and its grandparent. A component higher up is not
  // found.
  for (int i = 0; obj && i < 3; ++i) {
    if (T* c = obj->GetComponent<T>()) return c;
    engine::Transform* p = obj->transform().Parent();
    obj = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

// The player, looked up once and kept while it lives.
engine::GameObject* ThePlayer() {
  static engine::Ref<engine::GameObject> cached;
  // A cached player that has been destroyed or switched off is not reused; the lookup by tag then
  // runs again and replaces it.
  if (engine::GameObject* p = cached.Get(); p && p->ActiveInHierarchy()) return p;
  engine::GameObject* p = engine::GameObject::FindWithTag("Player");
  cached = p;
  return p;
}

// The carried items are the Stack on the player's child named "Stack". Null means there is no such
// pile, which differs from an empty one.
Stack* CarriedPile(engine::GameObject* player) {
  if (!player) return nullptr;
  if (engine::Transform* t = player->transform().Find("Stack")) return t->gameObject().GetComponent<Stack>();
  return nullptr;
}

// Judges the pile by its bottom item alone. An empty pile gives false for every type, so callers
// that accept free hands test IsEmpty as well.
bool CarriesOnly(const Stack& pile, StackObjectType type) {
  return !pile.IsEmpty() && pile.Bottom() && pile.Bottom()->Type() == type;
}

// A stackMax of 0 or less means no limit, so such a pile is never full.
bool IsFull(const Stack& pile) { return pile.stackMax > 0 && pile.Count() >= pile.stackMax; }

// A car waits at the drive-through window and no box lies ready for it.
bool CarWaitsForBoxes() {
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kDrivingThr)) {
    const DrivingThr* window = OnOrAbove<DrivingThr>(g);
    const Stack* boxes = window ? window->myStack.Get() : nullptr;
    if (window && window->isOrder && boxes && boxes->IsEmpty()) return true;
  }
  return false;
}

// The packing table still wants clothes for the next boxes.
bool TableWantsClothes(const PackTable& table) {
  const Stack* pile = table.myStack.Get();
  return pile && !IsFull(*pile) && pile->Count() < 2 * PackTable::kClothesPerBox;
}

// The stand holds enough for the customers for a while: no more is fetched
// for it, so that the hands stay free for the litter.
constexpr int kStandStocked = 20;

bool StandWantsClothes() {
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kClothesStand)) {
    const ClothesStand* stand = OnOrAbove<ClothesStand>(g);
    const Stack* pile = stand ? stand->myStack.Get() : nullptr;
    if (pile && g->ActiveInHierarchy() && pile->Count() < kStandStocked && !IsFull(*pile)) return true;
  }
  return false;
}

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

// A station's own sign (a hire or a level) is paid only with its whole price
// in hand: money drained into it bit by bit is missing from the sign the
// store's build order waits for, and before the counter stands nothing
// earns it back.
bool IsStationSign(const BuildSign& sign) { return sign.GetComponent<BuildSign_upgrade>() != nullptr; }

bool IsHireSign(const BuildSign& sign) { return IsStationSign(sign) && sign.type == SignType::Employ; }

bool WorthPaying(const BuildSign& sign, int reserve) {
  if (IsHireSign(sign)) return sign.total > 0 && GameInfo::Money() >= sign.total;
  if (IsStationSign(sign)) return sign.total > 0 && GameInfo::Money() >= sign.total + reserve;
  return GameInfo::Money() > reserve || sign.total <= 0;
}

}  // namespace

// The first enabled trigger counts, and solid colliders are passed over. Null is a normal answer:
// Choose drops candidates that have no trigger to stand in.
engine::Collider* TriggerOn(engine::GameObject* obj) {
  if (!obj) return nullptr;
  std::vector<engine::Collider*> colliders;
  obj->GetComponents(colliders);
  for (engine::Collider* c : colliders)
    if (c->isTrigger && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

int Autoplay::HireReserve() {
  int reserve = 0;
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kBuildSign)) {
    const BuildSign* sign = g->ActiveInHierarchy() ? g->GetComponent<BuildSign>() : nullptr;
    if (sign && IsHireSign(*sign) && sign->total > 0 && (reserve == 0 || sign->total < reserve)) reserve = sign->total;
  }
  return reserve;
}

const char* Autoplay::ErrandName(Errand e) {
  switch (e) {
    case Errand::Stand:
      return "stand";
    case Errand::Money:
      return "money";
    case Errand::Sign:
      return "sign";
    case Errand::Machine:
      return "machine";
    case Errand::Trash:
      return "trash";
    case Errand::Serve:
      return "serve";
    case Errand::Resolve:
      return "resolve";
    case Errand::Clean:
      return "clean";
    case Errand::Upgrade:
      return "upgrade";
    case Errand::Pack:
      return "pack";
    case Errand::Event:
      return "event";
    case Errand::Order:
      return "order";
    case Errand::Rotation:
      return "rotation";
    case Errand::None:
      break;
  }
  return "none";
}

// Update only queues events; this subscription is what passes them on to the input.
void Autoplay::OnEnable() {
  frameStart_ = engine::Input::Get().onFrameStart.Subscribe([this] { Deliver(); });
}

// The order matters: Release queues the lift of the finger, Deliver sends it at once, and only
// then does the subscription end. Unsubscribing without that Deliver would leave the joystick
// pressed.
void Autoplay::OnDisable() {
  Release();
  Deliver();
  engine::Input::Get().onFrameStart.Unsubscribe(frameStart_);
}

void Autoplay::Deliver() {
  if (muted) {
    queued_.clear();
    return;
  }
  engine::Input& in = engine::Input::Get();
  for (const Queued& q : queued_) {
    if (q.pad)
      in.SetGamepadStick(q.value);
    else
      in.PushPointer(q.phase, q.value);
  }
  queued_.clear();
}

bool Autoplay::IsAside(const engine::GameObject* obj, double now) const {
  for (const AsideEntry& a : aside_)
    if (a.object.Get() == obj && a.until > now) return true;
  return false;
}

Autoplay::Target Autoplay::Choose(double now) {
  engine::GameObject* player = ThePlayer();
  Stack* carried = CarriedPile(player);
  if (!player || !carried) return {};
  const engine::Vec3 p = player->transform().Position();
  Target best;
  float bestDistance = std::numeric_limits<float>::max();
  int bestRank = 99;
  auto consider = [&](int rank, Errand errand, engine::GameObject* obj, engine::Collider* trigger) {
    if (!obj || !trigger || IsAside(obj, now)) return;
    float d = FlatDistance(p, CenterOf(*trigger));
    if (rank < bestRank || (rank == bestRank && d < bestDistance)) {
      bestRank = rank;
      bestDistance = d;
      best.errand = errand;
      best.object = *obj;
      best.trigger = *trigger;
    }
  };

  // Clothes in hand go to the stand while it has room; while a car waits at
  // the window with no box for it, to the packing table first.
  std::vector<engine::GameObject*> tables;
  if (CarWaitsForBoxes())
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kPackTable)) {
      PackTable* table = OnOrAbove<PackTable>(g);
      if (table && TriggerOn(g) && TableWantsClothes(*table) && !IsAside(g, now)) tables.push_back(g);
    }
  const bool boxesWanted = !tables.empty();
  if (CarriesOnly(*carried, StackObjectType::Clothes)) {
    const bool packing = boxesWanted;
    for (engine::GameObject* g : tables) consider(0, Errand::Pack, g, TriggerOn(g));
    bool standHasRoom = false;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kClothesStand)) {
      ClothesStand* stand = OnOrAbove<ClothesStand>(g);
      Stack* pile = stand ? stand->myStack.Get() : nullptr;
      if (!pile || IsFull(*pile)) continue;
      standHasRoom = true;
      consider(packing && !pile->IsEmpty() ? 1 : 0, Errand::Stand, g, TriggerOn(g));
    }
    // A full stand: the clothes go to the packing table, or else into the
    // trash can, and the hands are free again for the litter.
    if (!standHasRoom) {
      bool tableTakes = false;
      for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kPackTable)) {
        PackTable* table = OnOrAbove<PackTable>(g);
        engine::Collider* trigger = TriggerOn(g);
        if (!table || !trigger || !table->myStack.Get() || IsFull(*table->myStack)) continue;
        consider(0, Errand::Pack, g, trigger);
        tableTakes = true;
      }
      if (!tableTakes)
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kTrashCan))
          consider(0, Errand::Trash, g, TriggerOn(g));
    }
  }
  // Litter in hand goes to the trash can.
  if (CarriesOnly(*carried, StackObjectType::Trash)) {
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kTrashCan))
      consider(0, Errand::Trash, g, TriggerOn(g));
  }
  // Customers waiting at a counter nobody serves.
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kWorkPlace_counter)) {
    Counter* counter = OnOrAbove<Counter>(g);
    if (counter && counter->LineCount() > 0 && !counter->HasStationedWorker())
      consider(1, Errand::Serve, g, TriggerOn(g));
  }
  // A customer phoning for help or dozing off.
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kCustomer)) {
    Customer* c = OnOrAbove<Customer>(g);
    if (c && (c->GetIsCalling() || c->GetIsDozing())) consider(1, Errand::Resolve, g, TriggerOn(g));
  }
  // A dirty fitting room, while the hands are free for its litter; first of
  // all when a customer who has paid stands waiting for a room (and holds
  // up the counter's queue meanwhile).
  if (carried->IsEmpty() || (CarriesOnly(*carried, StackObjectType::Trash) && !IsFull(*carried))) {
    bool roomAwaited = false;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kCustomer))
      if (const Customer* c = OnOrAbove<Customer>(g); c && c->Phase() == CustomerPhase::WaitingRoom) roomAwaited = true;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kFittingRoom)) {
      FittingRoom* room = OnOrAbove<FittingRoom>(g);
      Stack* litter = room ? room->GetRoomStack() : nullptr;
      if (room && room->GetRoomState() == FittingRoomState::Dirty && litter && !litter->IsEmpty())
        consider(roomAwaited ? 1 : 3, Errand::Clean, g, TriggerOn(g));
    }
  }
  // Money lying on a pile.
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kMoneyBundle)) {
    StackMoney* pile = OnOrAbove<StackMoney>(g);
    if (pile && pile->TotalMoney() > 0) consider(1, Errand::Money, g, TriggerOn(g));
  }
  // Now and then the upgrade and staff desks, while a level is affordable.
  for (const char* tag : {tags::kUpgrade, tags::kHR})
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag))
      if (UpgradeWanted(g)) consider(1, Errand::Upgrade, g, TriggerOn(g));
  // The sign the compass points at, when the money covers some of it.
  engine::GameObject* signObj = nullptr;
  signObj = Port<Hud>::Get().GetDestination();
  std::vector<engine::GameObject*> signs;
  if (signObj && signObj->GetComponent<BuildSign>()) {
    signs.push_back(signObj);
  } else if (signObj) {
    // The compass shows a station (a machine whose clothes sign is out): a
    // person walks to the sign that stands at it.
    std::vector<BuildSign*> at;
    signObj->GetComponentsInChildren(at, false);
    for (BuildSign* s : at) signs.push_back(&s->gameObject());
  } else {
    signs = engine::GameObject::FindGameObjectsWithTag(tags::kBuildSign);
  }
  const int reserve = HireReserve();
  for (engine::GameObject* g : signs) {
    BuildSign* sign = g ? g->GetComponent<BuildSign>() : nullptr;
    if (!sign || !g->ActiveInHierarchy()) continue;
    if (WorthPaying(*sign, reserve)) consider(2, Errand::Sign, g, TriggerOn(g));
  }
  // A station's hire sign (a cashier, a window worker) comes first, whatever
  // the compass shows: customers and cars wait for them, so the money is
  // kept for it and it is bought as soon as its price is in hand.
  for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kBuildSign)) {
    BuildSign* sign = g->ActiveInHierarchy() ? g->GetComponent<BuildSign>() : nullptr;
    if (sign && IsHireSign(*sign) && WorthPaying(*sign, reserve)) consider(1, Errand::Sign, g, TriggerOn(g));
  }
  // The event zones, the order customers and the rotation items.
  std::vector<Candidate> events;
  EventErrands(events);
  for (const Candidate& c : events) consider(c.rank, c.errand, c.object, c.trigger);
  // Clothes waiting on a machine, while the hands hold clothes or nothing;
  // before anything else while a car waits for boxes the table could pack.
  if (!IsFull(*carried) && (carried->IsEmpty() || CarriesOnly(*carried, StackObjectType::Clothes)) &&
      (boxesWanted || StandWantsClothes() || EventsWantClothes())) {
    const int rank = boxesWanted ? 0 : 4;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tags::kMachine)) {
      Machine* m = OnOrAbove<Machine>(g);
      if (m && m->myStack.Get() && g->ActiveInHierarchy()) consider(rank, Errand::Machine, g, TriggerOn(g));
    }
  }
  return best;
}

int Autoplay::ProgressOf(const Target& t) const {
  engine::GameObject* obj = t.object.Get();
  Stack* carried = CarriedPile(ThePlayer());
  if (!obj || !carried) return 0;
  switch (t.errand) {
    case Errand::Stand:
    case Errand::Pack:
      return -carried->Count();
    case Errand::Money:
      if (StackMoney* m = OnOrAbove<StackMoney>(obj)) return -m->TotalMoney();
      return 0;
    case Errand::Sign:
      if (BuildSign* s = obj->GetComponent<BuildSign>()) return -s->total;
      return 0;
    case Errand::Machine:
    case Errand::Clean:
      return carried->Count();
    case Errand::Trash:
      return -carried->Count();
    case Errand::Serve:
      if (Counter* counter = OnOrAbove<Counter>(obj))
        return counter->myMoneyStack ? counter->myMoneyStack->TotalMoney() * 64 + counter->LineCount() : 0;
      return 0;
    case Errand::Resolve:
      if (Customer* c = OnOrAbove<Customer>(obj)) return (c->GetIsCalling() || c->GetIsDozing()) ? 0 : 1;
      return 0;
    case Errand::Upgrade:
      return LevelsOf(obj);
    case Errand::Event:
    case Errand::Order:
    case Errand::Rotation:
      return EventProgress(t);
    case Errand::None:
      break;
  }
  return 0;
}

bool Autoplay::Done(const Target& t) const {
  engine::GameObject* obj = t.object.Get();
  Stack* carried = CarriedPile(ThePlayer());
  if (!obj || !obj->ActiveInHierarchy() || !carried || !t.trigger.Get() || !t.trigger->IsActiveAndEnabled())
    return true;
  switch (t.errand) {
    case Errand::Stand: {
      ClothesStand* stand = OnOrAbove<ClothesStand>(obj);
      Stack* pile = stand ? stand->myStack.Get() : nullptr;
      return !CarriesOnly(*carried, StackObjectType::Clothes) || !pile || IsFull(*pile);
    }
    case Errand::Pack: {
      PackTable* table = OnOrAbove<PackTable>(obj);
      return !CarriesOnly(*carried, StackObjectType::Clothes) || !table || !table->myStack.Get() ||
             IsFull(*table->myStack);
    }
    case Errand::Money: {
      StackMoney* m = OnOrAbove<StackMoney>(obj);
      return !m || m->TotalMoney() <= 0;
    }
    case Errand::Sign: {
      BuildSign* s = obj->GetComponent<BuildSign>();
      if (!s) return true;
      if (IsStationSign(*s)) return s->total <= 0 || GameInfo::Money() < s->total;
      return s->total > 0 && GameInfo::Money() <= HireReserve();
    }
    case Errand::Machine:
      return IsFull(*carried) || (!carried->IsEmpty() && !CarriesOnly(*carried, StackObjectType::Clothes));
    case Errand::Trash:
      return carried->IsEmpty();
    case Errand::Serve: {
      Counter* counter = OnOrAbove<Counter>(obj);
      return !counter || counter->LineCount() == 0;
    }
    case Errand::Resolve: {
      Customer* c = OnOrAbove<Customer>(obj);
      return !c || !(c->GetIsCalling() || c->GetIsDozing());
    }
    case Errand::Clean: {
      FittingRoom* room = OnOrAbove<FittingRoom>(obj);
      Stack* litter = room ? room->GetRoomStack() : nullptr;
      return !room || !litter || litter->IsEmpty() || IsFull(*carried);
    }
    case Errand::Upgrade:
      return !UpgradeWanted(obj);
    case Errand::Event:
    case Errand::Order:
    case Errand::Rotation:
      return EventDone(t);
    case Errand::None:
      break;
  }
  return true;
}

// The steps build on each other: drop a finished target, measure progress on a live one, forget
// expired set-aside entries, then choose if nothing is left. A target given up in this call can
// thus be replaced in the same call.
void Autoplay::Think(double now) {
  if (target_.errand != Errand::None && Done(target_)) target_ = {};
  if (target_.errand != Errand::None) {
    if (engine::GameObject* player = ThePlayer(); player && target_.trigger.Get()) {
      engine::Vec3 p = player->transform().Position(), t = CenterOf(*target_.trigger);
      engine::Vec2 stick = InputController::Instance() && InputController::Instance()->JoyStick.Get()
                               ? InputController::Instance()->JoyStick->Direction()
                               : engine::Input::Get().GamepadStick();
      engine::log::Trace(kLog, "{} errand: player ({:.2f}, {:.2f}), goal ({:.2f}, {:.2f}), stick ({:.2f}, {:.2f})",
                         ErrandName(target_.errand), p.x, p.z, t.x, t.z, stick.x, stick.y);
    }
    int progress = ProgressOf(target_);
    // Any change restarts the patience, even one away from the goal. The walk itself is no
    // progress, so `patience` has to cover the way there too.
    if (progress != lastProgress_) {
      lastProgress_ = progress;
      lastProgressAt_ = now;
    } else if (now - lastProgressAt_ > patience) {
      engine::log::Debug(kLog, "putting aside the {} errand at '{}'", ErrandName(target_.errand),
                         target_.object ? target_.object->Name() : std::string("?"));
      // The entry must be added before the target is cleared, since it takes the object from it.
      // IsAside then keeps Choose below from picking the same object again straight away.
      aside_.push_back({target_.object, now + setAside});
      target_ = {};
    }
  }
  aside_.erase(std::remove_if(aside_.begin(), aside_.end(), [now](const AsideEntry& a) { return a.until <= now; }),
               aside_.end());
  // A better errand of a higher rank (money appearing, clothes to bring)
  // takes over only when the current one is done or set aside.
  if (target_.errand == Errand::None) {
    Target next = Choose(now);
    if (next.errand != Errand::None) {
      target_ = next;
      // Takes the starting value of the new errand, so its first check is not compared with a
      // number left by the previous one.
      lastProgress_ = ProgressOf(target_);
      lastProgressAt_ = now;
      path_.clear();
      // Zero makes the next Steer plan at once instead of waiting out the old errand's second.
      nextPlan_ = 0;
      engine::log::Debug(kLog, "errand {} at '{}'", ErrandName(target_.errand), target_.object->Name());
    }
  }
  errand_ = target_.errand;
}

void Autoplay::Update() {
  // The skin screen pauses the store, so it comes before the pause check.
  if (SkinStep(engine::Runtime::Current().GetTime().unscaledTime)) return;
  GameInfo* info = GameInfo::Instance();
  engine::GameObject* player = ThePlayer();
  if (!info || !info->IsPlaying() || !player) {
    Release();
    return;
  }
  const double now = engine::Runtime::Current().GetTime().unscaledTime;
  if (now >= nextThink_) {
    nextThink_ = now + thinkInterval;
    engine::Input& in = engine::Input::Get();
    if (BuyOnPanel(now) || EventPanelStep(now) ||
        ClosePanel(static_cast<float>(in.ScreenWidth()), static_cast<float>(in.ScreenHeight())) || MapStep(now))
      return;
    if (!OfficeStep(now)) Think(now);
  }
  if (tapping_) return;
  // The map covers the store: nobody walks under it.
  if (mapSince_ >= 0) return;
  if (target_.errand == Errand::None || !target_.trigger.Get()) {
    Release();
    return;
  }
  Steer(player->transform().Position());
}

// Every early return leaves the path empty, which is no failure for Steer: it then walks straight
// at the goal.
void Autoplay::PlanPath(const engine::Vec3& from, const engine::Vec3& to) {
  path_.clear();
  corner_ = 0;
  engine::NavMesh* nav = engine::NavMesh::Find();
  if (!nav || !nav->IsBuilt()) return;
  engine::NavMeshHit a, b;
  // Both ends must be found on the mesh before a route is asked for; the goal may lie farther off
  // it (3) than the player (2).
  if (!nav->SamplePosition(from, 2.0f, a) || !nav->SamplePosition(to, 3.0f, b)) return;
  engine::NavMeshPath path;
  // Only an invalid route is refused. One that ends short of the goal is still used.
  if (!nav->CalculatePath(a.position, b.position, path) || path.status == engine::NavPathStatus::Invalid) return;
  path_ = path.corners;
  // Corner 0 is the start, where the player already stands, so walking begins at corner 1 if there
  // is one.
  corner_ = path_.size() > 1 ? 1 : 0;
}

// One frame of walking: stop if inside, renew the path once a second, aim at the next corner, get
// round an obstacle, push the stick.
void Autoplay::Steer(const engine::Vec3& p) {
  engine::Collider& trigger = *target_.trigger;
  const double now = engine::Runtime::Current().GetTime().unscaledTime;
  // The negative margin asks for 0.15 units of depth past the edge, so the player does not halt on
  // the very border of the trigger. In a box 2 wide he stops once within 0.85 of the centre.
  if (Inside(trigger, p, -0.15f)) {
    // Standing inside: the station does its work while the player stands still.
    Release();
    path_.clear();
    return;
  }
  const engine::Vec3 goal = CenterOf(trigger);
  if (now >= nextPlan_) {
    nextPlan_ = now + 1.0;
    PlanPath(p, goal);
  }
  engine::Vec3 aim = goal;
  while (corner_ < path_.size() && FlatDistance(p, path_[corner_]) < 0.3f) ++corner_;
  // The last corner is never aimed at; the goal itself takes its place. With corners A, B, C the
  // player walks to B, and within 0.3 of it turns to the trigger's centre.
  if (corner_ < path_.size() && corner_ + 1 < path_.size()) aim = path_[corner_];
  engine::Vec2 dir(aim.x - p.x, aim.z - p.z);
  // Normalizing a zero vector would divide by zero and put NaN into the stick.
  if (glm::length(dir) < 1e-4f) {
    Release();
    return;
  }
  dir = glm::normalize(dir);
  // Walking into something: step aside for a moment and plan again.
  if (now - lastMoveCheck_ >= 1.0) {
    if (touching_ || padUsed_) {
      // Less than 0.2 units in a second, with the stick held, counts as stuck. The second
      // condition keeps a sidestep under way from being restarted.
      if (FlatDistance(p, lastPos_) < 0.2f && now >= sidestepUntil_) {
        // Swapping the axes and negating one gives a right angle: (1, 0) becomes (0, 1), or (0,
        // -1) by the coin. The random side keeps the player from trying the same blocked side for
        // ever.
        sidestep_ = engine::Vec2(-dir.y, dir.x) * (Random() ? 1.0f : -1.0f);
        sidestepUntil_ = now + 0.6;
        // The new path is planned when the sidestep ends, from the place it led to.
        nextPlan_ = now + 0.6;
      }
    }
    lastPos_ = p;
    lastMoveCheck_ = now;
  }
  // The sideways part outweighs the forward one: (1, 0) with a sidestep of (0, 1) gives (1, 1.5),
  // normalized to about (0.55, 0.83).
  if (now < sidestepUntil_) dir = glm::normalize(dir + sidestep_ * 1.5f);
  Push(dir);
}

bool Autoplay::Random() {
  // A private coin, so the autoplay never moves the game's own random sequence.
  coin_ = coin_ * 1103515245u + 12345u;
  // Takes bit 16 because the low bits of such a generator repeat quickly; the lowest one would
  // merely alternate between 0 and 1.
  return (coin_ >> 16) & 1u;
}

void Autoplay::Push(engine::Vec2 worldDir) {
  // The stick that walks this way: the steering turns the stick by the
  // camera's yaw, so turn the other way here.
  const float a = InputController::CameraYaw() * 3.1415927f / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  engine::Vec2 stick(worldDir.x * c - worldDir.y * s, worldDir.x * s + worldDir.y * c);
  InputController* ctrl = InputController::Instance();
  engine::Input& in = engine::Input::Get();
  if (!ctrl || !ctrl->JoyStick.Get()) {
    queued_.push_back({true, engine::PointerPhase::Drag, stick});
    padUsed_ = true;
    return;
  }
  const float w = static_cast<float>(in.ScreenWidth()), h = static_cast<float>(in.ScreenHeight());
  // The joystick's reach in window pixels (the canvas is 720 wide).
  const float reach = ctrl->JoyStick->radius * w / 720.0f * 0.9f;
  const double now = engine::Runtime::Current().GetTime().unscaledTime;
  if (touching_ && !ctrl->JoyStick->Touching() && now - touchedAt_ > kPressTakesHold) {
    // The press went to whatever lay over the spot when the finger came
    // down (an order's panel, since closed): the joystick never saw it, and
    // dragging on moves nothing. Lift the finger; it comes down again at the
    // next push.
    engine::log::Debug(kLog, "the joystick did not take the press at ({:.0f}, {:.0f}): lifting the finger", anchor_.x,
                       anchor_.y);
    Release();
    return;
  }
  if (!touching_) {
    touchedAt_ = now;
    anchor_ = FreeSpot(w, h);
    queued_.push_back({false, engine::PointerPhase::Down, anchor_});
    touching_ = true;
    finger_ = anchor_;
  }
  engine::Vec2 to = anchor_ + engine::Vec2(stick.x, -stick.y) * reach;
  if (glm::length(to - finger_) > 0.5f) {
    queued_.push_back({false, engine::PointerPhase::Drag, to});
    finger_ = to;
  }
}

bool Autoplay::ClosePanel(float w, float h) {
  if (tapping_) {
    // The finger lifts on the button: that is the click.
    queued_.push_back({false, engine::PointerPhase::Up, tapAt_});
    tapping_ = false;
    return true;
  }
  engine::Graphic* cover = engine::UiWorld::Get().Raycast(engine::Vec2(w * 0.5f, h * 0.72f));
  IngamePanel* panel = cover ? cover->gameObject().GetComponentInParent<IngamePanel>() : nullptr;
  engine::Button* close = panel && panel->IsOpen() ? panel->closeButton.Get() : nullptr;
  // A gift has no close button: it is taken with its one button.
  if (close && !close->gameObject().ActiveInHierarchy())
    if (engine::Button* action = panel->actionButton.Get(); action && action->gameObject().ActiveInHierarchy())
      close = action;
  engine::RectTransform* rect = close ? close->GetComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* canvas = rect ? rect->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  if (!canvas || !close->interactable) return false;
  const engine::UiRect r = rect->CanvasRect();
  tapAt_ = canvas->CanvasToWindow(r.Center());
  engine::log::Debug(kLog, "closing the panel '{}'", panel->gameObject().Name());
  Release();
  queued_.push_back({false, engine::PointerPhase::Down, tapAt_});
  tapping_ = true;
  return true;
}

engine::Vec2 Autoplay::FreeSpot(float w, float h) {
  // Where a person would put the thumb: low in the middle, or beside
  // whatever the HUD shows there (a button or a panel there takes the press
  // and the joystick never sees it).
  static constexpr float kRows[] = {0.72f, 0.80f, 0.66f, 0.88f, 0.60f};
  // Columns run inside rows, so all five places at 0.72 of the height are tried before the next
  // row. On a 720 by 1280 window the first is (360, 921.6).
  static constexpr float kColumns[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f};
  engine::UiWorld& ui = engine::UiWorld::Get();
  for (float row : kRows)
    for (float column : kColumns) {
      engine::Vec2 p(w * column, h * row);
      if (!ui.Raycast(p)) return p;
    }
  // This second look only names the culprit in the log. The default spot is returned although
  // something covers it.
  engine::Graphic* cover = ui.Raycast(engine::Vec2(w * 0.5f, h * 0.72f));
  engine::log::Debug(kLog, "no free spot for the thumb: '{}' of the HUD covers the lower screen",
                     cover ? cover->gameObject().Name() : std::string("?"));
  return engine::Vec2(w * 0.5f, h * 0.72f);
}

// Only queues the lift, which Deliver sends later. Clearing the flags makes repeated calls
// harmless, so Update and Steer may call this on every idle frame.
void Autoplay::Release() {
  if (touching_) {
    queued_.push_back({false, engine::PointerPhase::Up, finger_});
    touching_ = false;
  }
  if (padUsed_) {
    queued_.push_back({true, engine::PointerPhase::Drag, engine::Vec2(0)});
    padUsed_ = false;
  }
}

// The collider's offset is local, so it passes through the object's rotation and scale. Height is
// dropped, as distances here are measured on the floor.
engine::Vec3 Autoplay::CenterOf(const engine::Collider& c) {
  engine::Vec3 w = c.transform().TransformPoint(c.center);
  w.y = 0;
  return w;
}

bool Autoplay::Inside(const engine::Collider& c, const engine::Vec3& p, float margin) {
  // Works in the collider's own axes, so a rotated trigger is tested along its real sides and not
  // by a box around it.
  engine::Vec3 local = c.transform().InverseTransformPoint(p) - c.center;
  engine::Vec3 scale = c.transform().LossyScale();
  // The half size for a collider of none of the kinds below, as if it were a unit cube.
  engine::Vec3 half(0.5f);
  if (auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
    half = box->size * 0.5f;
  } else if (auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
    // Treated as a square of side twice the radius, so a point in a corner of it counts as inside
    // though it lies outside the circle.
    half = engine::Vec3(sphere->radius);
  } else if (auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
    half = engine::Vec3(capsule->radius);
  }
  // Compare on the floor, in world units.
  float dx = std::abs(local.x) * std::abs(scale.x) - half.x * std::abs(scale.x);
  float dz = std::abs(local.z) * std::abs(scale.z) - half.z * std::abs(scale.z);
  // Both values are negative inside and tell how far the edge is. A box of size 2 at scale 3
  // reaches 3 units: a point 2.7 out gives -0.3 and passes a margin of -0.15, one 2.91 out gives
  // -0.09 and does not.
  return dx <= margin && dz <= margin;
}

}  // namespace game

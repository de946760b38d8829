// The queue spacing sensors of customers and cars.
#include "game/characters/line_collider.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "game/characters/customer.h"
#include "game/characters/register_characters.h"
#include "game/core/enums.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/stack.h"
#include "game/stations/store_directory.h"

namespace game {

namespace {

// The customer whose body `c` is; null for anything else, including another
// customer's sensor (sensors keep apart by bodies only).
Customer* CustomerOf(const engine::Collider& c) {
  const engine::GameObject& go = c.gameObject();
  if (go.Layer() != ToInt(Layers::Customer) || go.GetComponent<LineCollider>()) return nullptr;
  return go.GetComponentInParent<Customer>();
}

// Where a queue leads: the stand's queue point, or the counter's paying spot.
const engine::Transform* QueueHead(bool counterQueue) {
  StoreDirectory* stage = StoreDirectory::Current();
  if (!stage) return nullptr;
  if (!counterQueue) return stage->GetTransform(Trans::Customer_ClothesLine);
  Counter* counter = stage->GetCounter();
  return counter ? counter->Pos_customerLine.Get() : nullptr;
}

// True when `ahead` is nearer the head of the queue than `me`. Two customers
// that reach the queue side by side would otherwise each wait for the other.
bool IsAhead(const Customer& me, const Customer& ahead, bool counterQueue) {
  const engine::Transform* head = QueueHead(counterQueue);
  if (!head) return true;
  auto flat = [&](const Customer& c) {
    engine::Vec3 d = c.transform().Position() - head->Position();
    return d.x * d.x + d.z * d.z;
  };
  return flat(ahead) < flat(me);
}

// True when `ahead` already waits, directly or down a line of waiting
// customers, for `me`: crowding can swap two neighbours after one stopped
// behind the other, and then each would wait for the other for ever.
bool WaitsFor(const Customer& ahead, const Customer& me) {
  const Customer* c = &ahead;
  for (int hop = 0; hop < 32 && c; ++hop) {
    const engine::Collider* sensor = c->lineCollider.Get();
    const LineCollider* line = sensor ? sensor->gameObject().GetComponent<LineCollider>() : nullptr;
    const engine::Collider* waitedFor = line ? line->targetCust.Get() : nullptr;
    if (!waitedFor) return false;
    c = CustomerOf(*waitedFor);
    if (c == &me) return true;
  }
  return false;
}

bool Holds(const Customer& c) {
  const Stack* s = c.GetStack();
  return s && !s->IsEmpty();
}

}  // namespace

// ------------------------------------------------------------------ customers

void LineCollider::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myCustomer);
  map.Apply(targetCust);
}

void LineCollider::OnEnable() {
  if (!myCustomer) myCustomer = gameObject().GetComponentInParent<Customer>();
  targetCust.Reset();
}

void LineCollider::OnTriggerEnter(engine::Collider& other) {
  Customer* me = myCustomer.Get();
  Customer* ahead = CustomerOf(other);
  if (!me || !ahead || ahead == me) return;
  // Fans already served, sale customers and anyone in a new outfit walk on.
  if ((me->isFanCustomer && Holds(*me)) || me->isSaleCustomer) return;
  if (me->GetIsPutOn() || ahead->GetIsPutOn()) return;
  if (WaitsFor(*ahead, *me)) return;
  if (me->isCounterLine) {
    // The counter queue waits only for the counter queue. Its way to the
    // paying spot passes the stand's line, whose first customer may be
    // waiting for a counter queue point: stopping behind that line would
    // hold both queues for ever.
    if (!ahead->isCounterLine || !IsAhead(*me, *ahead, true)) return;
    targetCust = &other;
    me->LineUpCounter();
  } else if (ahead->isLine) {
    // A fan waits only behind the fan one place ahead of it.
    if (me->isFanCustomer && ahead->GetIdx() != me->GetIdx() - 1) return;
    if (!me->isFanCustomer && !IsAhead(*me, *ahead, false)) return;
    targetCust = &other;
    me->LineUp();
  } else {
    // Somebody walking, or the counter queue crossing a customer on its way
    // to the stand: neither holds it.
    return;
  }
  me->MoveAni(false);
}

void LineCollider::OnTriggerStay(engine::Collider& other) {
  Customer* me = myCustomer.Get();
  if (!me || !me->isCounterLine || targetCust.Get() != &other) return;
  // The one ahead paid and heads for a room: its way there may pass right
  // where this one waits, and each would wait for the other for ever.
  const Customer* ahead = CustomerOf(other);
  if (ahead && ahead->isCounterLine) return;
  targetCust.Reset();
  me->MoveAni(true);
}

void LineCollider::OnTriggerExit(engine::Collider& other) {
  Customer* me = myCustomer.Get();
  if (!me) return;
  if (me->isFanCustomer) {
    const Customer* ahead = CustomerOf(other);
    if (ahead && ahead->isFanCustomer && ahead->GetIdx() == me->GetIdx() - 1) me->MoveAni(true);
    return;
  }
  if (targetCust.Get() != &other) return;
  targetCust.Reset();
  me->MoveAni(true);
}

// ----------------------------------------------------------------------- cars

void CarLineCollider::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(myCar);
  map.Apply(targetCol);
}

void CarLineCollider::OnEnable() {
  if (!myCar) myCar = gameObject().GetComponentInParent<DriveThrCar>();
  targetCol.Reset();
}

void CarLineCollider::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().Layer() != ToInt(Layers::Car) || other.gameObject().GetComponent<CarLineCollider>()) return;
  DriveThrCar* car = myCar.Get();
  if (!car || targetCol) return;
  targetCol = &other;
  car->SetMove(false);
}

void CarLineCollider::OnTriggerExit(engine::Collider& other) {
  if (!targetCol || targetCol.Get() != &other) return;
  targetCol.Reset();
  if (DriveThrCar* car = myCar.Get()) car->SetMove(true);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindLineCollider() {
  using engine::Registry;
  // The queue sensors in front of customers and cars.
  Registry::Component<LineCollider>("LineCollider")
      .Field("myCustomer", &LineCollider::myCustomer)
      .Field("targetCust", &LineCollider::targetCust);
}

void BindCarLineCollider() {
  using engine::Registry;
  Registry::Component<CarLineCollider>("CarLineCollider")
      .Field("myCar", &CarLineCollider::myCar)
      .Field("targetCol", &CarLineCollider::targetCol);
}

}  // namespace game

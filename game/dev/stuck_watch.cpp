// The stuck watch: timing the director's figures, and the run's pool,
// object and memory figures.
#include "game/dev/stuck_watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "game/characters/ai_manager.h"
#include "game/characters/car.h"
#include "game/characters/customer.h"
#include "game/characters/line_collider.h"
#include "game/core/pool_manager.h"
#include "game/dev/process_memory.h"
#include "game/stage/stage_manager.h"
#include "game/stations/counter.h"
#include "game/stations/fitting_room.h"
#include "game/stations/stack.h"

namespace game {

namespace {

constexpr const char* kLog = "StuckWatch";

// Packs the slot index into the high 32 bits and the generation into the low 32, so index 3,
// generation 2 gives 0x0000000300000002. Two objects that hold the same index in turn get
// different keys as long as their generations differ.
uint64_t KeyOf(const engine::Object& o) {
  const engine::ObjectId id = o.Id();
  return (uint64_t(id.index) << 32) | id.generation;
}

// Turns a key from Observe back into its object by a linear scan. Refs that no longer resolve are
// skipped, and null means that no live entry has the key.
template <class T>
T* FindByKey(const std::vector<engine::Ref<T>>& list, uint64_t key) {
  for (const auto& ref : list)
    if (T* t = ref.Get(); t && KeyOf(*t) == key) return t;
  return nullptr;
}

}  // namespace

// ------------------------------------------------------------ FigureWatch

std::vector<uint64_t> FigureWatch::Observe(const std::vector<uint64_t>& present, double now) {
  // Rebuilds the list on each call: a key already in entries_ keeps its start time and stuck flag,
  // a new one starts at `now` with a stay of 0. All calls must use the same clock, because a stay
  // is the difference between the times of two calls.
  std::vector<uint64_t> newlyStuck;
  next_.clear();
  for (uint64_t key : present) {
    // A key listed twice is one figure.
    if (std::any_of(next_.begin(), next_.end(), [key](const Entry& e) { return e.key == key; })) continue;
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
    Entry e = it != entries_.end() ? *it : Entry{key, now, false};
    const double stay = now - e.since;
    longest_ = std::max(longest_, stay);
    // The comparison is strict and the flag travels with the entry, so a key is reported once per
    // stay. With bound 600 and a start at 10, a look at 610 gives 600 and reports nothing, one at
    // 611 gives 601 and reports it, and later looks find the flag set.
    if (!e.stuck && stay > bound_) {
      e.stuck = true;
      ++stuck_;
      newlyStuck.push_back(key);
    }
    next_.push_back(e);
  }
  // Whoever is not present now has left; coming back starts a new stay.
  entries_.swap(next_);
  return newlyStuck;
}

// ------------------------------------------------------------ descriptions

namespace {

std::string NameOf(const engine::Transform* t) { return t ? t->gameObject().Name() : std::string("-"); }

// Where a customer heads, and whom its queue sensor holds it behind: the
// first thing to read when a queue stands still.
std::string WaitDescription(const Customer& c) {
  std::string out = fmt::format(" next '{}' target '{}' moving {}", NameOf(c.nextTrans.Get()),
                                NameOf(c.moveTarget.Get()), c.navIsMoving);
  // Each link from sensor to LineCollider to held collider may be missing. "sensor -" means there
  // is no sensor, while "behind -" covers both a sensor without a LineCollider and one that holds
  // nobody.
  const engine::Collider* sensor = c.lineCollider.Get();
  const LineCollider* line = sensor ? sensor->gameObject().GetComponent<LineCollider>() : nullptr;
  const engine::Collider* held = line ? line->targetCust.Get() : nullptr;
  if (!sensor) return out + " sensor -";
  out += fmt::format(" sensor {}", sensor->Enabled());
  if (!held) return out + " behind -";
  const Customer* ahead = held->gameObject().GetComponentInParent<Customer>();
  const engine::Vec3 p = held->transform().Position();
  return out + fmt::format(" behind '{}' at ({:.1f}, {:.1f}) active {} line {} counterLine {}",
                           held->gameObject().Name(), p.x, p.z, held->gameObject().ActiveInHierarchy(),
                           ahead && ahead->isLine, ahead && ahead->isCounterLine);
}

}  // namespace

std::string DescribeFigure(const Customer& c) {
  const engine::Vec3 p = c.transform().Position();
  const FittingRoom* room = c.targetRoom.Get();
  const Stack* pile = c.GetStack();
  std::string out = fmt::format(
      "customer '{}' at ({:.1f}, {:.1f}): phase={} line {} counterLine {} standOrder {} order {} fitting {} room {} "
      "out {}",
      c.gameObject().Name(), p.x, p.z, ToString(c.Phase()), c.isLine, c.isCounterLine, c.isStandOrder, c.isOrder,
      c.isFitting, room ? room->gameObject().Name() : std::string("-"), c.isOut);
  // A count of -1 means the customer has no stack at all, as opposed to 0 for an empty one.
  out += fmt::format(" carrying {} calling {} dozing {} sale {} fan {}", pile ? pile->Count() : -1, c.GetIsCalling(),
                     c.GetIsDozing(), c.isSaleCustomer, c.isFanCustomer);
  return out + WaitDescription(c);
}

std::string DescribeFigure(const Car& car) {
  const engine::Vec3 p = car.transform().Position();
  const engine::Transform* target = car.targetTrans.Get();
  const Stack* pile = car.myStack.Get();
  return fmt::format("car '{}' at ({:.1f}, {:.1f}) heading for '{}': move {} turn {} order {} putOn {} boxes {}/{}",
                     car.gameObject().Name(), p.x, p.z, target ? target->gameObject().Name() : std::string("-"),
                     car.isMove, car.isTurn, car.isOrder, car.isPutOn, pile ? pile->Count() : -1,
                     pile ? pile->stackMax : -1);
}

// ------------------------------------------------------------ StuckWatch

StuckWatch::StuckWatch() : runtime_(&engine::Runtime::Current()) {
  // The runtime is given this object's address, so the destructor must take it out again. It does
  // so through the stored pointer, whichever runtime is current by then.
  runtime_->AddSystem(this);
  engine::log::Info(kLog, "watching the store's figures: customers stuck after {:.0f} s, cars after {:.0f} s",
                    kCustomerBound, kCarBound);
}

StuckWatch::~StuckWatch() { runtime_->RemoveSystem(this); }

void StuckWatch::Update(float, float) {
  Look();
  // Sampling runs on unscaled time, so pools and memory are still followed while game time stands
  // still and the stays in Look do not grow. nextSample_ starts at 0, so the first update already
  // samples.
  const double now = runtime_->GetTime().unscaledTime;
  if (now >= nextSample_) {
    nextSample_ = now + kSampleInterval;
    Sample(now);
  }
}

void StuckWatch::Look() {
  AIManager* ai = AIManager::Instance();
  // Without a director neither watch observes anything, so their entries keep their start times
  // instead of being dropped as absent.
  if (!ai) return;
  // Game time: a figure is not stuck while the game stands still.
  const double now = runtime_->GetTime().time;

  keys_.clear();
  for (const auto& ref : ai->customerList)
    if (const Customer* c = ref.Get()) keys_.push_back(KeyOf(*c));
  const std::vector<uint64_t> stuck = customers_.Observe(keys_, now);
  for (uint64_t key : stuck)
    if (const Customer* c = FindByKey(ai->customerList, key))
      engine::log::Warn(kLog, "stuck for over {:.0f} s: {}", customers_.Bound(), DescribeFigure(*c));
  // One line on the counter per look, however many customers passed the bound in it, and none for
  // stuck cars.
  if (!stuck.empty())
    if (StageManager* stage = StageManager::Instance())
      if (const Counter* counter = stage->GetCounter())
        engine::log::Warn(kLog, "the counter: {} of {} queue points handed out, served {}, stationed cashier {}",
                          counter->LineCount(), counter->lineMax, counter->isWorkerHere, counter->HasStationedWorker());

  keys_.clear();
  for (const auto& ref : ai->carList)
    if (const Car* car = ref.Get()) keys_.push_back(KeyOf(*car));
  for (uint64_t key : cars_.Observe(keys_, now))
    if (const Car* car = FindByKey(ai->carList, key))
      engine::log::Warn(kLog, "stuck for over {:.0f} s: {}", cars_.Bound(), DescribeFigure(*car));
}

void StuckWatch::Sample(double now) {
  if (PoolManager::HasInstance()) {
    const PoolManager::Totals t = PoolManager::I()->CountAll();
    peakPooled_ = std::max(peakPooled_, t.handedOut + t.waiting);
  }
  peakObjects_ = std::max(peakObjects_, runtime_->ObjectCount());
  // This check sits inside the 5 s sampling, so it passes at the first sample at or after
  // nextMemory_. The mid-run reading is taken the first time it passes from 1800 s on; the initial
  // -1 marks it as not yet taken.
  if (now >= nextMemory_) {
    nextMemory_ = now + kMemoryInterval;
    if (midRunRss_ < 0 && now >= kMidRunReadingAt) {
      midRunRss_ = ProcessMemory::ResidentMb();
      midRunObjects_ = static_cast<int64_t>(runtime_->ObjectCount());
      engine::log::Info(kLog, "at {:.0f} s: resident memory {:.1f} MB, {} objects", now, midRunRss_, midRunObjects_);
    }
  }
}

void StuckWatch::WriteSummary() const {
  // Rounds to one decimal, for seconds as well as megabytes: 123.46 becomes 1234.6, then 1235,
  // then 123.5.
  auto mb = [](double v) { return std::round(v * 10.0) / 10.0; };
  engine::Summary::Set("stuck_figures", StuckFigures());
  engine::Summary::Set("longest_customer_stay_s", mb(customers_.LongestStay()));
  engine::Summary::Set("longest_car_stay_s", mb(cars_.LongestStay()));
  int pooledNow = 0;
  if (PoolManager::HasInstance()) {
    const PoolManager::Totals t = PoolManager::I()->CountAll();
    pooledNow = t.handedOut + t.waiting;
  }
  // The pools are counted afresh and compared with the sampled peak, because they may have grown
  // since the last sample; otherwise the end figure could exceed the maximum.
  engine::Summary::Set("pooled_objects", std::max(peakPooled_, pooledNow));
  engine::Summary::Set("pooled_objects_end", pooledNow);
  engine::Summary::Set("objects_max", static_cast<int64_t>(std::max(peakObjects_, runtime_->ObjectCount())));
  engine::Summary::Set("objects_end", static_cast<int64_t>(runtime_->ObjectCount()));
  // A run that ends before the mid-run reading leaves both keys out instead of writing -1.
  if (midRunRss_ >= 0) {
    engine::Summary::Set("rss_30min_mb", mb(midRunRss_));
    engine::Summary::Set("objects_30min", midRunObjects_);
  }
  engine::Summary::Set("rss_end_mb", mb(ProcessMemory::ResidentMb()));
  engine::Summary::Set("peak_rss_mb", mb(ProcessMemory::PeakMb()));
}

}  // namespace game

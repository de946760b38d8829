// The test room's trigger counter and runner, and their registry entries.
#include "engine/bootstrap/test_room.h"

#include <algorithm>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/scene/registry.h"

namespace engine {

// Tallies who passes through a trigger volume and runs a walk across the room. The runner's Start
// gives the agents their destinations, its Update polls them until they are there, and Publish
// copies the totals into the run summary when one has changed. The counter filters contacts by
// layer mask, and the runner reads its tallies through the door reference.
bool TriggerCounter::Counts(const Collider& other) const {
  return countLayers == 0 || (countLayers & LayerBit(other.gameObject().Layer())) != 0;
}

void TriggerCounter::OnTriggerEnter(Collider& other) {
  if (Counts(other)) ++enters_;
}

void TriggerCounter::OnTriggerExit(Collider& other) {
  if (Counts(other)) ++exits_;
}

void TestRoomRunner::Start() {
  if (agents.size() != targets.size())
    log::Warn("TestRoom", "TestRoomRunner: {} agents but {} targets; the extra ones stay put", agents.size(),
              targets.size());
  const size_t n = std::min(agents.size(), targets.size());
  arrived_.assign(n, 0);
  sent_ = 0;
  for (size_t i = 0; i < n; ++i) {
    NavMeshAgent* agent = agents[i].Get();
    Transform* target = targets[i].Get();
    if (!agent || !target) {
      log::Warn("TestRoom", "TestRoomRunner: agent {} or its target is missing", i);
      arrived_[i] = 1;  // never counted, never waited for
      continue;
    }
    // Only an accepted destination raises sent_, which AllArrived compares with; a refused one is
    // marked done, so Update skips it without adding to arrivedCount_.
    if (agent->SetDestination(target->Position()))
      ++sent_;
    else
      arrived_[i] = 1;
  }
  running_ = true;
  Publish();
}

void TestRoomRunner::Update() {
  if (!running_) return;
  bool moving = false;
  for (size_t i = 0; i < arrived_.size(); ++i) {
    if (arrived_[i]) continue;
    NavMeshAgent* agent = agents[i].Get();
    // The agent went away after being sent. Taking it out of sent_ lets the rest complete: with 3
    // sent and one lost, 2 arrivals are enough.
    if (!agent) {
      arrived_[i] = 1;
      --sent_;
      continue;
    }
    // With a stopping distance of 0.5 and the default margin of 0.1, an agent is there below 0.6;
    // a pending or absent path does not count.
    if (!agent->PathPending() && agent->HasPath() &&
        agent->RemainingDistance() < agent->stoppingDistance + arriveMargin) {
      arrived_[i] = 1;
      ++arrivedCount_;
      log::Info("TestRoom", "{} arrived at {:.2f} s (door: {} in, {} out)", agent->gameObject().Name(),
                Time::GameTime(), door ? door->Enters() : 0, door ? door->Exits() : 0);
    } else {
      moving = true;
    }
  }
  if (Animator* anim = character.Get()) {
    anim->SetBool("Run", moving);
    // AllArrived needs sent_ above zero, so a room where nobody set off asks for no pick-up.
    if (!moving && !pickUpAsked_ && AllArrived()) {
      anim->SetTrigger("PickUp");
      pickUpAsked_ = true;
    }
  }
  Publish();
}

void TestRoomRunner::Publish() {
  const int enter = door ? door->Enters() : 0;
  const int exit = door ? door->Exits() : 0;
  // The published values begin at -1, so the first call writes the figures even when all are 0.
  if (arrivedCount_ == publishedArrived_ && enter == publishedEnter_ && exit == publishedExit_) return;
  publishedArrived_ = arrivedCount_;
  publishedEnter_ = enter;
  publishedExit_ = exit;
  Summary::Set("agents_arrived", arrivedCount_);
  Summary::Set("trigger_enter", enter);
  Summary::Set("trigger_exit", exit);
  Summary::Set("trigger_events", enter + exit);
}

void RegisterTestRoomComponents() {
  Registry::Component<TriggerCounter>("TriggerCounter").Field("countLayers", &TriggerCounter::countLayers);
  Registry::Component<TestRoomRunner>("TestRoomRunner")
      .Field("agents", &TestRoomRunner::agents)
      .Field("targets", &TestRoomRunner::targets)
      .Field("door", &TestRoomRunner::door)
      .Field("character", &TestRoomRunner::character)
      .Field("arriveMargin", &TestRoomRunner::arriveMargin);
}

}  // namespace engine

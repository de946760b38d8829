// The test room's own components: a trigger volume that counts who passes,
// and the runner that sends the room's agents across, drives the character's
// animation and writes what happened to the run summary.
//
// Summary figures: "agents_arrived", "trigger_enter", "trigger_exit" and
// "trigger_events" (enter plus exit), all whole numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"

namespace engine {

class Collider;

// Counts trigger enters and exits of colliders on the chosen layers.
class TriggerCounter final : public ComponentT<TriggerCounter> {
 public:
  uint32_t countLayers = 0;  // layer mask; 0 counts every collider

  int Enters() const { return enters_; }
  int Exits() const { return exits_; }

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  bool Counts(const Collider& other) const;
  int enters_ = 0;
  int exits_ = 0;
};

class TestRoomRunner final : public ComponentT<TestRoomRunner> {
 public:
  // agents[i] walks to targets[i].
  std::vector<Ref<NavMeshAgent>> agents;
  std::vector<Ref<Transform>> targets;
  Ref<TriggerCounter> door;
  Ref<Animator> character;
  // Slack beyond an agent's stopping distance that still counts as there.
  float arriveMargin = 0.1f;

  int AgentsArrived() const { return arrivedCount_; }
  bool AllArrived() const { return sent_ > 0 && arrivedCount_ == sent_; }
  // The character's pick-up was asked for (once, when everyone arrived).
  bool PickUpAsked() const { return pickUpAsked_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Publish();

  std::vector<char> arrived_;
  int sent_ = 0;
  int arrivedCount_ = 0;
  int publishedArrived_ = -1, publishedEnter_ = -1, publishedExit_ = -1;
  bool running_ = false;
  bool pickUpAsked_ = false;
};

}  // namespace engine

// NavMeshAgent: a figure that walks the navigation mesh toward a destination,
// steering around the other agents (DetourCrowd). Each fixed step the agent
// moves its GameObject's transform and turns it toward where it walks.
//
// A disabled agent leaves the crowd and leaves its transform alone; enabled
// again it joins where the transform stands, without a path. An agent that
// starts, or is moved, off the mesh snaps to the nearest point within the
// mesh's placement range; farther away it logs once and waits off the mesh
// until its transform is moved onto it or the mesh grows under it, keeping
// any destination it was given meanwhile.
//
// Moving the transform of an enabled agent puts the agent at the new place
// and keeps its destination; Warp() puts it there and forgets the path.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/nav/navmesh.h"

namespace engine {

enum class NavAvoidance { None, Low, Medium, Good, High };

class NavMeshAgent : public ComponentT<NavMeshAgent> {
 public:
  float speed = 3.5f;           // units per second
  float acceleration = 8.0f;    // units per second², also the braking
  float angularSpeed = 120.0f;  // degrees per second
  // The agent halts once it is this close to the end of its path.
  float stoppingDistance = 0.0f;
  // Brake (at `acceleration`) to stand where the path ends; without it the
  // agent keeps its speed and halts on the spot when it gets there.
  bool autoBraking = true;
  float radius = 0.5f;  // for avoiding other agents
  float height = 2.0f;
  NavAvoidance avoidance = NavAvoidance::Good;
  // Let the agent move and turn the transform (off: it only simulates, see
  // NextPosition).
  bool updatePosition = true;
  bool updateRotation = true;

  // Asks for a path to `target` (resolved to the nearest point of the mesh);
  // the path is known after the next fixed step. False, with a log line,
  // when the agent is not active and enabled or nothing of the mesh lies
  // near the target; the old path is then dropped. Asked before the mesh is
  // built or while the agent waits off it, the request waits too.
  bool SetDestination(const Vec3& target);
  // The resolved point the agent is heading for.
  Vec3 Destination() const;
  void ResetPath();

  // A destination was asked for and its path is not known yet.
  bool PathPending() const;
  // A path (complete or partial) is held; it stays after arrival until a new
  // destination, ResetPath, Warp or disabling.
  bool HasPath() const;
  // Partial: the path ends at the reachable point closest to the destination.
  // Invalid without a path.
  NavPathStatus PathStatus() const;
  // Along the path from the agent to its end; 0 without a path; while the
  // path is pending, the straight distance to the destination.
  float RemainingDistance() const;
  // The path from the agent to its end as corners (empty without a path).
  bool GetPath(NavMeshPath& path) const;

  bool IsStopped() const { return stopped_; }
  // A stopped agent brakes and stands, keeping its path.
  void SetIsStopped(bool stopped) { stopped_ = stopped; }

  Vec3 Velocity() const;
  // The simulated position (the transform's when updatePosition is on).
  Vec3 NextPosition() const;
  bool IsOnNavMesh() const;

  // Puts the agent on the mesh point nearest to `position` and drops its
  // path. False (logged, nothing changes) when the mesh is not within reach.
  bool Warp(const Vec3& position);

  // What the navigation mesh keeps per agent.
  struct State {
    int crowdIndex = -1;  // -1: not on the mesh
    bool registered = false;
    // The destination the game asked for, and whether one is being followed
    // (or waits for the agent to reach the mesh).
    Vec3 requested{0.0f};
    Vec3 destination{0.0f};
    bool hasTarget = false;
    bool targetSent = false;  // handed to the crowd
    // Where placement last failed, so it is retried only when something
    // changed; and whether that was logged.
    Vec3 failedAt{0.0f};
    uint32_t failedRevision = 0;
    bool offMesh = false;
    bool offMeshLogged = false;
    // The position this agent last wrote to its transform.
    Vec3 written{0.0f};
    bool hasWritten = false;
    Vec3 velocity{0.0f};
    Vec3 simulated{0.0f};
    // The crowd parameters last sent.
    float sentSpeed = -1, sentAccel = -1, sentRadius = -1, sentHeight = -1;
    int sentAvoidance = -1;
    // Remaining distance of the current step.
    mutable int64_t remainingStep = -1;
    mutable float remaining = 0;
  };
  State& NavState() { return state_.value; }
  const State& NavState() const { return state_.value; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A copy (Instantiate) starts with none of the original's path or place.
  struct FreshState {
    State value;
    FreshState() = default;
    FreshState(const FreshState&) {}
    FreshState& operator=(const FreshState&) { return *this; }
  };
  bool stopped_ = false;
  FreshState state_;
};

}  // namespace engine

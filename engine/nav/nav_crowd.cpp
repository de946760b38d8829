// NavMesh's crowd: putting agents on the mesh, handing them their
// destinations, and the per-step exchange between DetourCrowd and the
// agents' transforms.
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/nav/navmesh_impl.h"

namespace engine {

namespace {

constexpr int kMaxStraight = 64;
// Below this the agent stands and keeps its heading.
constexpr float kTurnSpeed = 0.05f;
// The transform counts as moved by someone else beyond this.
constexpr float kMovedEpsilon = 1e-3f;

float Dist2D(const float* a, const float* b) { return dtVdist2D(a, b); }

bool EndInCorners(const dtCrowdAgent& ag) {
  return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

float Yaw(const Quat& q) {
  Vec3 f = q * Vec3(0, 0, 1);
  return std::atan2(f.x, f.z) * kRad2Deg;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
  if (std::fabs(delta) <= maxDelta) return target;
  return current + (delta > 0 ? maxDelta : -maxDelta);
}

}  // namespace

bool NavMesh::Impl::CreateCrowd(int capacity) {
  dtCrowd* c = dtAllocCrowd();
  if (!c || !c->init(capacity, built.maxAgentRadius, mesh)) {
    if (c) dtFreeCrowd(c);
    log::Error("nav", "NavMesh: could not make a crowd of {} agents", capacity);
    return false;
  }
  // Low, medium, good and high quality avoidance.
  static const unsigned char kSamples[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *c->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = kSamples[i][0];
    p.adaptiveRings = kSamples[i][1];
    p.adaptiveDepth = kSamples[i][2];
    c->setObstacleAvoidanceParams(i, &p);
  }
  c->getEditableFilter(0)->setIncludeFlags(kNavWalkFlag);
  c->getEditableFilter(0)->setExcludeFlags(0);
  if (crowd) dtFreeCrowd(crowd);
  crowd = c;
  crowdCapacity = capacity;
  return true;
}

// The crowd has a fixed size; a bigger one takes over every agent where it
// stands and asks again for its path.
bool NavMesh::Impl::GrowCrowd() {
  struct Moved {
    NavMeshAgent* agent;
    float pos[3], vel[3];
    dtCrowdAgentParams params;
  };
  std::vector<Moved> moved;
  for (NavMeshAgent* a : agents) {
    const int idx = a->NavState().crowdIndex;
    if (idx < 0) continue;
    const dtCrowdAgent* ag = crowd->getAgent(idx);
    Moved m{a, {}, {}, ag->params};
    dtVcopy(m.pos, ag->npos);
    dtVcopy(m.vel, ag->vel);
    moved.push_back(m);
  }
  // CreateCrowd frees the old crowd only once the new one exists.
  if (!CreateCrowd(std::max(crowdCapacity * 2, 16))) return false;
  for (Moved& m : moved) {
    NavMeshAgent::State& st = m.agent->NavState();
    st.crowdIndex = crowd->addAgent(m.pos, &m.params);
    st.targetSent = false;
    if (st.crowdIndex < 0) continue;
    dtVcopy(crowd->getEditableAgent(st.crowdIndex)->vel, m.vel);
    if (st.hasTarget) SendTarget(*m.agent);
  }
  return true;
}

dtCrowdAgentParams NavMesh::Impl::ParamsFor(const NavMeshAgent& a, float maxSpeed) const {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, maxSpeed);
  p.collisionQueryRange = p.radius * 8.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (a.avoidance != NavAvoidance::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.avoidance) - 1);
  }
  p.queryFilterType = 0;
  return p;
}

const dtCrowdAgent* NavMesh::Impl::CrowdAgent(const NavMeshAgent& a) const {
  const int idx = a.NavState().crowdIndex;
  return (crowd && idx >= 0) ? crowd->getAgent(idx) : nullptr;
}

dtCrowdAgent* NavMesh::Impl::EditableCrowdAgent(NavMeshAgent& a) {
  const int idx = a.NavState().crowdIndex;
  return (crowd && idx >= 0) ? crowd->getEditableAgent(idx) : nullptr;
}

void NavMesh::Impl::WritePosition(NavMeshAgent& a, const Vec3& p) {
  NavMeshAgent::State& st = a.NavState();
  st.simulated = p;
  if (!a.updatePosition) return;
  a.transform().SetPosition(p);
  st.written = a.transform().Position();
  st.hasWritten = true;
}

bool NavMesh::Impl::Place(NavMeshAgent& a, const Vec3& at) {
  NavMeshAgent::State& st = a.NavState();
  if (!crowd) return false;
  Vec3 p;
  const dtPolyRef ref = Nearest(at, PlacementExtents(), p);
  const bool near = ref && glm::length(Vec2(p.x - at.x, p.z - at.z)) <= built.placementRange;
  if (!near) {
    st.offMesh = true;
    st.failedAt = at;
    st.failedRevision = revision;
    return false;
  }
  const dtCrowdAgentParams params = ParamsFor(a, a.speed);
  int idx = crowd->addAgent(&p.x, &params);
  if (idx < 0 && GrowCrowd()) idx = crowd->addAgent(&p.x, &params);
  if (idx < 0) {
    log::Error("nav", "NavMeshAgent '{}': the crowd has no room", a.Name());
    return false;
  }
  st.crowdIndex = idx;
  st.offMesh = false;
  st.offMeshLogged = false;
  st.velocity = Vec3(0.0f);
  st.sentSpeed = -1;  // the next step sends what fits the agent's state
  st.remainingStep = -1;
  const dtCrowdAgent* ag = crowd->getAgent(idx);
  WritePosition(a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
  st.targetSent = false;
  if (st.hasTarget) SendTarget(a);
  return true;
}

void NavMesh::Impl::Unplace(NavMeshAgent& a) {
  NavMeshAgent::State& st = a.NavState();
  if (crowd && st.crowdIndex >= 0) crowd->removeAgent(st.crowdIndex);
  st.crowdIndex = -1;
  st.targetSent = false;
  st.velocity = Vec3(0.0f);
}

bool NavMesh::Impl::SendTarget(NavMeshAgent& a) {
  NavMeshAgent::State& st = a.NavState();
  st.remainingStep = -1;
  Vec3 p;
  const dtPolyRef ref = Nearest(st.requested, DestinationExtents(), p);
  if (!ref) {
    log::Warn("nav", "NavMeshAgent '{}': destination ({:.2f}, {:.2f}, {:.2f}) is not near the navigation mesh",
              a.Name(), st.requested.x, st.requested.y, st.requested.z);
    DropTarget(a);
    return false;
  }
  st.destination = p;
  if (st.crowdIndex < 0) return true;  // handed over once the agent is on the mesh
  if (!crowd->requestMoveTarget(st.crowdIndex, ref, &p.x)) {
    DropTarget(a);
    return false;
  }
  st.targetSent = true;
  return true;
}

void NavMesh::Impl::Halt(NavMeshAgent& a) {
  if (dtCrowdAgent* ag = EditableCrowdAgent(a)) {
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
  a.NavState().velocity = Vec3(0.0f);
}

void NavMesh::Impl::DropTarget(NavMeshAgent& a) {
  NavMeshAgent::State& st = a.NavState();
  st.hasTarget = false;
  st.targetSent = false;
  st.remainingStep = -1;
  // A zero velocity request, not a reset: a reset crowd agent keeps
  // drifting with its last desired velocity.
  if (crowd && st.crowdIndex >= 0) {
    const float zero[3] = {0, 0, 0};
    crowd->requestMoveVelocity(st.crowdIndex, zero);
  }
}

bool NavMesh::Impl::Pending(const NavMeshAgent& a) const {
  const NavMeshAgent::State& st = a.NavState();
  if (!st.hasTarget) return false;
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || !st.targetSent) return true;
  // A replan keeps following the old path, so it does not count.
  const bool asking = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                      ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                      ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  return asking && !ag->targetReplan;
}

float NavMesh::Impl::Remaining(const NavMeshAgent& a) const {
  const NavMeshAgent::State& st = a.NavState();
  if (!st.hasTarget) return 0;
  const dtCrowdAgent* ag = CrowdAgent(a);
  if (!ag || !st.targetSent) {
    const Vec3 from = ag ? Vec3(ag->npos[0], ag->npos[1], ag->npos[2]) : a.transform().Position();
    return glm::length(st.requested - from);
  }
  if (Pending(a)) return dtVdist(ag->npos, &st.destination.x);
  if (st.remainingStep == step) return st.remaining;

  float d = 0;
  if (ag->ncorners == 0) {
    d = dtVdist(ag->npos, ag->corridor.getTarget());
  } else if (EndInCorners(*ag)) {
    const float* prev = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
      d += dtVdist(prev, &ag->cornerVerts[i * 3]);
      prev = &ag->cornerVerts[i * 3];
    }
  } else {
    float pts[kMaxStraight * 3];
    int n = 0;
    const dtStatus s = query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                               ag->corridor.getPathCount(), pts, nullptr, nullptr, &n, kMaxStraight);
    if (dtStatusSucceed(s) && n > 0 && !(s & DT_BUFFER_TOO_SMALL)) {
      const float* prev = ag->npos;
      for (int i = 0; i < n; ++i) {
        d += dtVdist(prev, &pts[i * 3]);
        prev = &pts[i * 3];
      }
    } else {
      // A corridor through tiles just rebuilt, or longer than the buffer:
      // the corners plus the straight rest is close enough for a step.
      const float* prev = ag->npos;
      for (int i = 0; i < ag->ncorners; ++i) {
        d += dtVdist(prev, &ag->cornerVerts[i * 3]);
        prev = &ag->cornerVerts[i * 3];
      }
      d += dtVdist(prev, ag->corridor.getTarget());
    }
  }
  st.remaining = d;
  st.remainingStep = step;
  return d;
}

void NavMesh::Impl::PreStep(NavMeshAgent& a) {
  NavMeshAgent::State& st = a.NavState();
  if (st.crowdIndex < 0) {
    const Vec3 at = a.transform().Position();
    if (!st.offMesh || at != st.failedAt || st.failedRevision != revision) Place(a, at);
    if (st.crowdIndex < 0) {
      // Said once it is still off the mesh at a step, not when it is enabled
      // somewhere on the way to where the game puts it.
      if (!st.offMeshLogged)
        log::Warn("nav",
                  "NavMeshAgent '{}': no navigation mesh within {} of ({:.2f}, {:.2f}, {:.2f}); it waits off the mesh",
                  a.Name(), built.placementRange, at.x, at.y, at.z);
      st.offMeshLogged = true;
      return;
    }
  } else if (a.updatePosition && st.hasWritten) {
    const Vec3 at = a.transform().Position();
    if (glm::length(at - st.written) > kMovedEpsilon) {
      // Someone else moved the transform: the agent goes where it was put
      // and keeps its destination.
      Unplace(a);
      if (!Place(a, at)) return;  // logged at the next step
    }
  }

  const dtCrowdAgent* ag = crowd->getAgent(st.crowdIndex);
  const float radius = std::max(0.01f, a.radius);
  const float accel = std::max(0.0f, a.acceleration);
  float maxSpeed = std::max(0.0f, a.speed);
  bool avoid = a.avoidance != NavAvoidance::None;
  if (a.IsStopped()) {
    maxSpeed = 0;
  } else if (st.hasTarget && st.targetSent && ag->targetState == DT_CROWDAGENT_TARGET_VALID && EndInCorners(*ag)) {
    const float left = Remaining(a) - std::max(0.0f, a.stoppingDistance);
    const float d = Dist2D(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]);
    // The crowd scales the speed down linearly within two radii of the end;
    // the limit is lifted by that factor so that the agent's own braking
    // (or none) decides.
    const float slow = 2.0f * radius;
    const float lift = d < slow ? slow / std::max(d, 0.01f) : 1.0f;
    if (a.stoppingDistance > 0 && left <= 0) {
      maxSpeed = 0;
    } else if (a.autoBraking) {
      // Brake at the agent's acceleration so that it stands where the path
      // ends (or at the stopping distance) without overshooting.
      maxSpeed = std::min(maxSpeed, std::sqrt(2.0f * accel * std::max(0.0f, left))) * lift;
    } else {
      maxSpeed *= lift;
    }
    // Avoidance keeps an agent's radius from the mesh edges, but the mesh is
    // already shrunk by that radius: an end near an edge would never be
    // reached. The last stretch goes straight (collisions still separate).
    if (d < 3.0f * radius) avoid = false;
  }
  const int flags = avoid ? static_cast<int>(a.avoidance) : 0;
  if (maxSpeed != st.sentSpeed || accel != st.sentAccel || radius != st.sentRadius || a.height != st.sentHeight ||
      flags != st.sentAvoidance) {
    dtCrowdAgentParams p = ParamsFor(a, maxSpeed);
    if (!avoid) p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd->updateAgentParameters(st.crowdIndex, &p);
    st.sentSpeed = maxSpeed;
    st.sentAccel = accel;
    st.sentRadius = radius;
    st.sentHeight = a.height;
    st.sentAvoidance = flags;
  }
}

void NavMesh::Impl::PostStep(NavMeshAgent& a, float dt) {
  NavMeshAgent::State& st = a.NavState();
  if (st.crowdIndex < 0) return;
  dtCrowdAgent* ag = crowd->getEditableAgent(st.crowdIndex);
  st.remainingStep = -1;

  if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
    // The floor under it was carved away or removed.
    const Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
    Unplace(a);
    Place(a, at);
    return;
  }
  if (st.hasTarget && st.targetSent &&
      (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE)) {
    log::Warn("nav", "NavMeshAgent '{}': no path to ({:.2f}, {:.2f}, {:.2f})", a.Name(), st.destination.x,
              st.destination.y, st.destination.z);
    DropTarget(a);
  }

  if (!a.autoBraking && !a.IsStopped() && st.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
      EndInCorners(*ag)) {
    float* end = &ag->cornerVerts[(ag->ncorners - 1) * 3];
    const float d = Dist2D(ag->npos, end);
    if (d <= a.stoppingDistance || d <= dtVlen(ag->vel) * dt) {
      if (d > a.stoppingDistance) {
        // It would pass the end within the next step: stop on it.
        ag->corridor.movePosition(end, query, &filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
      }
      Halt(a);
    }
  }

  st.velocity = Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
  WritePosition(a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
  if (a.updateRotation) {
    const Vec2 v(st.velocity.x, st.velocity.z);
    if (glm::length(v) > kTurnSpeed) {
      Transform& t = a.transform();
      const float target = std::atan2(v.x, v.y) * kRad2Deg;
      const float yaw = MoveTowardsAngle(Yaw(t.Rotation()), target, std::max(0.0f, a.angularSpeed) * dt);
      t.SetRotation(glm::angleAxis(yaw * kDeg2Rad, Vec3(0, 1, 0)));
    }
  }
}

}  // namespace engine

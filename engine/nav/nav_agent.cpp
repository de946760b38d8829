// NavMeshAgent: the game-facing side of an agent; the crowd work is in
// NavMesh (nav_crowd.cpp).
#include "engine/nav/nav_agent.h"

#include <DetourCommon.h>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/nav/navmesh_impl.h"

namespace engine {

namespace {

// Null when there is no NavMesh. The queries below then answer as for an agent without a path.
NavMesh::Impl* ImplOf() {
  NavMesh* nav = NavMesh::Find();
  return nav ? &nav->Detour() : nullptr;
}

}  // namespace

// The registered flag keeps an agent in the list once. Without a crowd it is only listed, with
// crowdIndex -1, and PreStep places it later.
void NavMesh::AddAgent(NavMeshAgent* a) {
  NavMeshAgent::State& st = a->NavState();
  if (st.registered) return;
  st = NavMeshAgent::State();
  st.registered = true;
  impl_->agents.push_back(a);
  if (impl_->crowd) impl_->Place(*a, a->transform().Position());
}

void NavMesh::RemoveAgent(NavMeshAgent* a) {
  NavMeshAgent::State& st = a->NavState();
  if (!st.registered) return;
  // Must run before the state is reset, because it needs crowdIndex to take the agent out of the
  // crowd.
  impl_->Unplace(*a);
  std::erase(impl_->agents, a);
  st = NavMeshAgent::State();
}

void NavMeshAgent::OnEnable() { NavMesh::Get().AddAgent(this); }

void NavMeshAgent::OnDisable() {
  if (NavMesh* nav = NavMesh::Find()) nav->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!IsActiveAndEnabled() || !NavState().registered) {
    log::Warn("nav", "NavMeshAgent '{}': SetDestination needs an active, enabled agent", gameObject().Name());
    return false;
  }
  NavMesh::Impl& im = NavMesh::Get().Detour();
  // The request is stored before anything is checked, since SendTarget reads it from the state.
  // For an agent still off the mesh, SendTarget resolves the point and returns true, and Place
  // sends it once the agent is in the crowd. If no mesh point is near, DropTarget clears the
  // request again.
  NavState().requested = target;
  NavState().hasTarget = true;
  NavState().targetSent = false;
  NavState().remainingStep = -1;
  // Before the mesh exists the request waits for it; otherwise it is checked
  // now and handed to the crowd as soon as the agent stands on the mesh.
  if (!im.mesh) return true;
  return im.SendTarget(*this);
}

Vec3 NavMeshAgent::Destination() const {
  return NavState().hasTarget ? NavState().destination : transform().Position();
}

void NavMeshAgent::ResetPath() {
  if (NavMesh::Impl* im = ImplOf(); im && NavState().registered) {
    // Clearing the flags alone would leave the crowd walking, so DropTarget also requests zero
    // velocity from it.
    im->DropTarget(*this);
  } else {
    NavState().hasTarget = false;
    NavState().targetSent = false;
  }
}

bool NavMeshAgent::PathPending() const {
  NavMesh::Impl* im = ImplOf();
  return im && NavState().registered && im->Pending(*this);
}

bool NavMeshAgent::HasPath() const {
  NavMesh::Impl* im = ImplOf();
  if (!im || !NavState().hasTarget || !NavState().targetSent || im->Pending(*this)) return false;
  const dtCrowdAgent* ag = im->CrowdAgent(*this);
  // DropTarget leaves the crowd agent in the velocity state, which therefore does not count as a
  // path.
  return ag && ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
         ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

NavPathStatus NavMeshAgent::PathStatus() const {
  // HasPath() has already established that the implementation and the crowd agent exist, so
  // neither is checked again below.
  if (!HasPath()) return NavPathStatus::Invalid;
  const NavMesh::Impl& im = *ImplOf();
  const dtCrowdAgent* ag = im.CrowdAgent(*this);
  // The corridor must end on the target's polygon, and the resolved destination must also pass
  // Reaches against the point the game asked for. Failing either makes the path partial.
  const bool complete =
      ag->corridor.getLastPoly() == ag->targetRef && im.Reaches(NavState().destination, NavState().requested);
  return complete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

float NavMeshAgent::RemainingDistance() const {
  NavMesh::Impl* im = ImplOf();
  return (im && NavState().registered) ? im->Remaining(*this) : 0.0f;
}

// `path` is emptied first, so a false return never leaves old corners in it. Corners come back as
// x, y, z triples, 256 at most.
bool NavMeshAgent::GetPath(NavMeshPath& path) const {
  path = NavMeshPath{};
  if (!HasPath()) return false;
  NavMesh::Impl& im = *ImplOf();
  const dtCrowdAgent* ag = im.CrowdAgent(*this);
  constexpr int kMax = 256;
  float pts[kMax * 3];
  int n = 0;
  if (dtStatusFailed(im.query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                                ag->corridor.getPathCount(), pts, nullptr, nullptr, &n, kMax)))
    return false;
  for (int i = 0; i < n; ++i) path.corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
  path.status = PathStatus();
  return true;
}

Vec3 NavMeshAgent::Velocity() const { return NavState().crowdIndex >= 0 ? NavState().velocity : Vec3(0.0f); }

// With updatePosition off this moves on while the transform stays, so the two can differ.
Vec3 NavMeshAgent::NextPosition() const {
  return NavState().crowdIndex >= 0 ? NavState().simulated : transform().Position();
}

bool NavMeshAgent::IsOnNavMesh() const { return NavState().crowdIndex >= 0 && ImplOf() != nullptr; }

bool NavMeshAgent::Warp(const Vec3& position) {
  NavMesh::Impl* im = ImplOf();
  Vec3 p;
  const bool found = im && im->mesh && im->Nearest(position, im->PlacementExtents(), p) &&
                     glm::length(Vec2(p.x - position.x, p.z - position.z)) <= im->built.placementRange;
  if (!found) {
    log::Warn("nav", "NavMeshAgent '{}': cannot warp to ({:.2f}, {:.2f}, {:.2f}), no navigation mesh there",
              gameObject().Name(), position.x, position.y, position.z);
    return false;
  }
  // Has to precede Place, which sends any destination still held to the crowd again.
  ResetPath();
  if (NavState().registered) {
    im->Unplace(*this);
    NavState().offMesh = false;
    // Set here because Place writes the transform only when updatePosition is on.
    transform().SetPosition(p);
    im->Place(*this, p);
  } else {
    transform().SetPosition(p);
  }
  // Records the new place as the agent's own write. Otherwise the next PreStep could take the warp
  // for a move by someone else and place the agent again.
  NavState().written = transform().Position();
  NavState().hasWritten = true;
  return true;
}

}  // namespace engine

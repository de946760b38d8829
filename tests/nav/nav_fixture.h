// A world with floors, obstacles and agents for the navigation tests, stepped
// one fixed step (0.02 s) per frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navmesh.h"
#include "support/runtime_fixture.h"

namespace nav_test {

using engine::Vec3;

constexpr float kStep = 0.02f;

class NavTest : public testing_support::RuntimeTest {
 protected:
  engine::NavMesh& nav() { return engine::NavMesh::Get(); }

  // A flat floor of `size` (x, z) centred at `center`.
  engine::NavSurface* Floor(const Vec3& center, float sizeX, float sizeZ, const std::string& name = "Floor") {
    auto* go = engine::GameObject::Create(name);
    auto* s = go->AddComponent<engine::NavSurface>();
    s->boxes = {engine::NavBox{center, Vec3(sizeX, 0.0f, sizeZ)}};
    return s;
  }

  // A box obstacle standing on the floor, `size` wide, deep and high.
  engine::NavObstacle* Block(const Vec3& foot, const Vec3& size, const std::string& name = "Block") {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(foot + Vec3(0, size.y * 0.5f, 0));
    auto* o = go->AddComponent<engine::NavObstacle>();
    o->size = size;
    return o;
  }

  engine::NavMeshAgent* Agent(const Vec3& at, const std::string& name = "Agent", float radius = 0.4f) {
    auto* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    a->radius = radius;
    return a;
  }

  void Steps(int n) { RunFrames(n, kStep); }

  // Steps until `done` holds; the number of steps it took, or -1.
  int StepsUntil(const std::function<bool()>& done, int maxSteps) {
    for (int i = 1; i <= maxSteps; ++i) {
      Steps(1);
      if (done()) return i;
    }
    return -1;
  }

  static bool Arrived(const engine::NavMeshAgent& a, float tolerance = 0.1f) {
    return !a.PathPending() && a.HasPath() && a.RemainingDistance() <= tolerance;
  }

  static float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace nav_test

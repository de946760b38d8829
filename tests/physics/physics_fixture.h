// A Runtime per test with helpers that build colliders and step the physics
// one fixed step at a time, and a component that records trigger messages.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "support/runtime_fixture.h"

namespace physics_test {

using namespace engine;

inline std::vector<std::string>* g_events = nullptr;

// Logs "receiver:Kind:other" for every trigger message its object gets.
class Recorder : public ComponentT<Recorder> {
 public:
  void OnTriggerEnter(Collider& o) override { Log("Enter", o); }
  void OnTriggerStay(Collider& o) override { Log("Stay", o); }
  void OnTriggerExit(Collider& o) override { Log("Exit", o); }

 private:
  void Log(const char* kind, Collider& o) {
    if (g_events) g_events->push_back(gameObject().Name() + ":" + kind + ":" + o.gameObject().Name());
  }
};

using Events = std::vector<std::string>;

class PhysicsTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_events = &events_;
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    g_events = nullptr;
  }

  PhysicsWorld& World() { return PhysicsWorld::Get(); }

  static GameObject* Object(const std::string& name, const Vec3& pos, int layer = 0, Transform* parent = nullptr) {
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->SetLayer(layer);
    go->AddComponent<Recorder>();
    return go;
  }
  static BoxCollider* Box(GameObject* go, const Vec3& size, bool trigger) {
    auto* c = go->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  static SphereCollider* Sphere(GameObject* go, float radius, bool trigger) {
    auto* c = go->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  static CapsuleCollider* Capsule(GameObject* go, float radius, float height, bool trigger) {
    auto* c = go->AddComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    c->isTrigger = trigger;
    return c;
  }

  // One frame of exactly one fixed step.
  void Step(int n = 1) { RunFrames(n, 0.02); }
  // The messages since the last call, sorted (order within a step is not
  // what most tests are about).
  Events Take(bool sorted = true) {
    Events e;
    e.swap(events_);
    if (sorted) std::sort(e.begin(), e.end());
    return e;
  }

  std::vector<std::string> events_;
};

}  // namespace physics_test

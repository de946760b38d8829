// The physics fixed step of a busy store: 500 trigger volumes on a 40 × 40
// floor inside four walls, and rigid bodies (a solid capsule and a trigger
// reach each) walking at top speed, turning every half second. Also the
// cost of a ray against all of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

namespace {

// Both benchmarks create a Runtime, then a Store whose constructor fills the world with fixed
// boxes, trigger zones and walkers. Counter gives the trigger messages of zones and walkers a
// receiver that does almost no work. The fixed-step run drives PhysicsWorld by hand and has Steer
// replace the velocities between steps, while the raycast run steps nothing and queries the layout
// as built. Fixed seeds repeat the same layout from run to run of one build.
class Counter : public ComponentT<Counter> {
 public:
  long messages = 0;
  void OnTriggerEnter(Collider&) override { ++messages; }
  void OnTriggerStay(Collider&) override { ++messages; }
  void OnTriggerExit(Collider&) override { ++messages; }
};

struct Store {
  std::vector<Rigidbody*> bodies;
  std::mt19937 rng{42};

  Store(int triggers, int bodyCount) {
    std::uniform_real_distribution<float> pos(-19, 19);
    auto wall = [](const Vec3& p, const Vec3& s) {
      GameObject* w = GameObject::Create("wall");
      w->transform().SetPosition(p);
      w->AddComponent<BoxCollider>()->size = s;
    };
    // A wall 2.5 high centred at 1.25 stands on y = 0. Its inner face lies at 20 - 0.1 = 19.9, so
    // a walker of radius 0.3 starting at 19 is clear of it.
    wall(Vec3(20, 1.25f, 0), Vec3(0.2f, 2.5f, 40));
    wall(Vec3(-20, 1.25f, 0), Vec3(0.2f, 2.5f, 40));
    wall(Vec3(0, 1.25f, 20), Vec3(40, 2.5f, 0.2f));
    wall(Vec3(0, 1.25f, -20), Vec3(40, 2.5f, 0.2f));
    GameObject* floor = GameObject::Create("floor");
    floor->transform().SetPosition(Vec3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->size = Vec3(40, 1, 40);
    // Stations, signs and money piles on a jittered grid, standing on the
    // floor; neighbours touch now and then.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(triggers))));
    // 500 triggers give a side of ceil(22.36) = 23 and a spacing of 38 / 23, about 1.65; more
    // triggers pack the same floor tighter. With 0 triggers the loop below does not run and the
    // spacing goes unused.
    float spacing = 38.0f / static_cast<float>(side);
    // Both are fractions of the spacing: neighbouring centres can come as near as 1 - 0.6 = 0.4 of
    // a cell while a box can be 1.1 cells wide, hence the overlaps.
    std::uniform_real_distribution<float> jitter(-0.3f, 0.3f), extent(0.4f, 1.1f);
    for (int i = 0; i < triggers; ++i) {
      GameObject* t = GameObject::Create("zone");
      float x = -19 + spacing * (0.5f + static_cast<float>(i % side)) + jitter(rng) * spacing;
      float z = -19 + spacing * (0.5f + static_cast<float>(i / side)) + jitter(rng) * spacing;
      t->transform().SetPosition(Vec3(x, 0.5f, z));
      auto* c = t->AddComponent<BoxCollider>();
      c->size = Vec3(extent(rng) * spacing, 1, extent(rng) * spacing);
      c->isTrigger = true;
      t->AddComponent<Counter>();
    }
    for (int i = 0; i < bodyCount; ++i) {
      GameObject* b = GameObject::Create("walker");
      b->transform().SetPosition(Vec3(pos(rng), 0, pos(rng)));
      b->SetLayer(8);
      auto* cap = b->AddComponent<CapsuleCollider>();
      cap->radius = 0.3f;
      cap->height = 1.7f;
      // Half the height, so the capsule's lowest point is at the walker's origin, level with the
      // floor's top at y = 0.
      cap->center = Vec3(0, 0.85f, 0);
      GameObject* reach = GameObject::Create("reach", &b->transform());
      auto* s = reach->AddComponent<SphereCollider>();
      s->radius = 0.6f;
      s->isTrigger = true;
      b->AddComponent<Counter>();
      bodies.push_back(b->AddComponent<Rigidbody>());
    }
  }

  void Steer() {
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    for (Rigidbody* b : bodies) {
      float a = angle(rng);
      b->SetVelocity(Vec3(std::cos(a), 0, std::sin(a)) * 9.0f);
    }
  }
};

void BM_FixedStep(benchmark::State& state) {
  Runtime rt;
  Store store(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  PhysicsWorld& world = PhysicsWorld::Get();
  store.Steer();
  for (int i = 0; i < 50; ++i) world.FixedStep(0.02f);  // settle the contacts
  long step = 0;
  for (auto _ : state) {
    // 25 steps of 0.02 s make the half second between turns; at speed 9 a walker covers up to 0.18
    // per step.
    if (++step % 25 == 0) store.Steer();
    world.FixedStep(0.02f);
  }
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["colliders"] = static_cast<double>(world.ColliderCount());
}
// Pairs of {triggers, bodies}: each kind alone, then both together, then both doubled on the same
// floor.
BENCHMARK(BM_FixedStep)
    ->Args({0, 50})
    ->Args({500, 0})
    ->Args({500, 50})
    ->Args({1000, 100})
    ->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Runtime rt;
  Store store(500, 50);
  PhysicsWorld& world = PhysicsWorld::Get();
  std::uniform_real_distribution<float> pos(-19, 19);
  std::mt19937 rng(3);
  RaycastHit hit;
  for (auto _ : state) {
    Vec3 from(pos(rng), 5, pos(rng));
    // From y = 5 a ray of length 10 reaches the floor after 5 units, or a capsule's top at 1.7
    // after 3.3; the zones are in the world but cannot be the hit.
    benchmark::DoNotOptimize(world.Raycast(from, Vec3(0, -1, 0), hit, 10, kAllLayers, QueryTriggers::Ignore));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

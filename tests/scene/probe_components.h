// Small components with a field of every kind the registry binds, for the
// scene file tests and the scene loader's fuzzer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/scene/curve.h"

namespace scene_test {

enum class Kind { Counter = 1, Stand = 2, Machine = 10 };

struct Price {
  std::string name;
  int amount = 0;
  engine::Ref<engine::GameObject> where;
};

// Holds one field of every kind the registry binds.
class Probe : public engine::ComponentT<Probe> {
 public:
  float speed = 0;
  int count = 0;
  bool flag = false;
  std::string label;
  engine::Vec2 v2{0.0f};
  engine::Vec3 v3{0.0f};
  engine::Vec4 colour{0.0f};
  engine::Quat rot = engine::QuatIdentity();
  Kind kind = Kind::Counter;
  std::vector<int> list;
  std::vector<engine::Vec3> points;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  engine::Ref<Probe> peer;
  std::vector<engine::Ref<engine::GameObject>> group;
  engine::AnimationCurve curve;
  std::vector<Price> prices;

  // What Awake saw: every field is set before any Awake.
  float speedAtAwake = -1;
  bool peerAtAwake = false;
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    speedAtAwake = speed;
    peerAtAwake = static_cast<bool>(peer);
    // Reads what the file set, as a component does when it wakes: a
    // reference left dangling by a load shows here.
    if (target) (void)target->Name();
    if (anchor) (void)anchor->Position();
    if (peer) (void)peer->label.size();
    for (auto& g : group)
      if (g) (void)g->Name();
    (void)curve.Evaluate(speed);
  }
};

class Marker : public engine::ComponentT<Marker> {
 public:
  int id = 0;
};

// Not registered: the writer must refuse to drop it.
class Unregistered : public engine::ComponentT<Unregistered> {};

void RegisterTestComponents();

}  // namespace scene_test

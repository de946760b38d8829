// A fresh Runtime with a private assets folder that tests write scene and
// prefab files into, and the small components those files use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/scene/curve.h"
#include "support/runtime_fixture.h"
#include "support/temp_folder.h"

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
  }
};

class Marker : public engine::ComponentT<Marker> {
 public:
  int id = 0;
};

// Not registered: the writer must refuse to drop it.
class Unregistered : public engine::ComponentT<Unregistered> {};

void RegisterTestComponents();

class SceneFileTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes assets/<name> (a relative path such as "scenes/Shop.json").
  void WriteAsset(const std::string& name, const std::string& text);
  std::optional<testing_support::TempFolder> folder_;
  std::filesystem::path root_;
};

}  // namespace scene_test

// A store's scene as the game loads it (store 1's unless named): the shipped
// assets, a data folder of its own and an in-memory preference store, every
// engine and game component registered. StoreSceneTest shares one load of
// store 1 among tests that only read the scene; StoreWorldTest loads it
// afresh for each test that changes it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/core/enums.h"
#include "game/signs/build_sign.h"
#include "game/signs/unlock_object.h"
#include "support/game_state_fixture.h"

namespace store_scene_testing {

// The scene names of the eight stores, in store order.
const std::vector<std::string>& StoreNames();

// One world with a store loaded in it, and what it needs around it.
class StoreWorld {
 public:
  explicit StoreWorld(const std::string& store = "Stage1");
  // Null when the scene did not load (the log says why).
  engine::Scene* scene() const { return scene_; }
  engine::Runtime& runtime() { return *rt_; }
  void RunFrames(int n);

 private:
  testing_support::GameState state_;
  engine::Runtime* rt_ = nullptr;
  engine::Scene* scene_ = nullptr;
};

// The unlock groups under Store/BuildAll, in child order.
std::vector<game::UnlockObject*> Sections(const engine::Scene& scene);
std::vector<game::UnlockObject*> SectionsOf(const engine::Scene& scene, game::ObjectType type);
// Every floor sign of the store, shown or not.
std::vector<game::BuildSign*> Signs(const engine::Scene& scene);

class StoreSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { world_ = new StoreWorld(); }
  static void TearDownTestSuite() {
    delete world_;
    world_ = nullptr;
  }
  void SetUp() override {
    scene = world_->scene();
    ASSERT_NE(scene, nullptr) << "scenes/Stage1.json did not load (the log says why)";
  }

  std::vector<game::UnlockObject*> Sections() const { return store_scene_testing::Sections(*scene); }
  std::vector<game::UnlockObject*> SectionsOf(game::ObjectType t) const {
    return store_scene_testing::SectionsOf(*scene, t);
  }
  std::vector<game::BuildSign*> Signs() const { return store_scene_testing::Signs(*scene); }

  engine::Scene* scene = nullptr;

 private:
  static inline StoreWorld* world_ = nullptr;
};

class StoreWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<StoreWorld>();
    scene = world_->scene();
    ASSERT_NE(scene, nullptr) << "scenes/Stage1.json did not load (the log says why)";
  }
  void TearDown() override { world_.reset(); }

  void RunFrames(int n) { world_->RunFrames(n); }
  std::vector<game::UnlockObject*> Sections() const { return store_scene_testing::Sections(*scene); }
  std::vector<game::UnlockObject*> SectionsOf(game::ObjectType t) const {
    return store_scene_testing::SectionsOf(*scene, t);
  }
  std::vector<game::BuildSign*> Signs() const { return store_scene_testing::Signs(*scene); }

  engine::Scene* scene = nullptr;

 private:
  std::unique_ptr<StoreWorld> world_;
};

}  // namespace store_scene_testing

// A pool facility by object name that lives for the whole run: each
// registered template gets a pool that keeps one waiting instance, and each
// instance's PoolAble knows its pool so that it can return itself.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/settings_asset.h"
#include "game/core/pool_behaviour.h"
#include "game/core/prefab_pool.h"
#include "game/core/singletons.h"

namespace game {

class ObjectPoolManager;

// A pooled object of an ObjectPoolManager.
class PoolAble : public engine::ComponentT<PoolAble, PoolBehaviour> {
 public:
  PoolAble() = default;
  // A copy belongs to no pool.
  PoolAble(const PoolAble& other) : ComponentT(other) {}

  // Back to the pool that made this object; destroyed when that pool has
  // been replaced or has gone.
  void Release();
  bool HasPool() const { return !pool_.expired(); }

 private:
  friend class ObjectPoolManager;
  std::weak_ptr<PrefabPool> pool_;
};

struct ObjectInfo {
  std::string objectName;
  engine::Ref<engine::GameObject> prefab;
};

class ObjectPoolManager : public engine::ComponentT<ObjectPoolManager, MonoSingleton<ObjectPoolManager>> {
 public:
  static constexpr int kPoolSize = 1;

  ObjectPoolManager() = default;
  // A copy has the records but no pools.
  ObjectPoolManager(const ObjectPoolManager& other) : ComponentT(other), objectInfos(other.objectInfos) {}

  std::vector<ObjectInfo> objectInfos;
  bool IsReady = false;
  engine::Event<> OnInitComplete;

  // Builds one pool per record with one waiting instance; a name given twice
  // keeps its first pool and logs the second.
  void Init();
  // Replaces or adds the pool of `name`.
  void SetPool(const std::string& name, const engine::GameObject& prefab);
  // A waiting instance of `name`, or a new one, active; null (with an error)
  // for an unknown name.
  engine::GameObject* Get(std::string_view name);
  int CountWaiting(std::string_view name) const;

  void RemapRefs(const engine::RefRemap& m) override {
    Component::RemapRefs(m);
    for (auto& info : objectInfos) m.Apply(info.prefab);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::GameObject* Create(const std::shared_ptr<PrefabPool>& pool);
  std::shared_ptr<PrefabPool> MakePool(const engine::GameObject& prefab);

  std::unordered_map<std::string, std::shared_ptr<PrefabPool>> pools_;
};

// The settings record that names the ten run-long templates: for each, the
// resource path of its prefab.
class MyObjectPool : public engine::SettingsAsset {
 public:
  static constexpr std::array<std::string_view, 10> kTemplateNames = {
      "Clothes", "Pack", "Employee", "Customer", "Utuber", "VIP", "Delivery", "Car_blue", "Car_yellow", "Car_bus"};

  // Prefab paths in the order of kTemplateNames; empty when not set.
  std::array<std::string, 10> prefabPaths;

  bool Read(const nlohmann::json& data) override;
  // The records for ObjectPoolManager, templates found through `load`;
  // a path that loads nothing is logged and left out.
  std::vector<ObjectInfo> MakeObjectInfos(const std::function<engine::GameObject*(std::string_view path)>& load) const;
};

}  // namespace game

// The run-long pools by object name.
#include "game/core/object_pool_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game {

using engine::GameObject;

// Keeps one PrefabPool per object name and lets instances go back by themselves. Start calls Init,
// which builds the pools from objectInfos; Get then takes a waiting instance or has Create make
// one. Create gives each PoolAble a weak pointer to its pool, and Release follows it or destroys
// the object if the pool is gone. The map holds the lasting reference, so replacing a pool in
// SetPool cuts its lent instances loose.
void PoolAble::Release() {
  std::shared_ptr<PrefabPool> pool = pool_.lock();
  if (!pool) {
    GameObject::Destroy(&gameObject());
    return;
  }
  pool->Return(gameObject());
}

void ObjectPoolManager::Awake() {
  if (transform().Parent()) transform().SetParent(nullptr, true);
  engine::Runtime::Current().Scenes().DontDestroyOnLoad(gameObject());
}

void ObjectPoolManager::Start() {
  // Init may have been called earlier by hand; running it again would log each registered name as
  // a duplicate.
  if (!IsReady) Init();
}

// With kPoolSize at 1, a second instance returned while one waits is destroyed.
std::shared_ptr<PrefabPool> ObjectPoolManager::MakePool(const GameObject& prefab) {
  return std::make_shared<PrefabPool>(prefab, kPoolSize, &transform());
}

GameObject* ObjectPoolManager::Create(const std::shared_ptr<PrefabPool>& pool) {
  const GameObject* tpl = pool->Prefab();
  if (!tpl) return nullptr;
  GameObject* g = GameObject::Instantiate(*tpl, &transform());
  pool->NoteCreated();
  // Copying a PoolAble does not copy its pool, so the link has to be set on each new instance.
  std::vector<PoolAble*> parts;
  g->GetComponents(parts);
  for (PoolAble* p : parts) p->pool_ = pool;
  return g;
}

void ObjectPoolManager::Init() {
  for (const ObjectInfo& info : objectInfos) {
    if (pools_.count(info.objectName)) {
      engine::log::Error("ObjectPoolManager", "{0} 이미 등록된 오브젝트입니다.", info.objectName);
      continue;
    }
    const GameObject* tpl = info.prefab.Get();
    if (!tpl) {
      engine::log::Error("ObjectPoolManager", "ObjectPoolManager - no template for {}", info.objectName);
      continue;
    }
    auto pool = MakePool(*tpl);
    pools_.emplace(info.objectName, pool);
    // Return deactivates the fresh copy and stores it, so the first Get need not create one.
    if (GameObject* g = Create(pool)) pool->Return(*g);
  }
  // Set before the event, so that listeners already see the manager as ready.
  IsReady = true;
  OnInitComplete.Raise();
}

void ObjectPoolManager::SetPool(const std::string& name, const GameObject& prefab) {
  auto pool = MakePool(prefab);
  if (auto it = pools_.find(name); it != pools_.end()) {
    // Clear destroys only waiting instances. Lent ones live on until Release finds their pool
    // expired and destroys them.
    it->second->Clear();
    it->second = pool;
  } else {
    pools_.emplace(name, pool);
  }
  if (GameObject* g = Create(pool)) pool->Return(*g);
}

GameObject* ObjectPoolManager::Get(std::string_view name) {
  auto it = pools_.find(std::string(name));
  if (it == pools_.end()) {
    engine::log::Error("ObjectPoolManager", "ObjectPoolManager - no pool for {}", name);
    return nullptr;
  }
  // TakeInactive leaves the instance inactive, so both a reused and a new one are activated below.
  GameObject* g = it->second->TakeInactive();
  if (!g) g = Create(it->second);
  if (g) g->SetActive(true);
  return g;
}

int ObjectPoolManager::CountWaiting(std::string_view name) const {
  auto it = pools_.find(std::string(name));
  return it == pools_.end() ? 0 : it->second->CountInactive();
}

// A missing key keeps the path already held. A value that is not a string makes the result false,
// but the remaining names are still read.
bool MyObjectPool::Read(const nlohmann::json& data) {
  bool ok = true;
  for (size_t i = 0; i < kTemplateNames.size(); ++i) {
    auto it = data.find(std::string(kTemplateNames[i]));
    if (it == data.end()) continue;
    if (!it->is_string()) {
      engine::log::Error("Resources", "MyObjectPool: '{}' must be a prefab path", kTemplateNames[i]);
      ok = false;
      continue;
    }
    prefabPaths[i] = it->get<std::string>();
  }
  return ok;
}

// Unset paths are skipped silently; an empty load function counts as a failed load for each path
// that is set.
std::vector<ObjectInfo> MyObjectPool::MakeObjectInfos(
    const std::function<GameObject*(std::string_view path)>& load) const {
  std::vector<ObjectInfo> out;
  for (size_t i = 0; i < kTemplateNames.size(); ++i) {
    if (prefabPaths[i].empty()) continue;
    GameObject* tpl = load ? load(prefabPaths[i]) : nullptr;
    if (!tpl) {
      engine::log::Error("Resources", "MyObjectPool: no prefab '{}' for {}", prefabPaths[i], kTemplateNames[i]);
      continue;
    }
    out.push_back({std::string(kTemplateNames[i]), tpl});
  }
  return out;
}

}  // namespace game

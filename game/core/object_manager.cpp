// The run-long pool facility keyed by template name.
#include "game/core/object_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/yield_instruction_cache.h"

namespace game {

using engine::GameObject;
using engine::Ref;

// Lends out instances by template name and takes them back. ObjectManager::Awake builds an
// ObjectPool child per target; GetObject and PushObject find that pool by name and call Pop or
// Push. In each pool, waiting_ is a queue of objects ready to hand out, while made_ remembers the
// instances created here, lent or not, so that HideAll can recall them. The delayed calls run as
// coroutines on the manager and end in the same PushObject.
GameObject* ObjectPool::Create() {
  const GameObject* tpl = prefab.Get();
  if (!tpl) return nullptr;
  GameObject* g = GameObject::Instantiate(*tpl, &transform());
  g->SetActive(false);
  made_.emplace_back(g);
  return g;
}

// A template that is gone makes Create return null, so fewer than count instances may be added.
void ObjectPool::Fill(int count) {
  for (int i = 0; i < count; ++i)
    if (GameObject* g = Create()) waiting_.emplace_back(g);
}

GameObject* ObjectPool::Pop() {
  while (!waiting_.empty()) {
    GameObject* g = waiting_.front().Get();
    waiting_.pop_front();
    // An object can be destroyed while it waits, so dead entries are dropped until a live one
    // turns up.
    if (g && !g->IsDestroyQueued()) return g;
  }
  return Create();
}

void ObjectPool::Push(GameObject& obj, bool hide) {
  obj.transform().SetParent(&transform(), true);
  std::vector<engine::Component*> parts;
  obj.GetComponents(parts);
  // Recyclable is not a Component, so a cast on each component finds those that implement it.
  for (engine::Component* c : parts)
    if (auto* r = dynamic_cast<Recyclable*>(c)) r->Recycle();
  if (hide) obj.SetActive(false);
  // Queuing an object twice would let Pop give it to two takers.
  for (auto& w : waiting_)
    if (w.Id() == obj.Id()) return;  // already waiting
  waiting_.emplace_back(&obj);
}

void ObjectPool::HideAll() {
  // The queue is rebuilt from made_, so lent objects return too, in creation order: with A, B, C
  // made and B lent, it becomes A, B, C. Recycle is not called on this path.
  waiting_.clear();
  std::erase_if(made_, [](const Ref<GameObject>& r) { return !r.Get() || r->IsDestroyQueued(); });
  for (auto& r : made_) {
    r->transform().SetParent(&transform(), true);
    r->SetActive(false);
    waiting_.push_back(r);
  }
}

int ObjectPool::CountWaiting() const {
  int n = 0;
  for (auto& w : waiting_) n += w.Get() != nullptr;
  return n;
}

void ObjectManager::Awake() {
  // A second manager destroys its own object and leaves before it builds pools.
  if (ObjectManager* first = Instance(); first && first != this) {
    GameObject::Destroy(&gameObject());
    return;
  }
  Register(this);
  // Detached first, so that the mark below falls on a root object and not on a child of something
  // in the scene.
  if (transform().Parent()) transform().SetParent(nullptr, true);
  engine::Runtime::Current().Scenes().DontDestroyOnLoad(gameObject());
  if (!objectPoolTargets) {
    engine::log::Error("ObjectManager", "ObjectManager - objectPoolTargets is null");
    return;
  }
  for (const Ref<GameObject>& tpl : objectPoolTargets->prefabList) {
    if (!tpl) continue;
    GameObject* child = GameObject::Create(tpl->Name(), &transform());
    child->transform().SetLocalPosition(engine::Vec3(kPoolOffsetX, 0, 0));
    ObjectPool* pool = child->AddComponent<ObjectPool>();
    // Must be set before Fill, because Create copies this template.
    pool->prefab = tpl;
    pool->Fill(1);
    pools_.emplace_back(pool);
  }
}

// Compares the template's current name in list order, so the first of two equal names wins, and a
// pool whose template is gone is not found.
ObjectPool* ObjectManager::FindPool(std::string_view name) const {
  for (auto& p : pools_)
    if (ObjectPool* pool = p.Get(); pool && pool->prefab && pool->prefab->Name() == name) return pool;
  return nullptr;
}

GameObject* ObjectManager::GetObject(std::string_view name) {
  ObjectPool* pool = FindPool(name);
  if (!pool) {
    engine::log::Error("ObjectManager", "ObjectManager - no pool for {}", name);
    return nullptr;
  }
  return pool->Pop();
}

void ObjectManager::PushObject(std::string_view name, GameObject* obj, bool hide) {
  if (!obj) return;
  ObjectPool* pool = FindPool(name);
  if (!pool) {
    engine::log::Error("ObjectManager", "ObjectManager - no pool for {}", name);
    return;
  }
  pool->Push(*obj, hide);
}

// The name is an owned string and the object a Ref because both must outlast the wait; an object
// destroyed meanwhile is skipped.
engine::Routine ObjectManager::PushLaterIE(std::string name, Ref<GameObject> obj, float delay) {
  co_await YieldInstructionCache::WaitForSeconds(delay);
  if (GameObject* g = obj.Get()) PushObject(name, g, true);
}

// The type of the third argument picks the overload: true hides at once, 2.0f waits two seconds.
void ObjectManager::PushObject(std::string_view name, GameObject* obj, float delay) {
  if (!obj) return;
  StartCoroutine(PushLaterIE(std::string(name), obj, delay));
}

// With delay 1 and duration 3 the object appears after one second and goes back after four. A
// delay of zero or less shows it without the first wait. The Ref is resolved again after each
// wait, since the object may have been destroyed.
engine::Routine ObjectManager::ActivateIE(std::string name, Ref<GameObject> obj, engine::Vec3 pos, float duration,
                                          Ref<engine::Transform> parent, float delay) {
  if (delay > 0) co_await YieldInstructionCache::WaitForSeconds(delay);
  GameObject* g = obj.Get();
  if (!g) co_return;
  g->transform().SetParent(parent.Get(), true);
  g->transform().SetPosition(pos);
  g->SetActive(true);
  co_await YieldInstructionCache::WaitForSeconds(duration);
  if (GameObject* back = obj.Get()) PushObject(name, back, true);
}

// The object leaves the queue now, even with a delay, so nobody else can take it before it is
// shown.
GameObject* ObjectManager::ActivateObject(std::string_view name, const engine::Vec3& pos, float duration,
                                          engine::Transform* parent, float delay) {
  GameObject* g = GetObject(name);
  if (g) StartCoroutine(ActivateIE(std::string(name), g, pos, duration, parent, delay));
  return g;
}

void ObjectManager::HideAll() {
  for (auto& p : pools_)
    if (ObjectPool* pool = p.Get()) pool->HideAll();
}

}  // namespace game

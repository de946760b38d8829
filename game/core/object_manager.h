// A pool facility that lives for the whole run: one ObjectPool child per
// template of its target list, each parked far off at (−1000, 0, 0) and
// filled with one waiting instance. Objects are taken by template name; the
// oldest waiting one comes first.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "game/core/singletons.h"

namespace game {

// Components that want to hear when their object goes back to an
// ObjectManager pool ("Recycle") implement this as well.
class Recyclable {
 public:
  virtual ~Recyclable() = default;
  virtual void Recycle() = 0;
};

// The templates an ObjectManager pools, keyed by their names.
struct ObjectPoolTargets {
  std::vector<engine::Ref<engine::GameObject>> prefabList;
};

// One template's waiting instances, a child of the ObjectManager.
class ObjectPool : public engine::ComponentT<ObjectPool> {
 public:
  engine::Ref<engine::GameObject> prefab;

  // Makes `count` waiting (inactive) instances.
  void Fill(int count);
  // The oldest waiting instance, or a new inactive one when none waits.
  engine::GameObject* Pop();
  // Parents the object here, tells it "Recycle", hides it when asked.
  void Push(engine::GameObject& obj, bool hide);
  // Brings every instance this pool made back, hidden.
  void HideAll();
  int CountWaiting() const;

  void RemapRefs(const engine::RefRemap& m) override {
    Component::RemapRefs(m);
    m.Apply(prefab);
    for (auto& r : waiting_) m.Apply(r);
    for (auto& r : made_) m.Apply(r);
  }

 private:
  engine::GameObject* Create();

  std::deque<engine::Ref<engine::GameObject>> waiting_;
  std::vector<engine::Ref<engine::GameObject>> made_;
};

class ObjectManager : public engine::ComponentT<ObjectManager, MonoSingleton<ObjectManager>> {
 public:
  static constexpr float kPoolOffsetX = -1000.0f;

  // Set before the object wakes (scene file or code).
  std::shared_ptr<const ObjectPoolTargets> objectPoolTargets;

  // Null (with an error) for a name without a pool.
  engine::GameObject* GetObject(std::string_view name);
  void PushObject(std::string_view name, engine::GameObject* obj, bool hide);
  // Pushes the object back, hidden, after `delay` seconds.
  void PushObject(std::string_view name, engine::GameObject* obj, float delay);
  // Takes an object; after `delay` shows it at `pos` under `parent`, and
  // `duration` seconds later pushes it back.
  engine::GameObject* ActivateObject(std::string_view name, const engine::Vec3& pos, float duration,
                                     engine::Transform* parent, float delay);
  void HideAll();

  ObjectPool* FindPool(std::string_view name) const;

  void RemapRefs(const engine::RefRemap& m) override {
    Component::RemapRefs(m);
    for (auto& p : pools_) m.Apply(p);
  }

 protected:
  void Awake() override;

 private:
  engine::Routine PushLaterIE(std::string name, engine::Ref<engine::GameObject> obj, float delay);
  engine::Routine ActivateIE(std::string name, engine::Ref<engine::GameObject> obj, engine::Vec3 pos, float duration,
                             engine::Ref<engine::Transform> parent, float delay);

  std::vector<engine::Ref<ObjectPool>> pools_;
};

}  // namespace game

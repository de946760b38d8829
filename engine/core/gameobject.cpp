// Creating, copying, finding and destroying GameObjects.
#include "engine/core/gameobject.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// Builds, copies, finds and destroys scene objects, leaving scene links, active state and
// destruction to the Runtime. Copying runs in two passes: CloneTree duplicates the whole tree
// detached and fills an old-to-new Id map, then InstantiateDetached remaps the references. Only
// after that do the Instantiate overloads link the copy into a scene or under a parent. Lookups
// either walk the loaded scenes depth first, skipping inactive branches, or read the Runtime's tag
// lists.
GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
  Runtime& rt = Runtime::Current();
  return rt.NewObject(std::move(name), rt.Scenes().ActiveScene(), nullptr);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Runtime& rt = Runtime::Current();
  if (!parent) return Create(std::move(name));
  return rt.NewObject(std::move(name), nullptr, parent);
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
  return Runtime::Current().NewObject(std::move(name), &scene, nullptr);
}

namespace {

GameObject* CloneTree(Runtime& rt, const GameObject& src, RefRemap& map, std::vector<GameObject*>& made) {
  GameObject* go = rt.NewObject(src.Name(), nullptr, nullptr);
  made.push_back(go);
  go->SetTag(src.Tag());
  go->SetLayer(src.Layer());
  if (!src.ActiveSelf()) go->SetActive(false);
  Transform& t = go->transform();
  t.SetLocalPosition(src.transform().LocalPosition());
  t.SetLocalRotation(src.transform().LocalRotation());
  t.SetLocalScale(src.transform().LocalScale());
  // Object, transform and components each have their own Id, so all three kinds are entered for a
  // Ref to any of them to be redirected.
  map.Add(src.Id(), go->Id());
  map.Add(src.transform().Id(), t.Id());
  for (auto& c : src.Components()) {
    if (c->IsDestroyed()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    map.Add(c->Id(), copy->Id());
    go->AttachComponent(std::move(copy));  // detached: no lifecycle yet
  }
  for (Transform* child : src.transform().Children()) {
    GameObject* cc = CloneTree(rt, child->gameObject(), map, made);
    rt.Reparent(*cc, &t);
  }
  return go;
}

GameObject* InstantiateDetached(const GameObject& original) {
  Runtime& rt = Runtime::Current();
  RefRemap map;
  std::vector<GameObject*> made;
  GameObject* copy = CloneTree(rt, original, map, made);
  copy->SetName(original.Name() + "(Clone)");
  // Waits until the whole tree exists, since a component may refer to a sibling or child cloned
  // after it. Ids absent from the map come back unchanged, so references leaving the tree still
  // point at the originals.
  for (GameObject* g : made)
    for (auto& c : g->Components()) c->RemapRefs(map);
  return copy;
}

}  // namespace

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  Runtime& rt = Runtime::Current();
  GameObject* copy = InstantiateDetached(original);
  Transform& t = copy->transform();
  if (worldPositionStays) {
    // The copy has no parent yet, so the original's world pose can be written as local values;
    // SetParent is then told to keep it.
    t.SetLocalPosition(original.transform().Position());
    t.SetLocalRotation(original.transform().Rotation());
    t.SetLocalScale(original.transform().LossyScale());
  }
  if (parent) {
    t.SetParent(parent, worldPositionStays);
  } else {
    rt.Reparent(*copy, nullptr);
    rt.RefreshActive(*copy);
  }
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                    Transform* parent) {
  Runtime& rt = Runtime::Current();
  GameObject* copy = InstantiateDetached(original);
  // Linked and placed before any Awake, as a spawned object expects.
  rt.Reparent(*copy, parent);
  // Set after linking because these are world values, which depend on the parent; the local scale
  // stays as copied.
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  rt.RefreshActive(*copy);
  return copy;
}

void GameObject::Destroy(GameObject* obj) {
  if (obj) Runtime::Current().QueueDestroy(*obj);
}
void GameObject::Destroy(Component* c) {
  if (c) Runtime::Current().QueueDestroy(*c);
}
void GameObject::DestroyImmediate(GameObject* obj) {
  if (obj) Runtime::Current().DestroyNow(*obj);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Runtime::Current().RefreshActive(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Set before ComponentAdded, as gameObject() dereferences this pointer without a check.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Runtime::Current().ComponentAdded(*raw);
  return raw;
}

namespace {
template <class F>
GameObject* Search(GameObject& g, F& match) {
  // An inactive object ends the descent, so its children are not visited either.
  if (!g.ActiveInHierarchy()) return nullptr;
  if (match(g)) return &g;
  for (Transform* c : g.transform().Children())
    if (GameObject* r = Search(c->gameObject(), match)) return r;
  return nullptr;
}
template <class F>
GameObject* SearchLoaded(F match) {
  for (Scene* s : Runtime::Current().Scenes().LoadedScenes())
    for (GameObject* r : s->RootObjects())
      if (GameObject* g = Search(*r, match)) return g;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  if (name.find('/') != std::string_view::npos) {
    size_t slash = name.find('/');
    std::string_view rootName = name.substr(0, slash);
    // For "Shop/Door/Handle" this looks for an active root called "Shop" and the rest,
    // "Door/Handle", goes to Transform::Find; only the first such root is tried.
    GameObject* root = SearchLoaded([&](GameObject& g) { return !g.transform().Parent() && g.Name() == rootName; });
    if (!root) return nullptr;
    Transform* t = root->transform().Find(name.substr(slash + 1));
    return t && t->gameObject().ActiveInHierarchy() ? &t->gameObject() : nullptr;
  }
  return SearchLoaded([&](GameObject& g) { return g.Name() == name; });
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // Kept because Retag needs both the old and the new tag, and tag_ is about to be overwritten.
  std::string from = std::move(tag_);
  tag_ = std::move(tag);
  Runtime::Current().Retag(*this, from, tag_);
}

namespace {
constexpr std::string_view kUntagged = "Untagged";

// Live: active, in a loaded scene (or the persistent one).
bool Live(const GameObject& g) {
  const Scene* s = g.GetScene();
  return g.ActiveInHierarchy() && s && (s->IsLoaded() || s->IsPersistent());
}
}  // namespace

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // "Untagged" is answered by walking the scenes, not from a tag list.
  if (tag == kUntagged) return SearchLoaded([&](GameObject& g) { return g.Tag() == tag; });
  if (const auto* list = Runtime::Current().Tagged(tag))
    for (GameObject* g : *list)
      if (Live(*g)) return g;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  if (tag == kUntagged) {
    SearchLoaded([&](GameObject& g) {
      if (g.Tag() == tag) out.push_back(&g);
      // Never reporting a match keeps the search going through all active objects, so the list
      // fills parent before child.
      return false;
    });
  } else if (const auto* list = Runtime::Current().Tagged(tag)) {
    for (GameObject* g : *list)
      if (Live(*g)) out.push_back(g);
  }
  return out;
}

}  // namespace engine

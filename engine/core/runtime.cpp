// The frame loop, object ownership and the lifecycle state machine.
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Owns the game objects, runs the frame and takes components through Awake, OnEnable, Start,
// OnDisable and OnDestroy. RefreshActive settles the active flags of a subtree, and
// RefreshComponent turns them into callbacks. The first enabling gives a component a slot in
// behaviours_, and the per-phase lists in running_ hold those slot numbers for Step to walk.
// Callbacks may create or destroy objects, so the code keeps Refs across them and works through
// queues in batches.
Runtime* g_current = nullptr;
}

Runtime::Runtime() : scenes_(new SceneManager()), previous_(g_current) {
  g_current = this;
  scenes_->CreateScene("Untitled");
}

// Objects go while routines, services and scenes still exist, since their callbacks may use them
// and DestroyNow edits the scene's root list. This runtime is made current first, so that
// Current() answers with it during the teardown.
Runtime::~Runtime() {
  g_current = this;
  DestroyAll();
  routines_.StopEverything();
  // Services go in the reverse order of their making.
  // A service going reads as missing to whatever its own end still asks.
  for (size_t i = serviceOrder_.size(); i-- > 0;) {
    std::unique_ptr<Service> gone = std::move(services_[serviceOrder_[i]]);
    gone.reset();
  }
  scenes_.reset();
  g_current = previous_;
}

Runtime& Runtime::Current() { return *g_current; }

size_t Runtime::NextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

void Runtime::AddService(size_t slot, std::unique_ptr<Service> service) {
  // Slot numbers come from one process-wide counter, so they may arrive with gaps: adding slot 3
  // to an empty table makes four entries, the first three null.
  if (slot >= services_.size()) services_.resize(slot + 1);
  services_[slot] = std::move(service);
  serviceOrder_.push_back(slot);
}
bool Runtime::HasCurrent() { return g_current != nullptr; }

size_t Runtime::ComponentCount() const {
  size_t n = 0;
  for (auto& o : objects_) n += o->Components().size();
  return n;
}

void Runtime::AddSystem(System* s) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  // Equal orders keep the order of adding: with 0, 10 and 20 present, a second 10 goes between 10
  // and 20.
  auto it = std::upper_bound(systems_.begin(), systems_.end(), s,
                             [](System* a, System* b) { return a->Order() < b->Order(); });
  systems_.insert(it, s);
}

void Runtime::RemoveSystem(System* s) { std::erase(systems_, s); }

// ---------------------------------------------------------------- objects

namespace {
constexpr std::string_view kUntaggedName = "Untagged";
}  // namespace

const std::vector<GameObject*>* Runtime::Tagged(std::string_view tag) const {
  auto it = tagged_.find(tag);
  // An unknown tag and one whose last object has gone both give null, so a non-null list has at
  // least one entry.
  return it == tagged_.end() || it->second.empty() ? nullptr : &it->second;
}

void Runtime::Retag(GameObject& obj, const std::string& from, const std::string& to) {
  // Untagged objects are not indexed, so moving from or to that name touches only one list.
  if (from != kUntaggedName)
    if (auto it = tagged_.find(from); it != tagged_.end()) std::erase(it->second, &obj);
  if (to != kUntaggedName) {
    auto it = tagged_.find(to);
    if (it == tagged_.end()) it = tagged_.emplace(to, std::vector<GameObject*>{}).first;
    it->second.push_back(&obj);
  }
}

GameObject* Runtime::NewObject(std::string name, Scene* scene, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  // The object's index in objects_, which DestroyNow uses to remove it without a search and must
  // keep up to date.
  go->runtimeSlot_ = objects_.size();
  objects_.push_back(std::move(owned));
  // A parent takes precedence over the scene argument. The links must be in place before
  // RefreshActive, which reads the parent's state or the scene's.
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->scene_ = parent->gameObject().scene_;
  } else if (scene) {
    go->scene_ = scene;
    scene->roots_.push_back(go);
  }
  RefreshActive(*go);
  return go;
}

void Runtime::MoveToScene(GameObject& root, Scene* scene) {
  // Only roots move between scenes; the call does nothing for a child.
  if (root.transform_.parent_) return;
  if (root.scene_) std::erase(root.scene_->roots_, &root);
  SetSceneOfSubtree(root, scene);
  if (scene) scene->roots_.push_back(&root);
  RefreshActive(root);
}

void Runtime::Reparent(GameObject& obj, Transform* parent) {
  Transform& t = obj.transform_;
  if (t.parent_) {
    std::erase(t.parent_->children_, &t);
  } else if (obj.scene_) {
    std::erase(obj.scene_->roots_, &obj);
  }
  t.parent_ = parent;
  Scene* scene;
  if (parent) {
    parent->children_.push_back(&t);
    scene = parent->gameObject().scene_;
  } else {
    // An object that becomes a root stays in its own scene; the active scene serves only when it
    // has none.
    scene = obj.scene_ ? obj.scene_ : scenes_->ActiveScene();
    if (scene) scene->roots_.push_back(&obj);
  }
  if (obj.scene_ != scene) SetSceneOfSubtree(obj, scene);
  t.dirty_ = false;
  t.MarkDirty();
}

void Runtime::SetSceneOfSubtree(GameObject& obj, Scene* scene) {
  obj.scene_ = scene;
  for (Transform* c : obj.transform_.children_) SetSceneOfSubtree(c->gameObject(), scene);
}

int Runtime::RootSiblingIndex(const GameObject& obj) const {
  if (!obj.scene_) return 0;
  auto& roots = obj.scene_->roots_;
  // An object that is not among the roots gives the number of roots.
  auto it = std::find(roots.begin(), roots.end(), &obj);
  return static_cast<int>(it - roots.begin());
}

void Runtime::SetRootSiblingIndex(GameObject& obj, int index) {
  if (!obj.scene_) return;
  auto& roots = obj.scene_->roots_;
  // Taken out before clamping, so the index counts among the other roots: in A, B, C, moving A to
  // 5 clamps to 2 and gives B, C, A.
  std::erase(roots, &obj);
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, &obj);
}

// ---------------------------------------------------------------- lifecycle

void Runtime::RefreshActive(GameObject& obj) {
  // Lifecycle calls below may come back here, so each nesting depth has its
  // own buffer; kept between calls so that pooling allocates nothing.
  if (refreshDepth_ >= refreshBuffers_.size()) refreshBuffers_.emplace_back();
  std::vector<Ref<GameObject>>& changed = refreshBuffers_[refreshDepth_];
  changed.clear();
  // Raises the depth for as long as the callbacks run and lowers it on every way out, so a nested
  // call picks another buffer.
  struct Depth {
    size_t& d;
    explicit Depth(size_t& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } depth(refreshDepth_);
  // Pre-order walk; a subtree whose state did not change is skipped, except
  // at the start (the caller may have changed something below).
  struct Walker {
    std::vector<Ref<GameObject>>& changed;
    void Walk(GameObject& g, bool parentActive, bool force) {
      // All flags of the subtree are settled in this walk before the first callback runs, so an
      // Awake already finds its children's new state.
      bool now = g.activeSelf_ && parentActive && !g.destroying_;
      if (now == g.activeInHierarchy_ && !force) return;
      if (now != g.activeInHierarchy_) {
        g.activeInHierarchy_ = now;
        changed.push_back(Ref<GameObject>(g));
      }
      for (Transform* c : g.transform_.children_) Walk(c->gameObject(), now, false);
    }
  } walker{changed};
  const Transform* p = obj.transform_.parent_;
  // A root without a scene, or in a scene that is not activated, counts as having an inactive
  // parent.
  bool parentActive = p ? p->gameObject().activeInHierarchy_ : (obj.scene_ && obj.scene_->activated_);
  walker.Walk(obj, parentActive, true);

  for (auto& ref : changed) {
    GameObject* g = ref.Get();
    if (!g) continue;
    // The size is read again each time, because a callback may add components. One that
    // ComponentAdded has already handled comes through here again without effect.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      // Goes by the flags as they are now, not by the recorded change, so an object that an
      // earlier callback switched back gets no stale call.
      RefreshComponent(*c);
      if (!ref) break;  // destroyed by a callback
    }
  }
}

// Compares the wanted state with enabledCalled_ and calls only what is due, so repeated calls are
// harmless. Each flag is set before its callback, which keeps a call that comes back here from
// running the same callback twice.
void Runtime::RefreshComponent(Component& c) {
  if (c.destroyed_ || !c.gameObject_) return;
  Ref<Component> ref(c);
  GameObject& go = *c.gameObject_;
  // Awake needs only an active object, not an enabled component, and runs once.
  if (go.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!ref || c.destroyed_) return;
  }
  // Worked out after Awake, which may have changed any of these flags.
  bool want = go.activeInHierarchy_ && c.enabled_ && !c.destroyed_;
  if (want && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    // The slot is kept through later disabling; ForEachBehaviour passes over the component by its
    // flags instead.
    if (c.updateSlot_ < 0) {
      c.updateSlot_ = static_cast<int>(behaviours_.size());
      behaviours_.push_back(&c);
      for (auto& list : running_) list.push_back(static_cast<uint32_t>(c.updateSlot_));
    }
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStart_.push_back(ref);
    }
    c.OnEnable();
  } else if (!want && c.enabledCalled_) {
    c.enabledCalled_ = false;
    routines_.StopAll(c.Id());
    c.OnDisable();
  }
}

void Runtime::ComponentAdded(Component& c) { RefreshComponent(c); }

void Runtime::RunPendingStarts() {
  // A Start may enable further components. They land in the emptied queue and are started in the
  // next round, before this returns.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even when Start is skipped, so a component disabled before its Start is queued
      // again at the next enabling.
      c->startQueued_ = false;
      if (c->started_ || !c->enabledCalled_ || c->destroyed_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

template <class F>
void Runtime::ForEachBehaviour(BehaviourPhase phase, F&& f) {
  std::vector<uint32_t>& list = Running(phase);
  static constexpr uint8_t kIdleBit[kBehaviourPhaseCount] = {Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                                             Component::kIdleLateUpdate};
  const uint8_t idleBit = kIdleBit[static_cast<size_t>(phase)];
  // Behaviours added by the calls are appended after `n` and wait for the
  // next pass; the ones found idle or gone are dropped as the pass goes.
  const size_t n = list.size();
  // Compacts in place, reading at r and writing at w: slots 4, 7, 9 with 7 idle become 4, 9, and
  // the erase below closes the gap before anything appended.
  size_t w = 0;
  for (size_t r = 0; r < n; ++r) {
    const uint32_t slot = list[r];
    Component* c = behaviours_[slot];
    if (!c) continue;
    // Disabled components and those still waiting for Start stay in the list without being called.
    if (c->enabledCalled_ && c->started_) {
      f(*c);
      // The call may have destroyed the component, so the slot is compared before its memory is
      // read. A destroyed one stays listed until the next pass finds null there.
      if (behaviours_[slot] == c && (c->idlePhases_ & idleBit)) continue;
    }
    list[w++] = slot;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(w), list.begin() + static_cast<std::ptrdiff_t>(n));
}

// ---------------------------------------------------------------- the frame

void Runtime::Step(double seconds) {
  Runtime* outer = g_current;
  g_current = this;
  if (seconds < 0) seconds = 0;
  time_.inFrame = true;
  time_.unscaledDeltaTime = static_cast<float>(seconds);
  time_.unscaledTime += seconds;
  // The cap comes before the scale: with a maximum of 0.25 and a scale of 0.5, a one-second frame
  // advances game time by 0.125 and unscaled time by 1.
  float dt = static_cast<float>(std::min<double>(seconds, time_.maximumDeltaTime)) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;

  RunPendingStarts();
  time_.fixedAccumulator += dt;
  const double fixed = time_.fixedDeltaTime;
  // Time left over is carried on: steps of 0.02 and a dt of 0.05 give two steps and leave 0.01.
  // The small tolerance lets a step run when rounding leaves the sum a hair short, and a step
  // length of 0 must not enter the loop.
  while (fixed > 0 && time_.fixedAccumulator + 1e-9 >= fixed) {
    time_.fixedAccumulator -= fixed;
    time_.inFixedStep = true;
    time_.fixedTime += fixed;
    ForEachBehaviour(BehaviourPhase::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(static_cast<float>(fixed));
    ++time_.fixedStepCount;
    routines_.Run(RoutinePhase::AfterFixedStep);
    time_.inFixedStep = false;
    // Components enabled during this step get their Start before the next step or Update. Those
    // enabled from Update on wait for the next frame.
    RunPendingStarts();
  }

  ForEachBehaviour(BehaviourPhase::Update, [](Component& c) { c.Update(); });
  routines_.Run(RoutinePhase::AfterUpdate);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(dt, static_cast<float>(seconds));
  ForEachBehaviour(BehaviourPhase::LateUpdate, [](Component& c) { c.LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate(dt);
  routines_.Run(RoutinePhase::EndOfFrame);
  scenes_->EndFrame();
  // Queued objects stay valid through all phases of the frame and go only here.
  CollectDestroyed();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  // Compacting waits for more than 64 dead slots that also exceed a quarter of the table: 100 of
  // 300 qualify, 100 of 500 do not. It renumbers slots, so it must not run during a pass over the
  // phase lists.
  if (deadBehaviours_ > 64 && deadBehaviours_ * 4 > behaviours_.size()) CompactBehaviours();
  ++time_.frameCount;
  time_.inFrame = false;
  g_current = outer;
}

void Runtime::CompactBehaviours() {
  // Old slot → new slot (kGone for the dead); the order stays the same, so
  // the phase lists stay in creation order.
  constexpr uint32_t kGone = UINT32_MAX;
  // For A, null, B the map reads 0, kGone, 1, and B's updateSlot_ goes from 2 to 1.
  std::vector<uint32_t> moved(behaviours_.size(), kGone);
  size_t w = 0;
  for (size_t r = 0; r < behaviours_.size(); ++r) {
    if (!behaviours_[r]) continue;
    moved[r] = static_cast<uint32_t>(w);
    behaviours_[w] = behaviours_[r];
    behaviours_[w]->updateSlot_ = static_cast<int>(w);
    ++w;
  }
  behaviours_.resize(w);
  for (auto& list : running_) {
    size_t k = 0;
    for (uint32_t slot : list)
      if (moved[slot] != kGone) list[k++] = moved[slot];
    list.resize(k);
  }
  deadBehaviours_ = 0;
}

// ---------------------------------------------------------------- destruction

void Runtime::QueueDestroy(GameObject& obj) {
  if (obj.destroyQueued_ || obj.destroying_) return;
  obj.destroyQueued_ = true;
  destroyQueue_.push_back(Ref<GameObject>(obj));
}

void Runtime::QueueDestroy(Component& c) {
  if (c.destroyQueued_ || c.destroyed_) return;
  c.destroyQueued_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(c));
}

void Runtime::CollectDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> comps;
    // Swapped out because OnDisable and OnDestroy may queue more; the outer loop goes on until
    // both queues are empty.
    comps.swap(componentDestroyQueue_);
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyNow(*c);
    std::vector<Ref<GameObject>> objs;
    objs.swap(destroyQueue_);
    for (auto& r : objs)
      if (GameObject* g = r.Get()) DestroyNow(*g);
  }
}

void Runtime::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  Ref<Component> ref(c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    routines_.StopAll(c.Id());
    c.OnDisable();
    if (!ref) return;
  }
  // Set before OnDestroy, so that a nested call for the same component returns at once.
  c.destroyed_ = true;
  if (c.awoken_) c.OnDestroy();
  if (!ref) return;
  // Stops routines that OnDisable or OnDestroy may have started.
  routines_.StopAll(c.Id());
  if (c.updateSlot_ >= 0) {
    // Emptied rather than erased, since the phase lists refer to the other components by index.
    behaviours_[static_cast<size_t>(c.updateSlot_)] = nullptr;
    ++deadBehaviours_;
  }
  GameObject* go = c.gameObject_;
  auto& v = go->components_;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i].get() == &c) {
      // Frees the component, so nothing may touch c after this.
      v.erase(v.begin() + static_cast<long>(i));
      break;
    }
  }
}

void Runtime::DestroyNow(GameObject& obj) {
  if (obj.destroying_) return;
  // The subtree, parents before children.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&obj};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    order.push_back(g);
    auto& ch = g->transform_.children_;
    // Pushed in reverse so that the first child is popped first: a root with children A and B,
    // where A has A1, gives root, A, A1, B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  // The whole subtree is marked before any callback, so a nested destroy of a member does nothing
  // and RefreshActive cannot make it active again.
  for (GameObject* g : order) g->destroying_ = true;
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());

  // OnDisable for everything that was live, then OnDestroy.
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    // With the flag off, RefreshComponent calls OnDisable where OnEnable had run and never wakes a
    // component.
    g->activeInHierarchy_ = false;
    for (size_t i = 0; i < g->components_.size(); ++i) RefreshComponent(*g->components_[i]);
  }
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }

  GameObject* root = refs.front().Get();
  if (!root) return;
  // Unlinked only after the callbacks, which can therefore still reach the parent and the scene.
  Transform& t = root->transform_;
  if (t.parent_)
    std::erase(t.parent_->children_, &t);
  else if (root->scene_)
    std::erase(root->scene_->roots_, root);
  t.parent_ = nullptr;

  // Children first, so that no transform points at a freed parent.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    GameObject* g = it->Get();
    if (!g) continue;
    for (auto& c : g->components_) {
      routines_.StopAll(c->Id());
      if (c->updateSlot_ >= 0) {
        behaviours_[static_cast<size_t>(c->updateSlot_)] = nullptr;
        ++deadBehaviours_;
      }
    }
    // Takes the pointer out of the tag index before the object is freed.
    if (g->tag_ != kUntaggedName) Retag(*g, g->tag_, std::string(kUntaggedName));
    size_t slot = g->runtimeSlot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the hole: removing B from A, B, C, D leaves A, D, C, and D's
    // runtimeSlot_ becomes 1.
    if (slot + 1 != objects_.size()) {
      objects_[slot] = std::move(objects_.back());
      objects_[slot]->runtimeSlot_ = slot;
    }
    objects_.pop_back();
    // Freed only now, when objects_ is consistent again for whatever the destructors do.
    owned.reset();
  }
}

void Runtime::DestroyAll() {
  // Goes tree by tree from the root, so each gets its callbacks in the usual order. Objects
  // created by those callbacks are caught by the same loop.
  while (!objects_.empty()) {
    GameObject* g = objects_.back().get();
    Transform* root = g->transform_.Root();
    DestroyNow(root->gameObject());
  }
  behaviours_.clear();
  for (auto& list : running_) list.clear();
  pendingStart_.clear();
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
}

}  // namespace engine

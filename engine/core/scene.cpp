// Loading, activating and unloading scenes.
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

namespace {
// Turns a scene name into live objects and back. A builder registered by name, or else the file
// loader, fills a new scene that is listed but not yet activated; Activate then makes it live, and
// UnloadScene destroys its roots and drops it. LoadScene does both steps in one call, while the
// asynchronous calls only queue an operation that EndFrame carries through over frames. The
// builder table and the loader are static, so they must be set before the load that needs them.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
  static std::map<std::string, SceneBuilder, std::less<>> b;
  return b;
}
SceneBuilder& FileLoader() {
  static SceneBuilder loader;
  return loader;
}
}  // namespace

// Splits off the first name and leaves the rest to Transform::Find: "Root/Child/Leaf" looks for
// "Child/Leaf" below a root named "Root". Roots may share a name, so a miss under one goes on to
// the next.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->Name() != rootName) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void SceneManager::RegisterBuilder(const std::string& name, SceneBuilder builder) {
  Builders()[name] = std::move(builder);
}
void SceneManager::SetFileLoader(SceneBuilder loader) { FileLoader() = std::move(loader); }

SceneManager::SceneManager() {
  persistent_ = NewScene("DontDestroyOnLoad");
  persistent_->persistent_ = true;
  persistent_->activated_ = true;
  templates_ = NewScene("Templates");
  templates_->templates_ = true;
}

SceneManager::~SceneManager() = default;

// Lists the scene at once, before it is built or activated, so code that walks scenes_ has to test
// activated_.
Scene* SceneManager::NewScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->name_ = name;
  s->handle_ = nextHandle_++;
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  return raw;
}

// Only an activated ordinary scene qualifies. Choosing the scene that is already active returns
// true but raises no event.
bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->activated_ || scene->persistent_ || scene->templates_) return false;
  Scene* old = active_;
  active_ = scene;
  if (old != scene) activeSceneChanged.Raise(old, scene);
  return true;
}

// The earliest made wins when names repeat. It may still be waiting for activation, so a caller
// that needs a live scene checks that too.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name && !s->templates_) return s.get();
  return nullptr;
}

int SceneManager::SceneCount() const {
  int n = 0;
  // Templates need no test here, as that scene is never activated.
  for (auto& s : scenes_) n += s->activated_ && !s->persistent_;
  return n;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_);
  for (auto& s : scenes_)
    if (s.get() != active_ && s->activated_ && !s->persistent_) out.push_back(s.get());
  if (persistent_) out.push_back(persistent_);
  return out;
}

Scene& SceneManager::CreateScene(const std::string& name) {
  Scene* s = NewScene(name);
  s->activated_ = true;
  if (!active_) SetActiveScene(s);
  return *s;
}

bool SceneManager::Build(Scene& scene) {
  auto it = Builders().find(scene.name_);
  bool ok = false;
  if (it != Builders().end()) {
    ok = it->second(scene.name_, scene);
  } else if (FileLoader()) {
    ok = FileLoader()(scene.name_, scene);
  } else {
    log::Error("Scene", "no scene named '{}'", scene.name_);
  }
  return ok;
}

void SceneManager::Activate(Scene& scene, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Collected first because UnloadScene erases from scenes_, which would break a loop over it.
    std::vector<Scene*> others;
    for (auto& s : scenes_)
      if (s.get() != &scene && !s->persistent_ && !s->templates_ && s->activated_) others.push_back(s.get());
    for (Scene* s : others) UnloadScene(*s);
  }
  scene.activated_ = true;
  // Copied because lifecycle calls may change the root list while this runs; a root destroyed
  // meanwhile is skipped.
  std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) Runtime::Current().RefreshActive(*g);
  // Set before sceneLoaded, so its handlers already find the new scene active after a Single load.
  if (mode == LoadSceneMode::Single || !active_) SetActiveScene(&scene);
  sceneLoaded.Raise(scene, mode);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  Scene* scene = NewScene(name);
  // Built before anything is unloaded: a failed Single load returns here without having reached
  // Activate, which removes the other scenes.
  if (!Build(*scene)) {
    Remove(*scene);
    return nullptr;
  }
  Activate(*scene, mode);
  return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Load;
  op->mode_ = mode;
  op->name_ = name;
  ops_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  op->name_ = name;
  ops_.push_back(op);
  return op;
}

void SceneManager::Remove(Scene& scene) {
  // Objects of a scene that failed to build are dropped with it.
  std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) Runtime::Current().DestroyNow(*g);
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneManager::UnloadScene(Scene& scene) {
  if (scene.persistent_ || scene.templates_) return;
  if (scene.activated_) sceneUnloading.Raise(scene);
  std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) Runtime::Current().DestroyNow(*g);
  scene.activated_ = false;
  // Raised before the erase below, because handlers receive a reference to the Scene itself.
  sceneUnloaded.Raise(scene);
  bool wasActive = active_ == &scene;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  if (wasActive) {
    active_ = nullptr;
    for (auto& s : scenes_) {
      if (s->activated_ && !s->persistent_ && !s->templates_) {
        active_ = s.get();
        break;
      }
    }
    // There is always an active scene for new objects to go to.
    if (!active_) CreateScene("Untitled");
  }
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
  if (root.transform().Parent()) {
    log::Warn("Scene", "DontDestroyOnLoad only works for root objects: '{}'", root.Name());
    return;
  }
  Runtime::Current().MoveToScene(root, persistent_);
}

// With loads A and B queued, the first call builds A, the second activates A and builds B, the
// third activates B. A load held by allowSceneActivation also holds back the operations after it,
// unloads too.
void SceneManager::EndFrame() {
  // Operations run in the order they were asked for; a load waits for
  // the ones before it.
  std::vector<std::shared_ptr<AsyncOperation>> ops = ops_;
  // Walks a copy, since builders and event handlers may queue more operations; those wait for the
  // next call.
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->kind_ == AsyncOperation::Kind::Unload) {
      if (Scene* s = GetSceneByName(op->name_); s && s->activated_ && !s->persistent_) {
        UnloadScene(*s);
      } else {
        log::Warn("Scene", "cannot unload '{}': it is not loaded", op->name_);
        op->failed_ = true;
      }
      op->progress_ = 1;
      op->done_ = true;
      continue;
    }
    if (op->stage_ == AsyncOperation::Stage::Queued) {
      Scene* scene = NewScene(op->name_);
      if (!Build(*scene)) {
        Remove(*scene);
        // A failure also ends with progress 1 and done set, so a caller waiting on IsDone gets
        // through and has to ask Failed.
        op->failed_ = true;
        op->done_ = true;
        op->progress_ = 1;
        continue;
      }
      op->scene_ = scene;
      op->stage_ = AsyncOperation::Stage::Built;
      op->progress_ = 0.9f;
      break;  // activation comes in a later frame
    }
    if (op->stage_ == AsyncOperation::Stage::Built) {
      if (!op->allowSceneActivation) break;
      Activate(*op->scene_, op->mode_);
      op->stage_ = AsyncOperation::Stage::Done;
      op->progress_ = 1;
      op->done_ = true;
      continue;
    }
  }
  std::erase_if(ops_, [](const std::shared_ptr<AsyncOperation>& o) { return o->done_; });
}

}  // namespace engine

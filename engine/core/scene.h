// Scenes: named sets of root objects. Loaded by name, replacing the others or
// added to them, synchronously or over frames with held activation. One
// persistent scene keeps the objects that survive scene changes; one
// template scene holds objects that are only copied (never activated).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  // True once activated: its objects are live.
  bool IsLoaded() const { return activated_; }
  bool IsPersistent() const { return persistent_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_; }
  // The first root, or descendant by path ("Root/Child"), with that name.
  GameObject* Find(std::string_view path) const;

 private:
  friend class Runtime;
  friend class SceneManager;
  std::string name_;
  int handle_ = 0;
  bool activated_ = false;
  bool persistent_ = false;
  bool templates_ = false;
  std::vector<GameObject*> roots_;
};

// Progress of an asynchronous load or unload.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool Failed() const { return failed_; }
  // While false, a load stops at 0.9 without activating the scene.
  bool allowSceneActivation = true;
  const std::string& SceneName() const { return name_; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  enum class Stage { Queued, Built, Done };
  Kind kind_ = Kind::Load;
  Stage stage_ = Stage::Queued;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::string name_;
  Scene* scene_ = nullptr;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

// Fills an empty, not yet activated scene; false when the scene is unknown
// or broken (the scene is then dropped).
using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

class SceneManager {
 public:
  // Scenes built in code, by name.
  static void RegisterBuilder(const std::string& name, SceneBuilder builder);
  // Scenes from files; asked for every name without a registered builder.
  static void SetFileLoader(SceneBuilder loader);

  Scene* ActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  int SceneCount() const;  // loaded (activated) scenes, the persistent one excluded
  // Activated scenes, the active one first, the persistent one last.
  std::vector<Scene*> LoadedScenes() const;
  Scene& Persistent() { return *persistent_; }
  // Objects here are never live; templates for Instantiate and pools.
  Scene& Templates() { return *templates_; }
  // An empty scene, activated, added to the loaded ones.
  Scene& CreateScene(const std::string& name);

  // Loads now. Returns the scene, or null when it could not be built.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Builds in the next frame (progress 0.9) and activates when allowed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  void UnloadScene(Scene& scene);
  void DontDestroyOnLoad(GameObject& root);

  Event<Scene&, LoadSceneMode> sceneLoaded;
  // Raised while the scene's objects are still alive (save what they hold
  // here); sceneUnloaded follows once they are gone.
  Event<Scene&> sceneUnloading;
  Event<Scene&> sceneUnloaded;
  Event<Scene*, Scene*> activeSceneChanged;

  // Called by the Runtime at the end of every frame.
  void EndFrame();

 // The Runtime makes the one SceneManager.
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

 private:
  friend class Runtime;
  Scene* NewScene(const std::string& name);
  bool Build(Scene& scene);
  void Activate(Scene& scene, LoadSceneMode mode);
  void Remove(Scene& scene);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* templates_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace engine

// Bootstrap(): the registry entries of every module, the scene file loader
// and the navigation build that follows each scene load.
#include "engine/bootstrap/bootstrap.h"

#include <vector>

#include "engine/anim/anim_components.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navmesh.h"
#include "engine/scene/scene_files.h"
#include "engine/ui/register_ui.h"
#include "engine/video/register_video.h"

namespace engine {

namespace {

template <class T>
bool HoldsEnabled(const Scene& scene) {
  std::vector<T*> found;
  for (GameObject* root : scene.RootObjects()) {
    found.clear();
    root->GetComponentsInChildren(found);
    for (T* c : found)
      if (c->IsActiveAndEnabled()) return true;
  }
  return false;
}

// Lives in each Runtime that loads scenes; its subscription ends with it.
class SceneNavBuilder final : public Service {
 public:
  SceneNavBuilder()
      : loaded_(Runtime::Current().Scenes().sceneLoaded,
                [](Scene& scene, LoadSceneMode mode) { OnSceneLoaded(scene, mode); }) {}

 private:
  static void OnSceneLoaded(Scene& scene, LoadSceneMode mode) {
    // Menus and maps loaded on top of a store bring no floor: the store's
    // agents keep walking undisturbed.
    if (!HoldsEnabled<NavSurface>(scene) && !HoldsEnabled<NavObstacle>(scene)) return;
    NavMesh& nav = NavMesh::Get();
    if (nav.Build()) {
      log::Info("Bootstrap", "navigation mesh of '{}' built ({} tiles{})", scene.Name(), nav.TileCount(),
                mode == LoadSceneMode::Additive ? ", additive" : "");
    } else {
      log::Warn("Bootstrap", "scene '{}' has navigation components but no walkable floor came out", scene.Name());
    }
  }

  Subscription<Scene&, LoadSceneMode> loaded_;
};

}  // namespace

void HookSceneLoads() {
  if (Runtime::HasCurrent()) Runtime::Current().Get<SceneNavBuilder>();
}

void Bootstrap() {
  RegisterPhysicsComponents();
  RegisterNavComponents();
  RegisterAudioComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterVideoComponents();
  RegisterAnimComponents();
  RegisterTestRoomComponents();
  // The scene files' own loader, hooking each Runtime on its first load so
  // that one made after start-up builds its navigation too.
  SceneManager::SetFileLoader([](const std::string& name, Scene& scene) {
    HookSceneLoads();
    return SceneFiles::LoadScene(name, scene);
  });
  HookSceneLoads();
}

}  // namespace engine

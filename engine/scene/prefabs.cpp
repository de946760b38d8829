// The per-Runtime cache of prefab templates.
#include "engine/scene/prefabs.h"

#include <unordered_map>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/tree_loader.h"

namespace engine {

namespace {

// Keeps one built template tree per prefab path for the current Runtime. Load looks the path up
// here and, on a miss, has TreeLoader read the file and build it into the Templates scene. Clear
// destroys the trees and empties the table. Save goes through SceneWriter and leaves the cache
// alone, so a template that is already loaded does not change when its file is saved.
class PrefabCache : public Service {
 public:
  std::unordered_map<std::string, Ref<GameObject>> templates;
};

std::string Key(const std::string& path) {
  // "prefabs/Customer.json" and "prefabs/Customer" share one entry; a bare ".json" is left as it
  // is.
  if (path.size() > 5 && path.ends_with(".json")) return path.substr(0, path.size() - 5);
  return path;
}

}  // namespace

GameObject* Prefabs::Load(const std::string& path) {
  PrefabCache& cache = Runtime::Current().Get<PrefabCache>();
  std::string key = Key(path);
  if (auto it = cache.templates.find(key); it != cache.templates.end()) {
    if (GameObject* g = it->second.Get()) return g;
    // The template was destroyed behind the cache's back, so the entry goes and the file is built
    // again below.
    cache.templates.erase(it);
  }
  Json doc;
  std::string file, error;
  if (!TreeLoader::ReadAsset(key, doc, file, error)) {
    log::Error("Scene", "{}", error);
    return nullptr;
  }
  GameObject* root = TreeLoader::LoadPrefab(doc, file, Runtime::Current().Scenes().Templates(), error);
  if (!root) {
    log::Error("Scene", "{}", error);
    return nullptr;
  }
  // Stored after a successful build, so a prefab that failed is tried again on the next call.
  cache.templates[key] = Ref<GameObject>(root);
  return root;
}

void Prefabs::Clear() {
  PrefabCache* cache = Runtime::Current().Find<PrefabCache>();
  if (!cache) return;
  for (auto& [key, ref] : cache->templates)
    if (GameObject* g = ref.Get()) GameObject::DestroyImmediate(g);
  cache->templates.clear();
}

bool Prefabs::Save(const GameObject& root, const std::filesystem::path& file, std::string* error) {
  std::string message;
  std::optional<Json> doc = SceneWriter::WritePrefab(root, message);
  bool ok = doc && SceneWriter::Save(*doc, file, message);
  if (!ok) {
    // Messages from WritePrefab name the object but not the file, while those from
    // SceneWriter::Save already start with it.
    if (!doc) message = file.string() + ": " + message;
    log::Error("Scene", "{}", message);
    if (error) *error = message;
  }
  return ok;
}

}  // namespace engine

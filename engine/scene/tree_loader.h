// Builds object trees from parsed scene and prefab files: expands prefab
// instances with their overrides, creates the objects inactive, sets every
// field, then resolves references by path. A failure leaves nothing behind.
// Used by SceneFiles and Prefabs; see docs/scene-format.md for the format.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/codec.h"

namespace engine {

class Scene;
class GameObject;

class TreeLoader {
 public:
  // A scene file ({"objects": [...]}) into the roots of `scene`. The roots
  // keep their file's active flags but stay inactive until the scene is.
  static bool LoadScene(const Json& doc, const std::string& file, Scene& scene, std::string& error);
  // A prefab file (one object) as a root of `scene`; null on failure.
  static GameObject* LoadPrefab(const Json& doc, const std::string& file, Scene& scene, std::string& error);

  // Reads and parses a JSON asset ("scenes/Store1", "prefabs/Customer").
  // `file` gets the name to show in messages ("prefabs/Customer.json").
  static bool ReadAsset(std::string_view name, Json& out, std::string& file, std::string& error);
};

}  // namespace engine

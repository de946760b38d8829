// Writes object trees as scene and prefab files that the loader reads back:
// for the tools that generate stores, and for tests.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/codec.h"

namespace engine {

class Scene;
class GameObject;

class SceneWriter {
 public:
  // {"objects": [...]} of the scene's root objects. Fails (nothing is
  // dropped quietly) on a component type that is not registered, or a
  // reference to an object outside the scene.
  static std::optional<Json> WriteScene(const Scene& scene, std::string& error);
  // `root` as a prefab file: references inside it are relative to it.
  static std::optional<Json> WritePrefab(const GameObject& root, std::string& error);
  // Indented JSON, written to a temporary file and renamed over `file`.
  static bool Save(const Json& doc, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine

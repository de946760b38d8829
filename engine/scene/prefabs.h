// Prefab files: assets/prefabs/<name>.json → template object trees that game
// code copies with GameObject::Instantiate (pools keep them as templates).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class GameObject;

class Prefabs {
 public:
  // The template tree of a prefab ("prefabs/Customer"), built on first use
  // into the Templates scene of the current Runtime, so it never wakes;
  // later calls return the same tree. Null, with a log line naming the
  // file, the object path and the field, when the file is missing or broken.
  static GameObject* Load(const std::string& path);
  // Destroys the cached templates; the next Load reads the files again.
  static void Clear();
  // Writes `root` and its children as a prefab file the loader reads back.
  static bool Save(const GameObject& root, const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine

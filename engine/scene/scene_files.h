// Scene files: assets/scenes/<name>.json → the objects of a scene, and back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Scene;

class SceneFiles {
 public:
  // Builds assets/scenes/<name>.json into `scene`. On a missing or broken
  // file logs one line naming the file, the object path and the field,
  // leaves nothing of the file in the scene and returns false.
  static bool LoadScene(const std::string& name, Scene& scene, std::string* error = nullptr);
  // The same from text; `file` is the name shown in messages.
  static bool LoadSceneText(std::string_view text, const std::string& file, Scene& scene, std::string* error = nullptr);
  // Makes SceneManager::LoadScene/LoadSceneAsync read scene files.
  static void Install();
  // Writes the scene's objects as a scene file the loader reads back.
  static bool SaveScene(const Scene& scene, const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace engine

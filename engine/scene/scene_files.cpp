// Loading scene files by name and saving scenes.
#include "engine/scene/scene_files.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_writer.h"
#include "engine/scene/tree_loader.h"

namespace engine {

namespace {
// Joins scene names, JSON text and Scene objects to TreeLoader and SceneWriter. Loading first
// obtains a parsed document, from an asset or from text, and then has TreeLoader build it; saving
// makes the document first and then writes it. The outcomes pass through Report, which logs a
// failure, copies the message to the optional `error` and returns `ok` unchanged.
bool Report(bool ok, const std::string& message, std::string* error) {
  if (!ok) {
    log::Error("Scene", "{}", message);
    if (error) *error = message;
  }
  return ok;
}
}  // namespace

bool SceneFiles::LoadScene(const std::string& name, Scene& scene, std::string* error) {
  Json doc;
  std::string file, message;
  if (!TreeLoader::ReadAsset("scenes/" + name, doc, file, message)) return Report(false, message, error);
  // Report takes `message` by reference and runs after LoadScene has returned, so it sees the text
  // LoadScene put there.
  return Report(TreeLoader::LoadScene(doc, file, scene, message), message, error);
}

bool SceneFiles::LoadSceneText(std::string_view text, const std::string& file, Scene& scene, std::string* error) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return Report(false, file + ": not valid JSON: " + e.what(), error);
  }
  std::string message;
  return Report(TreeLoader::LoadScene(doc, file, scene, message), message, error);
}

void SceneFiles::Install() {
  // No error string is passed on, so on this route the reason for a failure is found in the log.
  SceneManager::SetFileLoader([](const std::string& name, Scene& scene) { return LoadScene(name, scene); });
}

bool SceneFiles::SaveScene(const Scene& scene, const std::filesystem::path& file, std::string* error) {
  std::string message;
  std::optional<Json> doc = SceneWriter::WriteScene(scene, message);
  // WriteScene does not know the file, so its name is added here; Save adds it itself.
  if (!doc) return Report(false, file.string() + ": " + message, error);
  return Report(SceneWriter::Save(*doc, file, message), message, error);
}

}  // namespace engine

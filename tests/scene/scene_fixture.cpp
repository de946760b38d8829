/*
 * Gives a test its own runtime, with the asset root in a temporary folder and the scene file
 * loader installed. Teardown ends the runtime before the loader and the folder go.
 */
#include "scene_fixture.h"

#include <fstream>

#include "engine/core/resources.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_files.h"

namespace scene_test {

using namespace engine;

void SceneFileTest::SetUp() {
  RuntimeTest::SetUp();
  RegisterTestComponents();
  folder_.emplace("scene");
  ASSERT_TRUE(*folder_);
  root_ = folder_->path();
  std::filesystem::create_directories(root_ / "scenes");
  std::filesystem::create_directories(root_ / "prefabs");
  Resources::SetRoot(root_);
  SceneFiles::Install();
}

void SceneFileTest::TearDown() {
  RuntimeTest::TearDown();
  SceneManager::SetFileLoader(nullptr);
  folder_.reset();
}

// Does not create folders: SetUp makes only scenes and prefabs.
void SceneFileTest::WriteAsset(const std::string& name, const std::string& text) {
  std::ofstream(root_ / name) << text;
}

}  // namespace scene_test

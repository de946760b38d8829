// A fresh Runtime with a private assets folder that tests write scene and
// prefab files into, and the small components those files use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "probe_components.h"
#include "support/runtime_fixture.h"
#include "support/temp_folder.h"

namespace scene_test {

class SceneFileTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes assets/<name> (a relative path such as "scenes/Shop.json").
  void WriteAsset(const std::string& name, const std::string& text);
  std::optional<testing_support::TempFolder> folder_;
  std::filesystem::path root_;
};

}  // namespace scene_test

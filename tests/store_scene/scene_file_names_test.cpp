// The names the shipped files write: every component type and every field
// that a scene, a prefab or a screen under assets/ names is registered under
// that name, so that no binding the files rely on goes missing when a
// component's binding moves or is edited.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/bootstrap/bootstrap.h"
#include "engine/scene/registry.h"
#include "game/boot/register_game.h"
#include "support/runtime_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// For each component type the files name: the first file naming it, and its
// field keys, each with the first file that writes it.
struct TypeUse {
  std::string file;
  std::map<std::string, std::string> fields;
};
using Uses = std::map<std::string, TypeUse>;

// Walks a file's whole tree: objects, children, prefab overrides alike.
void CollectComponents(const Json& j, const std::string& file, Uses& uses) {
  if (j.is_object()) {
    auto comps = j.find("components");
    if (comps != j.end() && comps->is_array()) {
      for (const Json& entry : *comps) {
        if (!entry.is_object()) continue;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
          if (it.key() == "enabled") continue;
          TypeUse& use = uses[it.key()];
          if (use.file.empty()) use.file = file;
          if (!it.value().is_object()) continue;
          for (auto f = it.value().begin(); f != it.value().end(); ++f) use.fields.emplace(f.key(), file);
        }
      }
    }
  }
  if (j.is_structured())
    for (const Json& child : j) CollectComponents(child, file, uses);
}

Uses ShippedUses() {
  Uses uses;
  const fs::path assets = fs::path(COASTIQUE_SOURCE_DIR) / "assets";
  for (const auto& e : fs::recursive_directory_iterator(assets)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // The render demo's scene holds the demo program's own components.
    if (e.path().filename() == "RenderTest.json") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    Json doc = Json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << e.path();
    CollectComponents(doc, fs::relative(e.path(), assets).string(), uses);
  }
  return uses;
}

class SceneFileNamesTest : public testing_support::RuntimeTest {};

TEST_F(SceneFileNamesTest, EveryComponentAndFieldTheShippedFilesNameIsRegistered) {
  engine::Bootstrap();
  game::RegisterGameComponents();
  Uses uses = ShippedUses();
  // The walk reaches the store scene, the HUD and the figures' prefabs.
  for (const char* type : {"StagePrefab", "UIManager", "Customer", "MovingCharacter"})
    EXPECT_TRUE(uses.count(type)) << type << " is not named by any shipped file";

  for (const auto& [type, use] : uses) {
    const engine::ComponentType* t = engine::Registry::FindComponent(type);
    if (!t) {
      ADD_FAILURE() << use.file << ": component '" << type << "' is not registered";
      continue;
    }
    for (const auto& [field, file] : use.fields)
      EXPECT_NE(t->FindField(field), nullptr)
          << file << ": field '" << field << "' of " << type << " is not registered";
  }
}

}  // namespace

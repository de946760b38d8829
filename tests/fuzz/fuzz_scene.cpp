// Feeds any text to the scene and prefab loader, as a scene file and as a
// prefab file, with components that bind a field of every kind (numbers,
// texts, vectors, colours, enumerations, lists, curves, structs and
// references by path). Neither may crash, and a failed load must leave no
// object of the file behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/scene/curve.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_files.h"
#include "tests/scene/probe_components.h"

namespace {

// A prefab the fuzzed files can instantiate.
constexpr const char* kCustomer = R"({"name": "Customer",
  "components": [{"Probe": {"speed": 1, "target": "Body/Head", "peer": "Body/Head:Probe", "group": [".", "Body"]}}],
  "children": [{"name": "Body", "children": [{"name": "Head", "components": [{"Probe": {"label": "head"}}]}]}]})";

std::filesystem::path gRoot;

void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);
  gRoot = std::filesystem::temp_directory_path() / ("coastique-fuzz-scene-" + std::to_string(getpid()));
  std::filesystem::create_directories(gRoot / "scenes");
  std::filesystem::create_directories(gRoot / "prefabs");
  std::ofstream(gRoot / "prefabs" / "Customer.json") << kCustomer;
  engine::Resources::SetRoot(gRoot);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(gRoot, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Write(gRoot / "scenes" / "Fuzz.json", data, size);
  Write(gRoot / "prefabs" / "Fuzz.json", data, size);
  auto rt = std::make_unique<engine::Runtime>();
  scene_test::RegisterTestComponents();
  engine::SceneFiles::Install();
  // As a scene: loaded, woken and run for a frame.
  if (engine::Scene* scene = rt->Scenes().LoadScene("Fuzz")) {
    (void)scene;
    rt->Step(1.0 / 60.0);
  }
  // As a prefab: a template, and a copy of it in a scene of its own.
  if (engine::GameObject* tmpl = engine::Prefabs::Load("prefabs/Fuzz")) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*tmpl);
    if (!copy) std::abort();  // a loaded template must copy
  }
  rt->Step(1.0 / 60.0);
  engine::Prefabs::Clear();
  engine::SceneManager::SetFileLoader(nullptr);
  rt.reset();
  return 0;
}

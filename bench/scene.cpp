// Cost of content as data: loading a store-sized scene file (~500 objects
// with fields, references and prefab instances), copying a prefab template,
// writing a scene back, and a frame of 40 animated figures.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/anim_components.h"
#include "engine/anim/animator.h"
#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_files.h"
#include "engine/scene/scene_writer.h"

using namespace engine;

namespace {

// Assets writes a controller, a prefab and a scene to the temporary folder on first use, and the
// benchmarks then read them through the engine's own loaders. Station stands in for a gameplay
// component: its members cover numbers, text, a vector, lists and references, so that loading,
// copying and writing have each kind to handle. Every benchmark points Resources at that folder
// before it creates its Runtime and loads anything. Those that go through a scene file also
// install the file loader first and remove it at the end.
class Station : public ComponentT<Station> {
 public:
  int type = 0;
  float speed = 1;
  std::string label;
  Vec3 offset{0.0f};
  std::vector<int> levels;
  Ref<Transform> point;
  Ref<GameObject> sign;
  std::vector<Ref<Transform>> line;
};

// Writes a store: a root, 20 sections of 23 objects and 10 customers of 7
// from a prefab, 531 objects in all.
std::filesystem::path MakeAssets() {
  // Ties the JSON keys to Station's members. It has to run before any file naming a Station is
  // read, and the keys must match those in the prefab and scene text below.
  Registry::Component<Station>("Station")
      .Field("type", &Station::type)
      .Field("speed", &Station::speed)
      .Field("label", &Station::label)
      .Field("offset", &Station::offset)
      .Field("levels", &Station::levels)
      .Field("point", &Station::point)
      .Field("sign", &Station::sign)
      .Field("line", &Station::line);
  RegisterAnimComponents();
  std::filesystem::path root = std::filesystem::temp_directory_path() / "coastique_bench_scene";
  // An output stream does not create missing folders, so these come first. Files left from an
  // earlier run are simply overwritten.
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "prefabs");
  std::filesystem::create_directories(root / "anim");
  // The limb paths must match the child names in the Customer prefab below. Arm and leg of one
  // side carry opposite signs, so they swing against each other as in a walk.
  std::ofstream(root / "anim/Walker.json") << R"({
    "parameters": {"Run": "bool"},
    "clips": {"Idle": {"length": 1, "loop": true, "tracks": [{"path": "Body", "property": "position.y", "mode": "smooth",
                       "keys": [[0, 1], [0.5, 1.05], [1, 1]]}]},
              "Run": {"generate": "walk", "length": 0.6, "swing": 40, "bob": 0.05, "bobPath": "Body",
                      "limbs": {"Body/ArmL": -1, "Body/ArmR": 1, "Body/LegL": 1, "Body/LegR": -1}}},
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}],
    "transitions": [{"from": "Idle", "to": "Run", "when": "Run", "duration": 0.1},
                    {"from": "Run", "to": "Idle", "when": "!Run", "duration": 0.1}]})";
  // The reference paths here start below the prefab's own root, unlike those in the scene, which
  // start at Store. Body, its head and four limbs plus the root make the 7 objects per customer.
  std::ofstream(root / "prefabs/Customer.json") << R"({"name": "Customer",
    "components": [{"Animator": {"controller": "anim/Walker"}},
                   {"Station": {"type": 3, "point": "Body", "sign": "Body/Head"}}],
    "children": [{"name": "Body", "transform": {"position": [0, 1, 0]}, "children": [
      {"name": "Head"}, {"name": "ArmL"}, {"name": "ArmR"}, {"name": "LegL"}, {"name": "LegR"}]}]})";
  // Leaves the objects list, the Store object and its children list open; the pieces appended
  // below must close them in reverse order.
  std::string s = R"({"objects": [{"name": "Store", "children": [)";
  // One section is itself, Sign, Points with 7 children, Model with 6 and Money with 5: 1 + 1 + 8
  // + 7 + 6 = 23 objects.
  for (int i = 0; i < 20; ++i) {
    std::string sec = "Section" + std::to_string(i);
    s += i ? "," : "";
    s += R"({"name": ")" + sec + R"(", "transform": {"position": [)" + std::to_string(i * 4) + R"(, 0, 0]},
      "components": [{"Station": {"type": )" +
         std::to_string(i) + R"(, "speed": 1.5, "label": ")" + sec +
         R"(", "offset": [0, 0.5, 0], "levels": [1, 2, 3], "point": "Store/)" + sec + R"(/Points/P0",
         "sign": "Store/)" +
         sec + R"(/Sign", "line": [)";
    // These seven paths must name the P0 to P6 objects that the next loop writes under Points. The
    // comma goes before every entry but the first, since JSON allows no trailing one.
    for (int k = 0; k < 7; ++k)
      s += (k ? "," : "") + std::string(R"("Store/)") + sec + "/Points/P" + std::to_string(k) + "\"";
    s += R"(]}}], "children": [{"name": "Sign"}, {"name": "Points", "children": [)";
    for (int k = 0; k < 7; ++k) s += (k ? "," : "") + std::string(R"({"name": "P)") + std::to_string(k) + "\"}";
    s += R"(]}, {"name": "Model", "children": [)";
    for (int k = 0; k < 6; ++k)
      s += (k ? "," : "") + std::string(R"({"name": "Part", "transform": {"rotation": [0, 45, 0], "scale": 0.5}})");
    s += R"(]}, {"name": "Money", "children": [)";
    for (int k = 0; k < 5; ++k) s += (k ? "," : "") + std::string(R"({"name": "Bill"})");
    // Closes Money's list and Money, then the section's list and the section.
    s += "]}]}";
  }
  s += "]}";
  // The customers are siblings of Store, as its object was closed just above. Each entry states
  // only its differences from the prefab, here the name, the position and a speed of 2.
  for (int i = 0; i < 10; ++i)
    s += R"(, {"prefab": "prefabs/Customer", "name": "C)" + std::to_string(i) +
         R"(", "transform": {"position": [0, 0, 5]}, "components": [{"Station": {"speed": 2}}]})";
  s += "]}";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a benchmark can read it.
  std::ofstream(root / "scenes/Store.json") << s;
  return root;
}

const std::filesystem::path& Assets() {
  // Initialised on the first call only, so the component registration and the file writing happen
  // once however many benchmarks ask for the folder.
  static std::filesystem::path root = MakeAssets();
  return root;
}

void BM_LoadStoreScene(benchmark::State& state) {
  Resources::SetRoot(Assets());
  Runtime rt;
  SceneFiles::Install();
  size_t objects = 0;
  Scene* last = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    // The previous copy goes while the clock is stopped, so only loading is timed and scenes do
    // not pile up. The count is taken after this, which makes the later difference the size of one
    // scene.
    if (last) rt.Scenes().UnloadScene(*last);
    size_t before = rt.ObjectCount();
    state.ResumeTiming();
    last = rt.Scenes().LoadScene("Store", LoadSceneMode::Additive);
    if (!last) state.SkipWithError("the scene did not load");
    objects = rt.ObjectCount() - before;
  }
  state.counters["objects"] = static_cast<double>(objects);
  // The loader is set on the class, not on this Runtime, so it would otherwise carry over into the
  // next benchmark.
  SceneManager::SetFileLoader(nullptr);
}
BENCHMARK(BM_LoadStoreScene)->Unit(benchmark::kMillisecond);

void BM_InstantiateCustomer(benchmark::State& state) {
  Resources::SetRoot(Assets());
  Runtime rt;
  GameObject* tpl = Prefabs::Load("prefabs/Customer");
  // An error reported before the loop keeps the loop body from running, so the null template is
  // not dereferenced there.
  if (!tpl) state.SkipWithError("no template");
  std::vector<GameObject*> made;
  for (auto _ : state) {
    made.push_back(GameObject::Instantiate(*tpl));
    // Clearing in batches bounds the number of live copies at 256 and keeps the cost of stopping
    // the clock to one pause per 256 copies; destruction is not part of the result.
    if (made.size() == 256) {
      state.PauseTiming();
      for (GameObject* g : made) GameObject::DestroyImmediate(g);
      made.clear();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InstantiateCustomer)->Unit(benchmark::kMicrosecond);

void BM_WriteStoreScene(benchmark::State& state) {
  Resources::SetRoot(Assets());
  Runtime rt;
  SceneFiles::Install();
  Scene* s = rt.Scenes().LoadScene("Store");
  if (!s) state.SkipWithError("the scene did not load");
  std::string error;
  // Serialises the same loaded scene each time and discards the result, so neither loading nor
  // disk output is timed.
  for (auto _ : state) benchmark::DoNotOptimize(SceneWriter::WriteScene(*s, error));
  SceneManager::SetFileLoader(nullptr);
}
BENCHMARK(BM_WriteStoreScene)->Unit(benchmark::kMillisecond);

void BM_FrameOf40WalkingFigures(benchmark::State& state) {
  Resources::SetRoot(Assets());
  Runtime rt;
  GameObject* tpl = Prefabs::Load("prefabs/Customer");
  if (!tpl) state.SkipWithError("no template");
  for (int i = 0; i < 40; ++i) {
    GameObject* g = GameObject::Instantiate(*tpl);
    // Half walk, half stand; some are always mid-blend.
    g->GetComponent<Animator>()->SetBool("Run", i % 2 == 0);
  }
  // One frame outside the timing takes the first-update work of the 40 new figures.
  rt.Step(1.0 / 60.0);
  for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameOf40WalkingFigures)->Unit(benchmark::kMicrosecond);

}  // namespace

// The UI's cost per frame: a HUD of 200 elements (panels, icons, buttons,
// fills) with 50 texts whose numbers change every frame — layout, text
// layout and the mesh the painter draws. Reports the batches (one GL draw
// call each) and vertices.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/gameobject.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_world.h"

namespace {

using namespace engine;

// Builds a canvas of 150 images and 50 texts, then times changing every text and building the UI
// mesh. The Runtime is never stepped, so the timing holds only the text changes and UiWorld's
// Build. One mesh is handed to Build in each iteration, and the counters are read from it after
// the loop, so they describe the last frame.
void BM_HudFrame(benchmark::State& state) {
  Resources::SetRoot(Resources::FindDefaultRoot(std::filesystem::current_path()));
  Runtime rt;
  Screen::Get().SetSize(1080, 1920);
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  std::vector<Text*> counters;
  const char* sprites[] = {"panel", "button_green", "icon_money", "icon_jewel", "badge"};
  for (int i = 0; i < 150; ++i) {
    GameObject* go = GameObject::Create("Image", &root->transform());
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = Vec2(0);
    r->sizeDelta = {96, 64};
    // Ten columns 70 apart and rows 80 apart: image 23 is in column 3, row 2, at (250, 200).
    r->anchoredPosition = {40.0f + float(i % 10) * 70, 40.0f + float(i / 10) * 80};
    Image* img = go->AddComponent<Image>();
    img->SetSprite(sprites[i % 5]);
    // The first two sprites are always sliced, even where i divides by 7. Image 7 is filled, image
    // 35 is sliced and image 8 is simple.
    img->type = i % 5 < 2 ? ImageType::Sliced : (i % 7 == 0 ? ImageType::Filled : ImageType::Simple);
    img->fillAmount = 0.6f;
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Text", &root->transform());
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = Vec2(0);
    r->sizeDelta = {160, 50};
    r->anchoredPosition = {80.0f + float(i % 5) * 140, 60.0f + float(i / 5) * 120};
    Text* t = go->AddComponent<Text>();
    t->fontSize = 32;
    t->outlineWidth = i % 2 ? 2.0f : 0.0f;
    counters.push_back(t);
  }
  UiMesh mesh;
  int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    // In frame 1 text 0 shows 37 and text 2 shows 2,037; each number grows by 37 a frame, so no
    // text stays the same.
    for (size_t i = 0; i < counters.size(); ++i)
      counters[i]->text = FormatNumber(double(frame * 37 + int64_t(i) * 1000), "N0");
    UiWorld::Get().Build(mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
  }
  int calls = 0;
  // Batches without indices are left out of the count.
  for (const UiBatch& b : mesh.batches) calls += b.indexCount > 0;
  state.counters["draw_calls"] = calls;
  state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

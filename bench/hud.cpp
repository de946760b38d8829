// Cost of the HUD's floor-sign labels: a frame of a store with many open
// signs (labels follow the camera every frame, the signs are looked up four
// times a second), against the same frame with no signs, and against the
// same number of labels standing still (what the canvas layout alone costs).
//   Args: {signs, still}
#include <benchmark/benchmark.h>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/signs/build_sign.h"
#include "game/ui/sign_labels.h"

using namespace engine;

namespace {

RectTransform* Element(const char* name, Transform* parent) {
  auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
  rt->sizeDelta = {100, 100};
  return rt;
}

void BM_HudFrameWithSignLabels(benchmark::State& state) {
  Runtime rt;
  GameObject* camObj = GameObject::Create("Camera");
  camObj->transform().SetPosition({0, 10, -10});
  camObj->transform().SetRotation(EulerToQuat({45, 0, 0}));
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(8);

  GameObject* root = GameObject::Create("HUD");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  RectTransform* layerRt = Element("SignLabels", &root->transform());
  layerRt->Stretch();
  auto* layer = layerRt->gameObject().AddComponent<game::SignLabels>();
  layer->worldCamera = cam;
  RectTransform* tpl = Element("LabelTemplate", &layerRt->transform());
  auto* label = tpl->gameObject().AddComponent<game::SignLabel>();
  label->price = Element("Price", &tpl->transform())->gameObject().AddComponent<Text>();
  label->gauge = Element("Gauge", &tpl->transform())->gameObject().AddComponent<Image>();
  tpl->gameObject().SetActive(false);
  layer->labelTemplate = &tpl->gameObject();

  for (int i = 0; i < state.range(0); ++i) {
    GameObject* s = GameObject::Create("Sign");
    s->SetTag("BuildSign");
    s->transform().SetPosition({float(i % 6) * 2 - 5, 0, float(i / 6) * 2 - 5});
    auto* sign = s->AddComponent<game::BuildSign>();
    sign->priceTxt = "1.5K";
    sign->fillAmount = 0.5f;
  }
  for (int i = 0; i < 30; ++i) rt.Step(1.0 / 60.0);
  if (state.range(1)) {
    layer->SetEnabled(false);
    for (int i = 0; i < state.range(0); ++i)
      GameObject::Instantiate(*layer->labelTemplate.Get(), &layerRt->transform())->SetActive(true);
  }
  for (auto _ : state) rt.Step(1.0 / 60.0);
}
BENCHMARK(BM_HudFrameWithSignLabels)->Args({0, 0})->Args({24, 0})->Args({24, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

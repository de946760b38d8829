// The shared popups' cost per frame: a burst of three toasts through their
// whole life (queue, follow, fade and drop, removal), and a two-line popup
// opened and closed.
#include <benchmark/benchmark.h>

#include "engine/core/gameobject.h"
#include "engine/core/runtime.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_popup_common.h"
#include "game/ui/ui_popup_toast.h"

namespace {

using namespace engine;

// The popups are built in code instead of being loaded: Element makes one sized UI node,
// MakeCanvas the parent that both popups hang from, and each popup then gets its panel and texts
// assigned by hand. Roots stay inactive until that wiring is complete. Each timed iteration opens
// a popup and steps the whole Runtime at 60 frames a second, so the result includes everything a
// frame runs, not just the popup's own code.
RectTransform* Element(const char* name, Transform* parent, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

Transform* MakeCanvas() {
  // The size is set before the canvas exists, so nothing built under it starts from another screen
  // size.
  Screen::Get().SetSize(720, 1280);
  GameObject* c = GameObject::Create("Canvas");
  c->AddComponent<RectTransform>();
  c->AddComponent<Canvas>();
  return &c->transform();
}

game::UiPopup_Toast* MakeToast(Transform* canvas) {
  GameObject* root = GameObject::Create("PopupToast", canvas);
  // Kept inactive until the references below are set, so that no activation code runs while they
  // are still empty.
  root->SetActive(false);
  root->AddComponent<RectTransform>()->Stretch();
  auto* t = root->AddComponent<game::UiPopup_Toast>();
  RectTransform* panel = Element("Panel", &root->transform(), Vec2(100));
  panel->gameObject().AddComponent<CanvasGroup>();
  t->panel = panel;
  RectTransform* slots = Element("Slots", &root->transform(), {600, 400});
  slots->gameObject().AddComponent<VerticalLayoutGroup>();
  t->layoutroot = slots;
  RectTransform* tpl = Element("Toast", &root->transform(), {600, 80});
  auto* msg = tpl->gameObject().AddComponent<game::UiToastMessage>();
  msg->canvas = tpl->gameObject().AddComponent<CanvasGroup>();
  msg->message = Element("Message", &tpl->transform(), {580, 70})->gameObject().AddComponent<Text>();
  // The message element is only the pattern handed over as uitoast, so it is switched off itself
  // and stays hidden when the root is activated.
  tpl->gameObject().SetActive(false);
  t->uitoast = msg;
  root->SetActive(true);
  return t;
}

void BM_ToastBurstLife(benchmark::State& state) {
  Runtime rt;
  game::UiPopup_Toast* toast = MakeToast(MakeCanvas());
  // 240 frames are 4 s of game time. The three toasts open in the same frame, so this leaves a
  // second beyond their 3 s before the next burst; fewer frames would let bursts pile up.
  const int frames = 4 * 60;  // three 3 s toasts, opened and gone
  for (auto _ : state) {
    toast->Open({std::string("Saved!")});
    toast->Open({std::string("Offline")});
    toast->Open({std::string("No ad available")});
    for (int i = 0; i < frames; ++i) rt.Step(1.0 / 60.0);
  }
  // Rate plus invert turns the frame total into seconds per frame: 10 iterations are 2,400 frames,
  // and if they took 1.2 s the counter shows 0.0005 s.
  state.counters["frames"] = benchmark::Counter(double(frames) * double(state.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ToastBurstLife)->Unit(benchmark::kMillisecond);

void BM_PopupOpenClose(benchmark::State& state) {
  Runtime rt;
  Transform* canvas = MakeCanvas();
  GameObject* root = GameObject::Create("PopupCommon", canvas);
  root->SetActive(false);
  root->AddComponent<RectTransform>()->Stretch();
  auto* p = root->AddComponent<game::UiPopup_Common>();
  RectTransform* panel = Element("Panel", &root->transform(), {600, 400});
  panel->gameObject().AddComponent<CanvasGroup>();
  panel->gameObject().AddComponent<Image>();
  p->panel = panel;
  p->title = Element("Title", &panel->transform(), {500, 80})->gameObject().AddComponent<Text>();
  p->subtitle = Element("Subtitle", &panel->transform(), {500, 160})->gameObject().AddComponent<Text>();
  root->SetActive(true);
  for (auto _ : state) {
    p->Open({std::string("Notice"), std::string("Buy the shirt?")}, [] {});
    // A third of a second after opening and again after closing, so both transitions get frames to
    // play in.
    for (int i = 0; i < 20; ++i) rt.Step(1.0 / 60.0);
    p->Close();
    for (int i = 0; i < 20; ++i) rt.Step(1.0 / 60.0);
  }
  // The 40 is the sum of the two 20-frame loops above and must change with them, or the time per
  // frame comes out wrong.
  state.counters["frames"] =
      benchmark::Counter(40.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PopupOpenClose)->Unit(benchmark::kMillisecond);

}  // namespace

// The loading screen: every scene change of the game.
#include "game/launch/loading_progress.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/global_event.h"
#include "game/launch/register_launch.h"

namespace game {

namespace {
constexpr const char* kLoadingLog = "LoadingProgress";

// The pictures are drawn from their own generator, so that showing the
// loading screen never changes what the game's generator deals out.
engine::Random& PictureDice() {
  // The fixed seed makes the pictures come in the same order on each run, and the static keeps
  // that order going from one load to the next.
  static engine::Random dice(0x10AD);
  return dice;
}

// Without an image or names the picture stays as it is. The index relies on Range leaving out its
// upper bound: with 4 names it must give 0 to 3.
void ShowRandomSprite(engine::Image* image, const std::vector<std::string>& names) {
  if (!image || names.empty()) return;
  image->SetSprite(names[static_cast<size_t>(PictureDice().Range(0, static_cast<int>(names.size())))]);
}

// Unscaled time keeps the bar moving while the game's own time is slowed or stopped.
float FrameSeconds() { return engine::Runtime::Current().GetTime().unscaledDeltaTime; }
}  // namespace

// ------------------------------------------------------------- LoadingCell

float LoadingCell::Value() const {
  // The fill amount of the image is the only place where the bar's value is kept, so Progress
  // eases on from whatever is shown.
  const engine::Image* bar = progressSlider.Get();
  return bar ? bar->fillAmount : 0.0f;
}

void LoadingCell::SetValue(float v) {
  if (engine::Image* bar = progressSlider.Get()) bar->fillAmount = std::clamp(v, 0.0f, 1.0f);
}

void LoadingCell::SetText(const std::string& s) {
  if (engine::Text* t = progressText.Get()) t->SetText(s);
}

void LoadingCell::SetAlpha(float a) {
  if (engine::CanvasGroup* g = canvas.Get()) g->alpha = a;
}

// ---------------------------------------------------------- LoadingProgress

float LoadingProgress::TargetFor(float progress) { return std::clamp(progress / 0.9f, kLeastBar, 1.0f); }

// A name not listed here counts as a store, so "Stage1" settles for 2 s. A new scene that is no
// store needs its own line.
float LoadingProgress::SettleSecondsFor(const std::string& scene) {
  if (scene == "3.Office") return kOfficeSettleSeconds;
  if (scene == "1.WorldMap" || scene == "2.Skin") return 0.0f;
  return kStoreSettleSeconds;
}

bool LoadingProgress::Progress(float target, float frameSeconds, const std::function<void()>& oncomplete) {
  LoadingCell* cell = Cell();
  float bar = cell ? cell->Value() : 0.0f;
  // Each frame closes a share of the gap: from 0.5 towards 1.0, a frame of 0.02 s gives a share of
  // 0.1 and the bar moves to 0.55. The clamp keeps a frame longer than 0.2 s from overshooting the
  // target.
  bar += (target - bar) * std::clamp(frameSeconds * kBarSpeed, 0.0f, 1.0f);
  bar = std::max(bar, kLeastBar);
  // Easing only creeps up on its target, so 0.99 counts as there. With the target at 1 from the
  // start and frames of 0.02 s, an empty bar needs 44 frames, so even an instant load shows the
  // overlay for nearly a second.
  const bool full = target >= 0.9f && bar >= 0.99f;
  if (full) bar = 1.0f;
  if (cell) {
    cell->SetValue(bar);
    // The cast cuts off the fraction: 0.987 shows "98". The jump to 1 above is what brings up
    // "100".
    cell->SetText(std::to_string(static_cast<int>(bar * 100.0f)));
  }
  // The bar stays full on later calls with the same target, so the callback runs again each frame
  // and must bear being repeated.
  if (full && oncomplete) oncomplete();
  return full;
}

void LoadingProgress::Awake() {
  // This overrides the value read from the scene file, so the first load takes the intro overlay.
  isIntro = true;
  // Detached first, so that surviving a scene change does not hang on a parent that belongs to the
  // old scene.
  if (transform().Parent()) transform().SetParent(nullptr, true);
  engine::Runtime::Current().Scenes().DontDestroyOnLoad(gameObject());
  for (const auto& ref : loadings)
    if (LoadingCell* cell = ref.Get())
      if (engine::GameObject* root = cell->Root.Get()) root->SetActive(false);
}

// The handlers hold a Ref instead of a bare pointer, so a call that comes after this object is
// gone does nothing. The handles are kept because OnDisable needs them to unsubscribe.
void LoadingProgress::OnEnable() {
  GlobalEvent* hub = GlobalEvent::I();
  if (!hub) return;
  engine::Ref<LoadingProgress> self(this);
  start_ = hub->eventLoadSceneStart.Subscribe([self](const std::string& n) {
    if (LoadingProgress* lp = self.Get()) lp->OneventLoadSceneStart(n);
  });
  additive_ = hub->eventLoadSceneAdditiveStart.Subscribe([self](const std::string& n) {
    if (LoadingProgress* lp = self.Get()) lp->OneventLoadSceneAdditiveStart(n);
  });
  unload_ = hub->eventUnloadSceneAdditive.Subscribe([self](const std::string& n) {
    if (LoadingProgress* lp = self.Get()) lp->OneventUnloadSceneAdditive(n);
  });
  two_ = hub->eventLoadSceneStartAndAdd.Subscribe([self](const std::string& a, const std::string& b) {
    if (LoadingProgress* lp = self.Get()) lp->OneventLoadTwo(a, b);
  });
  complete_ = hub->eventLoadSceneComplete.Subscribe([self] {
    if (LoadingProgress* lp = self.Get()) lp->OneventLoadSceneComplete();
  });
}

void LoadingProgress::OnDisable() {
  GlobalEvent* hub = GlobalEvent::I();
  if (!hub) return;
  hub->eventLoadSceneStart.Unsubscribe(start_);
  hub->eventLoadSceneAdditiveStart.Unsubscribe(additive_);
  hub->eventUnloadSceneAdditive.Unsubscribe(unload_);
  hub->eventLoadSceneStartAndAdd.Unsubscribe(two_);
  hub->eventLoadSceneComplete.Unsubscribe(complete_);
}

void LoadingProgress::OnDestroy() {
  fade_.Kill();
}

void LoadingProgress::Init() {
  const size_t index = isIntro ? 0 : 1;
  // A list that is too short gives an empty Ref, which Cell() returns as null.
  current = index < loadings.size() ? loadings[index] : engine::Ref<LoadingCell>();
  LoadingCell* cell = Cell();
  if (!cell) {
    engine::log::Warn(kLoadingLog, "no loading overlay {}; the load runs without one", index);
    return;
  }
  // A fade left over from the last load would keep lowering the alpha of the same overlay and then
  // switch its root off during the new load.
  fade_.Kill();
  if (engine::GameObject* root = cell->Root.Get()) root->SetActive(true);
  cell->SetValue(0);
  cell->SetText("0");
  cell->SetAlpha(1);
  ShowRandomSprite(bg.Get(), bglist);
  ShowRandomSprite(character.Get(), characterlist);
}

void LoadingProgress::OneventLoadSceneStart(const std::string& name) {
  Init();
  // LoadIE holds the name in preScname until the scene has settled, then clears it. After that the
  // same scene may be asked for again.
  if (name == preScname) return;
  StartCoroutine(LoadIE(name, engine::LoadSceneMode::Single));
}

void LoadingProgress::OneventLoadSceneAdditiveStart(const std::string& name) {
  Init();
  // A scene still loading in Single mode is not added on top either, as both names are compared.
  if (name == preScname || name == preScname_add) return;
  StartCoroutine(LoadIE(name, engine::LoadSceneMode::Additive));
}

void LoadingProgress::OneventUnloadSceneAdditive(const std::string& name) { StartCoroutine(UnloadIE(name)); }

// These two names are not recorded in preScname or preScname_add, so the duplicate checks above do
// not see this load.
void LoadingProgress::OneventLoadTwo(const std::string& first, const std::string& second) {
  Init();
  StartCoroutine(LoadTwoIE(first, second));
}

void LoadingProgress::OneventLoadSceneComplete() {
  Complete();
  // The hub is told of the first opening only after the first completed load. Clearing the flag
  // then sends later loads to overlay 1.
  if (isIntro)
    if (GlobalEvent* hub = GlobalEvent::I()) hub->StageFirstOpen();
  isIntro = false;
}

void LoadingProgress::Complete() {
  LoadingCell* cell = Cell();
  if (!cell) return;
  cell->SetAlpha(1);
  engine::Ref<LoadingCell> ref(cell);
  fade_.Kill();
  auto alpha = [ref] {
    const LoadingCell* c = ref.Get();
    const engine::CanvasGroup* g = c ? c->canvas.Get() : nullptr;
    return g ? g->alpha : 0.0f;
  };
  auto setAlpha = [ref](float a) {
    if (LoadingCell* c = ref.Get()) c->SetAlpha(a);
  };
  // The root goes off only when the alpha has reached 0. The Ref lets the tween outlive the
  // overlay without touching a dead object.
  fade_ = engine::tween::To(*cell, alpha, setAlpha, 0.0f, kFadeSeconds).SetUpdate(true).OnComplete([ref] {
    if (LoadingCell* c = ref.Get())
      if (engine::GameObject* root = c->Root.Get()) root->SetActive(false);
  });
}

// A first load has ticket 0 and is served at once; one asked for meanwhile gets ticket 1 and stays
// held back until servingTicket_ reaches 1. Progress calls the lambda before it returns, so
// capturing op by reference is enough.
void LoadingProgress::DriveBar(int ticket, engine::AsyncOperation& op) {
  if (ticket == servingTicket_)
    Progress(TargetFor(op.Progress()), FrameSeconds(), [&op] { op.allowSceneActivation = true; });
}

void LoadingProgress::Finished() {
  // Counted down before the hub is told, so a listener that asks IsLoading() no longer finds this
  // load in the count.
  --running_;
  if (GlobalEvent* hub = GlobalEvent::I()) hub->LoadSceneComplete();
}

// The name is taken by value because the routine runs on over many frames, long after the caller's
// string may be gone.
engine::Routine LoadingProgress::LoadIE(std::string name, engine::LoadSceneMode mode) {
  const bool additive = mode == engine::LoadSceneMode::Additive;
  (additive ? preScname_add : preScname) = name;
  ++running_;
  engine::log::Info(kLoadingLog, "loading {}{}", name, additive ? " on top" : "");
  std::shared_ptr<engine::AsyncOperation> op = engine::Runtime::Current().Scenes().LoadSceneAsync(name, mode);
  // Set before the first wait, so the scene cannot come in until DriveBar allows it.
  op->allowSceneActivation = false;
  // Loads run in the order they were asked for: one queued behind another
  // leaves the bar to that one until its own turn comes.
  const int ticket = nextTicket_++;
  while (!op->IsDone()) {
    DriveBar(ticket, *op);
    co_await engine::NextFrame{};
  }
  // The turn passes on before the settling wait, and also after a failed load; otherwise the loads
  // queued behind would stay held back.
  ++servingTicket_;
  if (op->Failed()) engine::log::Error(kLoadingLog, "the scene {} could not be loaded", name);
  // The name is cleared only after this wait, so a repeated request is still dropped while the
  // scene settles. A failed load also goes on to Finished, which lets the overlay fade.
  if (const float settle = SettleSecondsFor(name); settle > 0) co_await engine::WaitForSecondsRealtime(settle);
  (additive ? preScname_add : preScname).clear();
  Finished();
}

engine::Routine LoadingProgress::LoadTwoIE(std::string first, std::string second) {
  ++running_;
  engine::log::Info(kLoadingLog, "loading {} with {} on top", first, second);
  engine::SceneManager& scenes = engine::Runtime::Current().Scenes();
  // The Single load must be asked for first, as it replaces the other scenes. Its operation is not
  // kept: the bar follows the second scene alone, and the pair takes one ticket.
  scenes.LoadSceneAsync(first, engine::LoadSceneMode::Single);
  std::shared_ptr<engine::AsyncOperation> op = scenes.LoadSceneAsync(second, engine::LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  const int ticket = nextTicket_++;
  while (!op->IsDone()) {
    DriveBar(ticket, *op);
    co_await engine::NextFrame{};
  }
  ++servingTicket_;
  co_await engine::WaitForSecondsRealtime(kTwoSceneSettleSeconds);
  Finished();
}

// Unloading takes no ticket and does not count as running, so neither the bar nor IsLoading()
// notices it.
engine::Routine LoadingProgress::UnloadIE(std::string name) {
  std::shared_ptr<engine::AsyncOperation> op = engine::Runtime::Current().Scenes().UnloadSceneAsync(name);
  while (!op->IsDone()) co_await engine::NextFrame{};
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindLoadingProgress() {
  using engine::Registry;
  // The strings are the names used by the scene files; when a member is renamed, its string has to
  // stay.
  Registry::Component<LoadingCell>("LoadingCell")
      .Field("Root", &LoadingCell::Root)
      .Field("canvas", &LoadingCell::canvas)
      .Field("progressSlider", &LoadingCell::progressSlider)
      .Field("progressText", &LoadingCell::progressText);
  Registry::Component<LoadingProgress>("LoadingProgress")
      .Field("loadings", &LoadingProgress::loadings)
      .Field("isIntro", &LoadingProgress::isIntro)
      .Field("bg", &LoadingProgress::bg)
      .Field("character", &LoadingProgress::character)
      .Field("bglist", &LoadingProgress::bglist)
      .Field("characterlist", &LoadingProgress::characterlist);
}

}  // namespace game

// The F3 frame overlay: a canvas of its own above every screen, kept across
// scene changes, with one text refreshed a few times a second.
#include "game/dev/frame_overlay.h"

#include <fmt/format.h>

#include "engine/core/frame_stats.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/dev/process_memory.h"
#include "game/hub/localization.h"

namespace game {

namespace {

constexpr const char* kOverlayLog = "FrameOverlay";

std::string Label(const char* key) { return Port<Localization>::Get().Localize("system", key); }

}  // namespace

FrameOverlay::FrameOverlay() : runtime_(&engine::Runtime::Current()) { runtime_->AddSystem(this); }

FrameOverlay::~FrameOverlay() { runtime_->RemoveSystem(this); }

std::string FrameOverlay::Describe(const engine::FrameSample& frame, double residentMb) {
  // Before the second frame is shown no frame time is known: a dash, not a
  // zero that reads like a measurement.
  const std::string time = frame.ms > 0 ? fmt::format("{:.1f} ms ({:.0f} fps)", frame.ms, 1000.0 / frame.ms) : "-";
  return fmt::format("{} {}\n{} {}\n{} {}\n{} {:.0f} MB", Label("frame-overlay-frame"), time,
                     Label("frame-overlay-draws"), frame.drawCalls, Label("frame-overlay-triangles"),
                     engine::FormatNumber(static_cast<double>(frame.triangles), "N0"), Label("frame-overlay-memory"),
                     residentMb);
}

std::string FrameOverlay::Text() const {
  const engine::Text* t = text_.Get();
  return t ? t->text : std::string();
}

void FrameOverlay::SetShown(bool shown) {
  if (shown && !root_.Get()) Build();
  shown_ = shown;
  if (engine::GameObject* root = root_.Get()) root->SetActive(shown);
  if (shown) {
    Refresh();
    nextRefresh_ = engine::Time::UnscaledTime() + kRefreshSeconds;
  }
  engine::log::Debug(kOverlayLog, "the frame overlay is {}", shown ? "shown" : "hidden");
}

void FrameOverlay::Update(float, float) {
  // Building the canvas adds the interface's systems, which re-sorts the
  // list being run: the same frame may come here twice.
  const int64_t frame = engine::Time::FrameCount();
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  if (engine::Input::Get().GetKeyDown(engine::Key::F3)) SetShown(!shown_);
  if (!shown_) return;
  // A scene change that took the canvas along is answered with a new one.
  if (!root_.Get()) SetShown(true);
  const double now = engine::Time::UnscaledTime();
  if (now < nextRefresh_) return;
  nextRefresh_ = now + kRefreshSeconds;
  Refresh();
}

void FrameOverlay::Build() {
  engine::GameObject* root = engine::GameObject::Create("FrameOverlay");
  root->AddComponent<engine::RectTransform>()->Stretch();
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  runtime_->Scenes().DontDestroyOnLoad(*root);
  root_ = root;

  // A dark, see-through plate in the upper left corner keeps the figures
  // readable over sand and sea alike.
  engine::GameObject* plate = engine::GameObject::Create("Plate", &root->transform());
  auto* rect = plate->AddComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 1};
  rect->pivot = {0, 1};
  rect->sizeDelta = {380, 150};
  rect->anchoredPosition = {12, -12};
  plate->AddComponent<engine::Image>()->color = {0.16f, 0.12f, 0.10f, 0.6f};

  engine::GameObject* label = engine::GameObject::Create("Figures", &plate->transform());
  label->AddComponent<engine::RectTransform>()->Stretch({12, 8}, {12, 8});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 26;
  text->alignment = engine::TextAnchor::UpperLeft;
  text->wrap = false;
  text->richText = false;
  text->color = {1, 1, 1, 1};
  text_ = text;
}

void FrameOverlay::Refresh() {
  if (engine::Text* t = text_.Get())
    t->SetText(Describe(engine::FrameStats::Get().Last(), ProcessMemory::ResidentMb()));
}

}  // namespace game

// The world map's controller.
#include "game/map/world_map_behaviour.h"

#include <algorithm>
#include <ctime>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/global_data.h"
#include "game/data/global_setting.h"
#include "game/data/office_clock.h"
#include "game/data/stage_profile.h"
#include "game/hub/global_event.h"
#include "game/map/register_map.h"
#include "game/map/ui_popup_collection.h"
#include "game/map/world_map_popups.h"
#include "game/map/world_map_stage_cell.h"
#include "game/ui/widgets/ui_balloon.h"

namespace game {

namespace {

constexpr const char* kMapLog = "WorldMapBehaviour";

}  // namespace

// Carries over the fields bound from the scene and nothing of the running state: isAnimation and
// IsClick begin false again. A field added to the binding below belongs here too.
WorldMapBehaviour::WorldMapBehaviour(const WorldMapBehaviour& other)
    : ComponentT(other),
      worldmapContent(other.worldmapContent),
      officeBtn(other.officeBtn),
      officeBtnReddot(other.officeBtnReddot),
      collectionBtn(other.collectionBtn),
      backBtn(other.backBtn),
      settingBtn(other.settingBtn),
      pointTotalText(other.pointTotalText),
      balloonPrefabs(other.balloonPrefabs),
      popups(other.popups) {}

// The cells add their points to this total, and Start reads it after them. Without the reset a
// second visit would count on top of the first: 90 points would show as 180.
void WorldMapBehaviour::Awake() { GameInfo::SetPointTotal(0); }

void WorldMapBehaviour::OnEnable() {
  buttons_.Clear();
  engine::Ref<WorldMapBehaviour> self = this;
  auto bind = [&](engine::Button* b, void (WorldMapBehaviour::*handler)()) {
    // A button missing from the scene is skipped, and the others still work.
    if (!b) return;
    buttons_.Bind(b, [self, handler] {
      if (WorldMapBehaviour* m = self.Get()) (m->*handler)();
    });
  };
  // The office and collection entries are plain objects, since they are also switched on and off,
  // so their Button has to be looked up first.
  bind(officeBtn ? officeBtn->GetComponent<engine::Button>() : nullptr, &WorldMapBehaviour::OnClickOffice);
  bind(collectionBtn ? collectionBtn->GetComponent<engine::Button>() : nullptr, &WorldMapBehaviour::OnClickCollection);
  bind(backBtn.Get(), &WorldMapBehaviour::OnClickBack);
  bind(settingBtn.Get(), &WorldMapBehaviour::OnClickSetting);
  FitCanvas();
}

void WorldMapBehaviour::OnDisable() {
  buttons_.Clear();
  zoom_.Kill();
  // Killing the zoom also drops its closing callback, which would have lowered this flag.
  isAnimation = false;
}

void WorldMapBehaviour::OnDestroy() { zoom_.Kill(); }

// Checked every frame, so a resized or turned screen is followed without an event.
void WorldMapBehaviour::Update() { FitCanvas(); }

void WorldMapBehaviour::FitCanvas() {
  auto* canvas = GetComponent<engine::Canvas>();
  if (!canvas) return;
  // Comparing products avoids a division. With a reference of 1920 x 1080, a 2400 x 1080 screen
  // gives 2592000 against 2073600 and matches the height; 1440 x 1080 gives 1555200 and matches
  // the width.
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  const engine::Vec2 ref = canvas->referenceResolution;
  // Wider than the reference: follow the height, so the whole coast fits.
  canvas->matchWidthOrHeight = w * ref.y > h * ref.x ? 1.0f : 0.0f;
}

void WorldMapBehaviour::Start() {
  // Every cell has worked out its store and added its points first.
  std::vector<WorldMapStageCell*> found;
  if (engine::RectTransform* content = worldmapContent.Get()) content->gameObject().GetComponentsInChildren(found);
  // Begin has to run for all cells before the total is read below, or the buttons would be judged
  // on part of the points.
  for (WorldMapStageCell* c : found) c->Begin();

  const int points = GameInfo::PointTotal();
  if (engine::Text* t = pointTotalText.Get()) t->text = std::to_string(points);
  if (engine::GameObject* c = collectionBtn.Get()) c->SetActive(true);
  // Only the first opening of the map can hide the collection button. With 50 points it is hidden
  // that time; on the next opening the flag is 1 and it shows whatever the total.
  if (GameInfo::isOpenWorldMap() == 0) {
    if (points < kButtonsPoint)
      if (engine::GameObject* c = collectionBtn.Get()) c->SetActive(false);
    GameInfo::SetIsOpenWorldMap(1);
  }
  // The office button, in contrast, is judged at every start: 79 points hide it, 80 show it.
  OnVisibleOfficeBtn(points >= kButtonsPoint);
  OfficeReddotCheck();

  if (GlobalData::I()->WorldmapSequence()) StartCoroutine(ZoomOutIE());
  if (UiPopup_Collection::TakeOpenOnMapStart()) OnClickCollection();
}

engine::Routine WorldMapBehaviour::ZoomOutIE() {
  // Lets the rest of the frame run before PlayZoomOut reads the cells' positions.
  co_await engine::WaitForEndOfFrame();
  PlayZoomOut();
}

// Jumps to a close view of the player's current store, holds it, then shrinks and slides the
// content back to rest. Without such a cell the map simply stays as it is.
void WorldMapBehaviour::PlayZoomOut() {
  engine::RectTransform* content = worldmapContent.Get();
  WorldMapStageCell* here = nullptr;
  for (const auto& c : cells)
    if (WorldMapStageCell* cell = c.Get(); cell && cell->State() == StageState::YouAreHere) {
      here = cell;
      break;
    }
  if (!here || !content) return;
  const auto* cellRect = here->GetComponent<engine::RectTransform>();
  if (!cellRect) return;
  isAnimation = true;
  content->transform().SetLocalScale(kZoomScale);
  // Moves the scaled content so that the cell lands on the origin: a cell at (300, -100) at scale
  // 2 puts the content at (-600, 200), and 300 * 2 - 600 = 0.
  content->anchoredPosition = cellRect->anchoredPosition * -kZoomScale;
  engine::Ref<engine::RectTransform> ref = content;
  engine::Ref<WorldMapBehaviour> self = this;
  zoom_.Kill();
  zoom_ = engine::tween::NewSequence();
  zoom_.AppendInterval(kZoomHold);
  zoom_.Append(engine::tween::Scale(content->transform(), kRestScale, kZoomSeconds).SetEase(engine::Ease::OutQuad));
  // Joined to the scaling, so slide and shrink run together and end at the same moment.
  zoom_.Join(engine::tween::To(
                 *content, [ref] { return ref ? ref->anchoredPosition : engine::Vec2(0.0f); },
                 [ref](engine::Vec2 v) {
                   if (engine::RectTransform* r = ref.Get()) r->anchoredPosition = v;
                 },
                 engine::Vec2(0.0f), kZoomSeconds)
                 .SetEase(engine::Ease::OutQuad));
  zoom_.AppendCallback([self] {
    if (WorldMapBehaviour* m = self.Get()) m->isAnimation = false;
  });
  // Cleared once the zoom has been set up. The early returns above leave the request standing for
  // the next start of the map.
  GlobalData::I()->SetWorldmapSequence(false);
}

void WorldMapBehaviour::PushCell(WorldMapStageCell& cell) {
  for (const auto& c : cells)
    if (c.Get() == &cell) return;
  cells.emplace_back(&cell);
  std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    // References to destroyed cells sort last and count as equal among themselves, which keeps the
    // order consistent for the sort and avoids reading their names.
    if (!a || !b) return static_cast<bool>(a) && !b;
    return a->gameObject().Name() < b->gameObject().Name();
  });
}

void WorldMapBehaviour::HideCells() {
  for (const auto& c : cells)
    if (WorldMapStageCell* cell = c.Get()) cell->gameObject().SetActive(false);
}

UiBalloon* WorldMapBehaviour::BalloonOnCell(WorldMapStageCell& cell) {
  const StageState state = cell.State();
  // A store without a state gets no balloon. This has to come before the subtraction below, which
  // is meant for real states.
  if (state == StageState::None) return nullptr;
  // State numbers count from 1 and slots from 0, so state 3 takes slot 2. The order of
  // balloonPrefabs in the scene must follow the states.
  const size_t slot = static_cast<size_t>(ToInt(state) - 1);
  UiBalloon* tpl = slot < balloonPrefabs.size() ? balloonPrefabs[slot].Get() : nullptr;
  engine::RectTransform* content = worldmapContent.Get();
  if (!tpl || !content) {
    engine::log::Error(kMapLog, "WorldMapBehaviour ] balloon {} ERROR", slot);
    return nullptr;
  }
  // Placed under the content like the cells, so the balloon moves and scales with the zoom.
  engine::GameObject* copy = engine::GameObject::Instantiate(tpl->gameObject(), &content->transform());
  copy->SetName("Balloon_" + cell.gameObject().Name());
  auto* balloon = copy->GetComponent<UiBalloon>();
  const StageProfile* profile = cell.Profile();
  balloon->SetCell(&cell, profile ? profile->stageicon : std::string());
  engine::Ref<WorldMapBehaviour> self = this;
  balloon->eventClicked = [self](engine::Component* c) {
    // The balloon hands back a plain component; if it is not a cell the cast gives null, which
    // OnClickStage ignores.
    if (WorldMapBehaviour* m = self.Get()) m->OnClickStage(dynamic_cast<WorldMapStageCell*>(c));
  };
  // The balloon's button is its tap.
  if (auto* button = copy->GetComponent<engine::Button>()) {
    engine::Ref<UiBalloon> ref = balloon;
    button->onClick.Subscribe([ref] {
      if (UiBalloon* b = ref.Get()) b->OnClick();
    });
  }
  auto* rect = copy->GetComponent<engine::RectTransform>();
  const auto* cellRect = cell.GetComponent<engine::RectTransform>();
  // Cell position plus the cell's own offset plus the template's: (120, 40), (0, 30) and (0, 10)
  // give (120, 80).
  if (rect && cellRect) rect->anchoredPosition = cellRect->anchoredPosition + cell.slotoffset + balloon->offset;
  return balloon;
}

void WorldMapBehaviour::OnClickStage(WorldMapStageCell* cell) {
  if (!cell) return;
  StageProfile* profile = cell->Profile();
  UiPopup* popup = nullptr;
  switch (cell->State()) {
    case StageState::YouAreHere:
    // The current store and an earning one share a popup, which tells them apart itself through
    // IsCurrentStore.
    case StageState::Earning:
      popup = FindPopup<UiPopup_YouareHere>();
      break;
    case StageState::Next:
      popup = FindPopup<UiPopup_Next>();
      break;
    case StageState::OpenANewStore:
      popup = FindPopup<UiPopup_OpenNewStore>();
      break;
    case StageState::None:
      return;
  }
  if (!popup) {
    engine::log::Error(kMapLog, "WorldMapBehaviour ] popup for {} ERROR", cell->stageCurrent);
    return;
  }
  // The profile travels as the popup's argument; UiPopup_YouareHere picks it up again in OnOpened.
  popup->Open({profile});
}

void WorldMapBehaviour::OnClickOffice() {
  if (IsClick) return;
  // Nothing in this class lowers the flag again, so one map asks for the office scene once however
  // often the button is tapped.
  IsClick = true;
  if (!engine::Resources::Exists(std::string("scenes/") + kOfficeScene + ".json"))
    engine::log::Info(kMapLog, "the office scene '{}' is not in the game yet; its load is asked for all the same",
                      kOfficeScene);
  GlobalEvent::I()->LoadSceneStart(kOfficeScene);
}

void WorldMapBehaviour::OnClickCollection() {
  if (auto* popup = FindPopup<UiPopup_Collection>())
    popup->Open();
  else
    engine::log::Warn(kMapLog, "the map has no collection popup");
}

// The same unload that the earning popup asks for when confirming the current store, but without
// its delay.
void WorldMapBehaviour::OnClickBack() { GlobalEvent::I()->UnloadSceneAdditive(kSceneName); }

void WorldMapBehaviour::OnClickSetting() { GlobalEvent::I()->OpenPopupSetting(); }

void WorldMapBehaviour::OnVisibleOfficeBtn(bool b) {
  if (engine::GameObject* o = officeBtn.Get()) o->SetActive(b);
}

bool WorldMapBehaviour::OfficeRewardDue(LocalTime::TimePoint now, const std::string& last, std::chrono::minutes span) {
  return OfficeClock::RewardDue(now, last, span);
}

void WorldMapBehaviour::OfficeReddotCheck() {
  const bool due = OfficeRewardDue(LocalTime::Now(), OfficeClock::LastCheck(), OfficeClock::RewardSpan());
  if (due || GameInfo::OfficeMoney() > 0)
    if (engine::GameObject* dot = officeBtnReddot.Get()) dot->SetActive(true);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The quoted names are what scene files refer to, so they must stay as they are when a member is
// renamed. cells is left out because PushCell fills it at run time.
void BindWorldMapBehaviour() {
  engine::Registry::Component<WorldMapBehaviour>("WorldMapBehaviour")
      .Field("worldmapContent", &WorldMapBehaviour::worldmapContent)
      .Field("officeBtn", &WorldMapBehaviour::officeBtn)
      .Field("officeBtnReddot", &WorldMapBehaviour::officeBtnReddot)
      .Field("collectionBtn", &WorldMapBehaviour::collectionBtn)
      .Field("backBtn", &WorldMapBehaviour::backBtn)
      .Field("settingBtn", &WorldMapBehaviour::settingBtn)
      .Field("pointTotalText", &WorldMapBehaviour::pointTotalText)
      .Field("balloonPrefabs", &WorldMapBehaviour::balloonPrefabs)
      .Field("popups", &WorldMapBehaviour::popups);
}

}  // namespace game

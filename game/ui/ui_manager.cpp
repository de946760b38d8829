// The store's in-game screen: its lifecycle, the ports it registers for the
// rest of the store and the clicks it listens to, the helpers its parts share,
// the idle zoom and the rest (init, reset, saving). Money and numbers are in
// ui_manager_money.cpp, panels, order bubbles, buttons and timers in
// ui_manager_panels.cpp, and arrows, guide lines, speech and the compass in
// ui_manager_guidance.cpp.
#include "game/ui/ui_manager.h"

#include <vector>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player_whereabouts.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/save_load_data.h"
#include "game/hub/global_event.h"
#include "game/hub/missions.h"
#include "game/signs/build_sign.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stage/zoom_request.h"
#include "game/ui/enhanced_extensions.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/indicator.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/point_ui.h"
#include "game/ui/register_hud.h"
#include "game/ui/speech_ui.h"
#include "game/ui/ui_manager_parts.h"

namespace game {

using namespace ui_parts;

namespace {

// The six skins of the first shop page; owning none lights the skin button.
const std::vector<SkinFlags> kBasicSkins = {SkinFlags::koala,  SkinFlags::rapper,   SkinFlags::rainbowgirl,
                                            SkinFlags::cowboy, SkinFlags::designer, SkinFlags::pixelboy};

// The button on `go`, if it has one.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& r) {
  engine::GameObject* g = r.Get();
  return g ? g->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------

void UIManager::Awake() {
  Register(this);
  hudPort_ = Port<Hud>::Register(*this);
}

bool UIManager::IsSelectingClothes() const { return changeClothesPopup && changeClothesPopup->ActiveSelf(); }

void UIManager::OnEnable() { WireUp(); }

// Undoes WireUp first, then stops the direction arrow and the tweens kept in live_, so that a
// running effect or a delayed jewel flight does not carry on while the screen is off. A sequence
// newly added to Live needs its Kill here as well.
void UIManager::OnDisable() {
  Unwire();
  OffArrowDirect();
  live_.moneyLabelSeq.Kill();
  live_.compassSeq.Kill();
  live_.buttonsSeq.Kill();
  live_.mapFxSeq.Kill();
  live_.missionFxSeq.Kill();
  live_.freeRewardJewels.Kill();
  live_.noticeJewels.Kill();
  IsSpeech = false;
}

void UIManager::Update() { TickIdleZoom(engine::Time::DeltaTime()); }

// After the camera has moved this frame.
void UIManager::LateUpdate() { TickIndicator(engine::Time::DeltaTime()); }

// The button is stored together with its handle because Unwire needs both to unsubscribe. An
// object that is unset or carries no button is skipped silently, so a HUD lacking that element
// still wires the rest.
void UIManager::Listen(const engine::Ref<engine::GameObject>& obj, std::function<void()> onClick) {
  engine::Button* b = ButtonOf(obj);
  if (!b) return;
  live_.clicks.emplace_back(b, b->onClick.Subscribe(std::move(onClick)));
}

// Needs an IngamePanel on the object and a close button on that panel; if either is absent nothing
// is subscribed. The handle joins the same `clicks` list as the plain buttons, so Unwire treats
// them alike.
void UIManager::ListenPanelClose(const engine::Ref<engine::GameObject>& panel, std::function<void()> onClose) {
  IngamePanel* p = PanelOf(panel);
  engine::Button* b = p ? p->closeButton.Get() : nullptr;
  if (b) live_.clicks.emplace_back(b, b->onClick.Subscribe(std::move(onClose)));
}

// Runs on every enable and is paired with Unwire on disable; without that pairing each new enable
// would add a second set of handlers and one click would act twice. The handlers that need the
// screen hold it as a Ref and test it when clicked, instead of relying on a bare `this`.
void UIManager::WireUp() {
  widgetsPort_ = Port<HudWidgets>::Register(*this);
  progressPort_ = Port<ProgressHud>::Register(*this);
  engine::Ref<UIManager> self = this;
  // Every click runs through the screen's own operations, so a button does
  // exactly what the same call from gameplay does.
  auto call = [self](void (UIManager::*op)()) {
    // Captures by value, since the handler outlives both `call` and this function. It fits only
    // operations that take no arguments and return nothing; those with arguments, such as
    // OpenPopup_HR(false), get their own lambda.
    return [self, op] {
      if (UIManager* ui = self.Get()) (ui->*op)();
    };
  };
  Listen(compassObj, call(&UIManager::OnCompass));
  Listen(ClothesIconButton, call(&UIManager::OnReleaseChagneClothesIcon));
  Listen(mapBtnObj, [] { GlobalEvent::I()->LoadSceneAdditive("1.WorldMap"); });
  Listen(skinBtnObj, [] { GlobalEvent::I()->LoadSceneAdditive("2.Skin"); });
  Listen(shopBtnObj, [] { GlobalEvent::I()->OpenPopupShop(); });
  Listen(missionBtnObj, [self] {
    if (self) self->OpenPopup_Mission(true);
  });
  ListenPanelClose(HR_Popup, [self] {
    if (self) self->OpenPopup_HR(false);
  });
  ListenPanelClose(Upgrade_Popup, [self] {
    if (self) self->OpenPopup_Upgrade(false);
  });
  ListenPanelClose(missionPopup, [self] {
    if (self) self->OpenPopup_Mission(false);
  });
  ListenPanelClose(changeClothesPopup, call(&UIManager::CloseSelectClothes));
  ListenPanelClose(rotationPopup, [self] {
    // The type is read when the button is clicked, not when it is wired, so the call carries the
    // one live_ holds at that moment.
    if (self) self->OpenPopup_RotationItem(false, self->live_.rotationType);
  });
  ListenPanelClose(notice_Popup, call(&UIManager::ConfirmNotice));
  if (IngamePanel* notice = PanelOf(notice_Popup))
    if (engine::Button* b = notice->actionButton.Get())
      live_.clicks.emplace_back(b, b->onClick.Subscribe(call(&UIManager::ConfirmNotice)));
  ListenPanelClose(freeRewardPopup, [self] {
    if (self) self->ClosePanel(self->freeRewardPopup);
  });
  ListenPanelClose(OrderPopup_U, [self] {
    if (self) self->ClosePanel(self->OrderPopup_U);
  });
  ListenPanelClose(OrderPopup_D, [self] {
    if (self) self->ClosePanel(self->OrderPopup_D);
  });
  if (IngamePanel* gift = PanelOf(freeRewardPopup))
    if (engine::Button* b = gift->actionButton.Get())
      live_.clicks.emplace_back(b, b->onClick.Subscribe([self] {
        if (self) self->TakeFreeReward();
      }));
  // `type` is captured by value, so each of the two order panels collects its own customer's
  // order. A panel that is missing or has no action button is passed over.
  for (CustomerType type : {CustomerType::Utuber, CustomerType::Delivery}) {
    IngamePanel* p = PanelOf(OrderPanelOf(type));
    if (engine::Button* b = p ? p->actionButton.Get() : nullptr)
      live_.clicks.emplace_back(b, b->onClick.Subscribe([self, type] {
        if (self) self->CollectOrder(type);
      }));
  }
  if (engine::UiAnimator* anim = ClothesIconAnimations.Get()) {
    // Remembers which animator was subscribed to, so Unwire removes the handler from that same one
    // even if ClothesIconAnimations has been pointed elsewhere since.
    live_.listenedIcon = anim;
    live_.iconFinished = anim->onFinished.Subscribe([self](const std::string& clip) {
      // The animator reports each finished clip by name; only the end of the icon's start clip
      // moves the icon on, and other clips are ignored here.
      if (self && clip == "ClothesIcon_Start") self->OnIconAnimationEnd();
    });
  }
}

// The same short form UiIntAnimate settles on, so a price and a counter with equal values read
// alike.
std::string UIManager::FormatPrice(int amount) const { return EnhancedExtensions::ToStringKilo(amount); }

void UIManager::InitPointUI() {
  if (PointUI* p = pointUI.Get()) p->SetPointInit();
}

// Counterpart of WireUp. Buttons and the animator are fetched through their Refs again because
// they may already be gone. Emptying the list and the animator reference makes a repeated call
// harmless and lets the next WireUp start from nothing.
void UIManager::Unwire() {
  widgetsPort_.Reset();
  progressPort_.Reset();
  for (auto& [button, handle] : live_.clicks)
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(handle);
  live_.clicks.clear();
  if (engine::UiAnimator* anim = live_.listenedIcon.Get()) anim->onFinished.Unsubscribe(live_.iconFinished);
  live_.listenedIcon = nullptr;
}

// --- helpers -----------------------------------------------------------------

engine::Camera* UIManager::WorldCamera() const {
  if (engine::Camera* c = mainCamera.Get()) return c;
  return engine::Camera::Main();
}

engine::Canvas* UIManager::RootCanvas() const { return hud::CanvasOf(transform()); }

// Returns false without a camera or a canvas and then leaves canvasPoint untouched, so a caller
// has to check the result before using the point.
bool UIManager::WorldToCanvas(const engine::Vec3& world, engine::Vec2& canvasPoint) const {
  engine::Camera* cam = WorldCamera();
  engine::Canvas* canvas = RootCanvas();
  return cam && canvas && hud::WorldToCanvasPoint(*canvas, *cam, world, canvasPoint);
}

// An unset template gives null before the pool is asked, so callers must be ready for null.
engine::GameObject* UIManager::TakeFromPool(engine::GameObject* prefab) {
  if (!prefab) return nullptr;
  return PoolManager::I()->Spawn(prefab);
}

// The position the player itself reports comes first. Otherwise the object tagged "Player" is
// looked up and kept in live_.player, and the search is repeated only while that reference is
// empty. With neither there is no position, which differs from a player standing at the origin.
std::optional<engine::Vec3> UIManager::PlayerPosition() {
  if (const PlayerWhereabouts* player = Port<PlayerWhereabouts>::Find()) return player->PlayerPosition();
  if (!live_.player) live_.player = engine::GameObject::FindWithTag("Player");
  if (engine::GameObject* p = live_.player.Get()) return p->transform().Position();
  return std::nullopt;
}

// The fallback compares with the position stored by the previous call, so it is meant to be called
// once a frame, as TickIdleZoom does. A second call in the same frame would find no distance and
// report a standing player.
bool UIManager::PlayerMoving() {
  if (const PlayerWhereabouts* player = Port<PlayerWhereabouts>::Find()) return player->IsPlayerMoving();
  // Without a word from the player, it walks when it moved since last frame.
  const std::optional<engine::Vec3> now = PlayerPosition();
  // The limit is a distance per call, not a speed: a step of 0.05 counts as walking, one of
  // 0.00005 does not. The first call has no earlier position and returns false.
  const bool moved = now && live_.lastPlayerPos && glm::distance(*now, *live_.lastPlayerPos) > 1e-4f;
  // An absent position is stored too, so a player who disappears and turns up elsewhere is not
  // taken to have walked there.
  live_.lastPlayerPos = now;
  return moved;
}

// Without a canvas this gives (0, 0), which looks like any other point; unlike WorldToCanvas it
// does not report failure.
engine::Vec2 UIManager::ScreenPixelToCanvas(engine::Vec2 pixel) const {
  const engine::Canvas* canvas = RootCanvas();
  return canvas ? canvas->ScreenToCanvas(pixel) : engine::Vec2(0);
}

// --- idle zoom -----------------------------------------------------------------

void UIManager::SetZoomOutTimer_Init() { zoomOutTimer = 0; }

// IdleZoomOut is built anew each frame and holds nothing between frames. The lasting state is this
// screen's zoomOutTimer and isZoomOut_, so the timer is copied in before Tick and back out after
// it.
void UIManager::TickIdleZoom(float dt) {
  ZoomRequest& request = Port<ZoomRequest>::Get();
  const bool pending = request.IsZoomPending();
  // Asked every frame, even while a zoom is pending, because PlayerMoving's fallback needs a
  // stored position that is exactly one frame old.
  const bool moving = PlayerMoving();
  IdleZoomOut zoom;
  zoom.zoomOutTimer = zoomOutTimer;
  zoom.zoomOutTime = zoomOutTime;
  const bool zoomed = zoom.Tick(dt, pending, moving, isZoomOut_, Plinth::FollowCamera::Instance());
  // Without this copy each frame would start from the same old value and the idle time would never
  // add up.
  zoomOutTimer = zoom.zoomOutTimer;
  // A pending request is dropped only once Tick reports a zoom; until then it stays and is offered
  // again next frame.
  if (zoomed) request.ClearZoomPending();
}

// --- other -----------------------------------------------------------------------

void UIManager::Init() {
  // Everything that could be left open from earlier play is closed first, and only then are the
  // points, the balance and the attention marks filled in from the stored data. OnResetButton runs
  // this on a screen already in use, so each step has to bear being repeated.
  SetActive(moneyTxtUI, false);
  OffResolveUI();
  OffGuideText();
  OpenPopup_HR(false);
  OpenPopup_Upgrade(false);
  OffOrderPopup();
  OffArrowUI(1);
  OffArrowUI(2);
  InitPoint();
  setMoney(GameInfo::Money());

  SetSkinAlarmOnOff(!EnhancedExtensions::SkinHasAny(GlobalData::I()->Skins(), kBasicSkins));
  // The shop mark shows for any stored value other than 1.
  SetShopAlarmOnOff(GameInfo::isPurchase() != 1);
  if (GameInfo::isNewStageOpen() == 1)
    SetMapAlarmOnOff(true, true);
  else
    SetMapAlarmOnOff(false, false);

  const int stage = GameInfo::StageNumber();
  const GameInfo* gi = GameInfo::Instance();
  // Without a GameInfo instance the tutorial number counts as 0, which keeps the mission mark
  // below off in stage 2.
  const int tutorial = gi ? gi->GetTutorialNumber() : 0;
  // The missions are asked for a reward only when they are open. In stage 2 the tutorial must also
  // be past step 2: step 2 gives no mark, step 3 does. From stage 3 on the step does not matter,
  // and stage 1 never qualifies.
  if (GameInfo::isOpenMission() == 1 && Port<Missions>::Get().RewardAble() &&
      ((stage == 2 && tutorial > 2) || stage > 2))
    SetMissionAlarmOnOff(true, false);
}

// The callback may be unset, and calling an empty std::function would throw. It is not cleared
// afterwards, so it runs again on the next call until SetBuySkinCallback replaces it.
void UIManager::BuySkiinCallback() {
  if (afterSkinPurchase) afterSkinPurchase();
}

void UIManager::SaveData() { SaveLoadData::SaveCurrent(); }

// The stage is reset and set up again before the screen's Init, because Init reads the balance,
// the stage number and the flags it shows. With no stage loaded, the screen and the office figures
// are still reset.
void UIManager::OnResetButton() {
  StageManager* stage = StageManager::Instance();
  if (StagePrefab* root = stage ? stage->myStage.Get() : nullptr) {
    root->Reset();
    root->Init();
  }
  Init();
  ResetOffice();
}

void UIManager::ResetOffice() {
  GameInfo::SetOfficeSeqNumber(0);
  GameInfo::SetOfficePayFor(0);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The strings are the keys the scene file uses, so renaming a member must leave its string as it
// is, or the stored reference no longer finds its field. Members filled while running are left
// out: the live arrows, the two order bubble copies and zoomOutTimer, for example. A new element
// placed in the HUD prefab needs its own line here to be loaded.
void BindUIManager() {
  using engine::Registry;
  Registry::Component<UIManager>("UIManager")
      .Field("mainCamera", &UIManager::mainCamera)
      .Field("IngameObj", &UIManager::IngameObj)
      .Field("MoneyGoodsContainer", &UIManager::MoneyGoodsContainer)
      .Field("fx_canvas", &UIManager::fx_canvas)
      .Field("fx_upgrade", &UIManager::fx_upgrade)
      .Field("moneyToTrans", &UIManager::moneyToTrans)
      .Field("jewelToTrans", &UIManager::jewelToTrans)
      .Field("moneyTxtUI", &UIManager::moneyTxtUI)
      .Field("moneyTxtUI_txt", &UIManager::moneyTxtUI_txt)
      .Field("pointUI", &UIManager::pointUI)
      .Field("mapBtnObj", &UIManager::mapBtnObj)
      .Field("mapBtn_reddot", &UIManager::mapBtn_reddot)
      .Field("mapBtn_fx", &UIManager::mapBtn_fx)
      .Field("mapBtn_arrow", &UIManager::mapBtn_arrow)
      .Field("missionBtnObj", &UIManager::missionBtnObj)
      .Field("missionBtn_reddot", &UIManager::missionBtn_reddot)
      .Field("missionBtn_fx", &UIManager::missionBtn_fx)
      .Field("missionBtn_arrow", &UIManager::missionBtn_arrow)
      .Field("skinBtnObj", &UIManager::skinBtnObj)
      .Field("skinBtn_reddot", &UIManager::skinBtn_reddot)
      .Field("shopBtnObj", &UIManager::shopBtnObj)
      .Field("shopBtn_reddot", &UIManager::shopBtn_reddot)
      .Field("compassObj", &UIManager::compassObj)
      .Field("compassSpeech", &UIManager::compassSpeech)
      .Field("GuideTxtObj", &UIManager::GuideTxtObj)
      .Field("GuideTxt", &UIManager::GuideTxt)
      .Field("noticeTxtObj", &UIManager::noticeTxtObj)
      .Field("noticeTxtObj_txt", &UIManager::noticeTxtObj_txt)
      .Field("speechUI", &UIManager::speechUI)
      .Field("destinationObj", &UIManager::destinationObj)
      .Field("ArrowUI", &UIManager::ArrowUI)
      .Field("ArrowUI_red", &UIManager::ArrowUI_red)
      .Field("indicator", &UIManager::indicator)
      .Field("targetObj", &UIManager::targetObj)
      .Field("isArrowDir", &UIManager::isArrowDir)
      .Field("TimerRoller", &UIManager::TimerRoller)
      .Field("TimerRollerTxt", &UIManager::TimerRollerTxt)
      .Field("TimerRollerFill", &UIManager::TimerRollerFill)
      .Field("TimerCart", &UIManager::TimerCart)
      .Field("TimerCartTxt", &UIManager::TimerCartTxt)
      .Field("TimerCartFill", &UIManager::TimerCartFill)
      .Field("HR_Popup", &UIManager::HR_Popup)
      .Field("Upgrade_Popup", &UIManager::Upgrade_Popup)
      .Field("rotationPopup", &UIManager::rotationPopup)
      .Field("changeClothesPopup", &UIManager::changeClothesPopup)
      .Field("notice_Popup", &UIManager::notice_Popup)
      .Field("freeRewardPopup", &UIManager::freeRewardPopup)
      .Field("missionPopup", &UIManager::missionPopup)
      .Field("OrderPopup_U", &UIManager::OrderPopup_U)
      .Field("OrderPopup_D", &UIManager::OrderPopup_D)
      .Field("OrderUI", &UIManager::OrderUI)
      .Field("bubbleLayer", &UIManager::bubbleLayer)
      .Field("arrowLayer", &UIManager::arrowLayer)
      .Field("ResolveUI", &UIManager::ResolveUI)
      .Field("ResolveBar", &UIManager::ResolveBar)
      .Field("ClothesIconButton", &UIManager::ClothesIconButton)
      .Field("ClothesIconAnimations", &UIManager::ClothesIconAnimations)
      .Field("OP_PointStar", &UIManager::OP_PointStar)
      .Field("OP_GUI_Money", &UIManager::OP_GUI_Money)
      .Field("OP_GUI_JEWEL", &UIManager::OP_GUI_JEWEL)
      .Field("OP_MaxUI", &UIManager::OP_MaxUI)
      .Field("OP_CounterOrderUI", &UIManager::OP_CounterOrderUI)
      .Field("OP_2X_UI", &UIManager::OP_2X_UI)
      .Field("OP_3X_UI", &UIManager::OP_3X_UI)
      .Field("LivePrefab", &UIManager::LivePrefab)
      .Field("zoomOutTime", &UIManager::zoomOutTime);
}

}  // namespace game

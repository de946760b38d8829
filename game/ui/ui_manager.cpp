// The store's in-game screen and the operations gameplay calls on it.
#include "game/ui/ui_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/summary.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/global_event.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/save_load_data.h"
#include "game/stage/build_sign.h"
#include "game/stage/sign_links.h"
#include "game/stations/machine_links.h"
#include "game/stations/stack_links.h"
#include "game/ui/enhanced_extensions.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/hud_text.h"
#include "game/ui/point_ui.h"
#include "game/ui/speech_ui.h"

namespace game {

namespace {

constexpr char kLog[] = "UIManager";
// How far a fly-in icon bursts out before it heads for its counter, in
// canvas units (about the width of two icons).
constexpr float kFlyBurst = 80.0f;
constexpr float kFlyBurstSeconds = 0.2f;
constexpr float kFlyWaitSeconds = 0.2f;
constexpr float kFlyWaitStep = 0.02f;
constexpr float kFlyHomeSeconds = 0.5f;
// Attention effects and arrows go out by themselves after this long.
constexpr float kAlarmFxSeconds = 15.0f;
constexpr float kCompassSpeechSeconds = 5.0f;
// The six skins of the first shop page; owning none lights the skin button.
const std::vector<SkinFlags> kBasicSkins = {SkinFlags::koala,  SkinFlags::rapper,   SkinFlags::rainbowgirl,
                                            SkinFlags::cowboy, SkinFlags::designer, SkinFlags::pixelboy};

void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* g = r.Get()) g->SetActive(on);
}

bool IsActive(const engine::Ref<engine::GameObject>& r) {
  const engine::GameObject* g = r.Get();
  return g && g->ActiveInHierarchy();
}

void SetText(const engine::Ref<engine::Text>& r, const std::string& s) {
  if (engine::Text* t = r.Get()) t->SetText(s);
}

engine::RectTransform* RectOf(engine::GameObject& go) {
  auto* rt = go.GetComponent<engine::RectTransform>();
  return rt ? rt : go.AddComponent<engine::RectTransform>();
}

// The button on `go`, if it has one.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& r) {
  engine::GameObject* g = r.Get();
  return g ? g->GetComponent<engine::Button>() : nullptr;
}

void PlayClip(engine::GameObject* go, const char* clip) {
  if (!go) return;
  if (auto* anim = go->GetComponentInChildren<engine::UiAnimator>()) anim->Play(clip);
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------

void UIManager::Awake() { Register(this); }

void UIManager::OnEnable() { FillSlots(); }

void UIManager::OnDisable() {
  ClearSlots();
  live_.moneyLabelSeq.Kill();
  live_.compassSeq.Kill();
  live_.buttonsSeq.Kill();
  live_.mapFxSeq.Kill();
  live_.missionFxSeq.Kill();
  IsSpeech = false;
}

void UIManager::Update() {
  LinkGameInfo();
  TickIdleZoom(engine::Time::DeltaTime());
}

void UIManager::FillSlots() {
  engine::Ref<UIManager> self = this;
  SignLinks& s = SignLinks::Get();
  s.decreaseMoney = [self](int n) {
    if (self) self->DecreaseMoney(n);
  };
  s.onSpeech = [self](int bubble, float seconds) {
    if (self) self->ShowSpeech(bubble, kDefaultSpeechSpaceY, seconds);
  };
  s.compassTarget = [self]() -> BuildSign* {
    engine::GameObject* d = self ? self->destinationObj.Get() : nullptr;
    return d ? d->GetComponent<BuildSign>() : nullptr;
  };
  s.clearCompassTarget = [self] {
    if (self) self->SetDestination(nullptr);
  };
  s.formatPrice = [](int n) { return EnhancedExtensions::ToStringKilo(n); };

  StackLinks::Get().takeMultiplierMarker = [self](int multiple) -> engine::GameObject* {
    if (!self) return nullptr;
    return multiple == 2 ? self->Get2XUI() : self->Get3XUI();
  };

  MachineLinks& m = MachineLinks::Get();
  m.getMaxUI = [self]() -> engine::GameObject* { return self ? self->GetMaxUI() : nullptr; };
  m.onChangeClothesIcon = [self](int machine, engine::Vec3 pos) {
    if (self) self->OnChagneClothesIcon(machine, pos);
  };
  m.offChangeClothesIcon = [self] {
    if (self) self->OffChangeClothesIcon();
  };
  m.onIconAnimationEnd = [self] {
    if (self) self->OnIconAnimationEnd();
  };

  GlobalEvent::I()->links.setMapButtonAlarm = [self](bool on) {
    if (self) self->SetMapAlarmOnOff(on, false);
  };
  LinkGameInfo();

  if (engine::Button* b = ButtonOf(compassObj))
    live_.compassClick = b->onClick.Subscribe([self] {
      if (self) self->OnCompass();
    });
  if (engine::Button* b = ButtonOf(ClothesIconButton))
    live_.clothesIconClick = b->onClick.Subscribe([self] {
      if (self) self->OnReleaseChagneClothesIcon();
    });
}

// GameInfo may wake after the HUD; its slots are filled once it is there.
void UIManager::LinkGameInfo() {
  GameInfo* gi = GameInfo::Instance();
  if (!gi || live_.linkedInfo.Get() == gi) return;
  engine::Ref<UIManager> self = this;
  gi->links.initPointUI = [self] {
    if (self)
      if (PointUI* p = self->pointUI.Get()) p->SetPointInit();
  };
  gi->links.setPointText = [self] {
    if (self) self->SetPointText();
  };
  gi->links.setMapAlarm = [self](bool on) {
    if (self) self->SetMapAlarmOnOff(on, false);
  };
  live_.linkedInfo = gi;
}

void UIManager::ClearSlots() {
  SignLinks& s = SignLinks::Get();
  s.decreaseMoney = nullptr;
  s.onSpeech = nullptr;
  s.compassTarget = nullptr;
  s.clearCompassTarget = nullptr;
  s.formatPrice = nullptr;
  StackLinks::Get().takeMultiplierMarker = nullptr;
  MachineLinks& m = MachineLinks::Get();
  m.getMaxUI = nullptr;
  m.onChangeClothesIcon = nullptr;
  m.offChangeClothesIcon = nullptr;
  m.onIconAnimationEnd = nullptr;
  GlobalEvent::I()->links.setMapButtonAlarm = nullptr;
  if (engine::Button* b = ButtonOf(compassObj)) b->onClick.Unsubscribe(live_.compassClick);
  if (engine::Button* b = ButtonOf(ClothesIconButton)) b->onClick.Unsubscribe(live_.clothesIconClick);
  if (auto* gi = static_cast<GameInfo*>(live_.linkedInfo.Get())) {
    gi->links.initPointUI = nullptr;
    gi->links.setPointText = nullptr;
    gi->links.setMapAlarm = nullptr;
  }
  live_.linkedInfo = nullptr;
}

// --- helpers -----------------------------------------------------------------

engine::Camera* UIManager::WorldCamera() const {
  if (engine::Camera* c = mainCamera.Get()) return c;
  return engine::Camera::Main();
}

engine::Canvas* UIManager::RootCanvas() const { return hud::CanvasOf(transform()); }

bool UIManager::WorldToCanvas(const engine::Vec3& world, engine::Vec2& canvasPoint) const {
  engine::Camera* cam = WorldCamera();
  engine::Canvas* canvas = RootCanvas();
  return cam && canvas && hud::WorldToCanvasPoint(*canvas, *cam, world, canvasPoint);
}

engine::GameObject* UIManager::TakeFromPool(engine::GameObject* prefab) {
  if (!prefab) return nullptr;
  return PoolManager::I()->Spawn(prefab);
}

std::optional<engine::Vec3> UIManager::PlayerPosition() {
  if (links.playerPosition) return links.playerPosition();
  if (!live_.player) live_.player = engine::GameObject::FindWithTag("Player");
  if (engine::GameObject* p = live_.player.Get()) return p->transform().Position();
  return std::nullopt;
}

bool UIManager::PlayerMoving() {
  if (links.isPlayerMoving) return links.isPlayerMoving();
  // Without a word from the player, it walks when it moved since last frame.
  const std::optional<engine::Vec3> now = PlayerPosition();
  const bool moved = now && live_.lastPlayerPos && glm::distance(*now, *live_.lastPlayerPos) > 1e-4f;
  live_.lastPlayerPos = now;
  return moved;
}

// --- money, jewels and numbers -----------------------------------------------

void UIManager::setMoney(int num) { GameInfo::SetMoney(std::max(num, 0)); }

void UIManager::setJewel(int num) { GameInfo::SetJewel(std::max(num, 0)); }

void UIManager::IncreaseMoney(int num) {
  const int64_t sum = static_cast<int64_t>(GameInfo::Money()) + num;
  setMoney(static_cast<int>(std::min<int64_t>(sum, INT_MAX)));
}

bool UIManager::DecreaseMoney(int num) {
  const int money = GameInfo::Money();
  if (money < num) return false;
  setMoney(money - num);
  return true;
}

void UIManager::OnBtnJewel(int jewel, std::function<void()> callback) {
  const int have = GameInfo::Jewel();
  if (have < jewel) {
    GlobalEvent::I()->OpenPopupShop();
    return;
  }
  setJewel(have - jewel);
  if (callback) callback();
}

std::string UIManager::GetNumberStr(int num) {
  if (num >= 1000000) {
    const int m = num / 1000000, r = num % 1000000, d = r / 10000;
    if (r >= 100000) return fmt::format("{}.{}M", m, d);
    if (r >= 10001) return fmt::format("{}.0{}M", m, d);
    return fmt::format("{}M", m);
  }
  if (num >= 1000) {
    const int k = num / 1000, r = num % 1000, d = r / 10;
    if (r >= 100) return fmt::format("{}.{}K", k, d);
    if (r >= 11) return fmt::format("{}.0{}K", k, d);
    return fmt::format("{}K", k);
  }
  return std::to_string(num);
}

std::string UIManager::SetTimer(int num) {
  if (num < 0) return {};
  if (num < 60) return fmt::format("{}S", num);
  return fmt::format("{}M {}S", num / 60, num % 60);
}

std::string UIManager::TimerText(int seconds) {
  seconds = std::max(seconds, 0);
  return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

void UIManager::PlayTakeMoney(int moneyNum, bool isText) { PlayTakeMoneyFrom(moneyNum, isText, nullptr); }

void UIManager::PlayTakeMoneyFrom(int moneyNum, bool isText, engine::Transform* from) {
  if (isText) ShowMoneyLabel(moneyNum);
  engine::Ref<UIManager> self = this;
  FlyIcons(OP_GUI_Money.Get(), kMoneyIcons, kMoneyIconScale, from, moneyToTrans.Get(), [self, moneyNum] {
    // Rewards are money the books did not see on a pile.
    engine::Summary::Add("money_rewards", moneyNum);
    if (self)
      self->IncreaseMoney(moneyNum);
    else
      GameInfo::SetMoney(std::max(GameInfo::Money() + moneyNum, 0));
  });
}

void UIManager::PlayTakeJewel(int moneyNum, int viewNum) { PlayTakeJewel(moneyNum, viewNum, nullptr); }

void UIManager::PlayTakeJewel(int moneyNum, int viewNum, engine::Transform* from) {
  FlyIcons(OP_GUI_JEWEL.Get(), viewNum, kJewelIconScale, from, jewelToTrans.Get(),
           [moneyNum] { GameInfo::SetJewel(std::max(GameInfo::Jewel() + moneyNum, 0)); });
}

void UIManager::FlyIcons(engine::GameObject* prefab, int count, float scale, engine::Transform* from,
                         engine::Transform* target, std::function<void()> credit) {
  StackLinks::Get().PlaySound("cash");
  if (count <= 0) return;
  engine::Transform* parent = from ? from : IngameObj.Get();
  if (!parent) parent = &transform();
  if (!prefab) {
    // Without icons to fly, the amount still arrives.
    engine::log::Error(kLog, "UIManager ] fly-in icon ERROR");
    if (credit) credit();
    return;
  }
  const engine::Canvas* canvas = RootCanvas();
  const engine::Vec2 screenStart(static_cast<float>(engine::Screen::Width() / 2),
                                 static_cast<float>(engine::Screen::Height() / 2 + kFlyStartRaise));
  const engine::Vec2 start = canvas ? canvas->ScreenToCanvas(screenStart) : engine::Vec2(0);
  engine::Vec2 end = start;
  if (target)
    if (auto* trt = target->gameObject().GetComponent<engine::RectTransform>()) end = hud::CanvasPointOf(*trt);

  for (int i = 0; i < count; ++i) {
    engine::GameObject* icon = TakeFromPool(prefab);
    if (!icon) continue;
    icon->transform().SetParent(parent, false);
    icon->transform().SetLocalScale(scale);
    engine::RectTransform* rt = RectOf(*icon);
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f);
    hud::PlaceAtCanvasPoint(*rt, start);

    const float angle = static_cast<float>(engine::Random::Game().Range(0, 360)) * engine::kDeg2Rad;
    const engine::Vec2 burst = start + engine::Vec2(std::cos(angle), std::sin(angle)) * kFlyBurst;
    auto get = [rt] { return hud::CanvasPointOf(*rt); };
    auto set = [rt](engine::Vec2 p) { hud::PlaceAtCanvasPoint(*rt, p); };
    const bool last = i == count - 1;
    engine::Ref<engine::GameObject> iconRef = icon;
    engine::tween::NewSequence()
        .Append(engine::tween::To(*rt, get, set, burst, kFlyBurstSeconds))
        .AppendInterval(kFlyWaitSeconds + kFlyWaitStep * static_cast<float>(i))
        .Append(engine::tween::To(*rt, get, set, end, kFlyHomeSeconds).SetEase(engine::Ease::InQuad))
        .AppendCallback([iconRef, last, credit] {
          if (last && credit) credit();
          if (engine::GameObject* g = iconRef.Get()) PoolManager::I()->Despawn(g);
        })
        .SetLink(*icon);
  }
}

void UIManager::ShowMoneyLabel(int amount) {
  engine::GameObject* label = moneyTxtUI.Get();
  if (!label) return;
  label->SetActive(true);
  SetText(moneyTxtUI_txt, "$" + std::to_string(amount));
  live_.moneyLabelSeq.Kill();
  engine::Transform& t = label->transform();
  engine::Ref<engine::GameObject> ref = label;
  live_.moneyLabelSeq = engine::tween::NewSequence();
  live_.moneyLabelSeq.AppendCallback([&t] { t.SetLocalScale(0.2f); })
      .Append(engine::tween::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack))
      .AppendInterval(3.0f)
      .AppendCallback([ref] {
        if (engine::GameObject* g = ref.Get()) g->SetActive(false);
      })
      .SetLink(*label);
  StopCoroutine(live_.moneyLabelCount);
  live_.moneyLabelCount = StartCoroutine(MoneyLabelCountIE(amount));
}

engine::Routine UIManager::MoneyLabelCountIE(int amount) {
  if (amount <= 0) {
    SetText(moneyTxtUI_txt, "$" + std::to_string(amount));
    co_return;
  }
  float value = 0;
  while (value < static_cast<float>(amount)) {
    SetText(moneyTxtUI_txt, "$" + std::to_string(static_cast<int>(value)));
    co_await engine::NextFrame();
    value += static_cast<float>(amount) * engine::Time::DeltaTime();
  }
  SetText(moneyTxtUI_txt, "$" + std::to_string(amount));
}

void UIManager::InitPoint() {
  if (GameInfo* gi = GameInfo::Instance()) gi->SetStageLevel();
  if (PointUI* p = pointUI.Get()) p->SetPointInit();
}

void UIManager::SetPointText() {
  // GameInfo has recomputed the stage level before it calls this.
  PointStarAni();
  if (PointUI* p = pointUI.Get()) p->Open();
}

// Arrives with the HUD issue (the star fly-in; the bar itself fills now).
void UIManager::PointStarAni() {}

engine::GameObject* UIManager::GetMaxUI() {
  if (!OP_MaxUI) engine::log::Error(kLog, "UIManager ] OP_MaxUI ERROR");
  return TakeFromPool(OP_MaxUI.Get());
}

engine::GameObject* UIManager::Get2XUI() {
  if (!OP_2X_UI) engine::log::Error(kLog, "UIManager ] OP_2X_UI ERROR");
  return TakeFromPool(OP_2X_UI.Get());
}

engine::GameObject* UIManager::Get3XUI() {
  if (!OP_3X_UI) engine::log::Error(kLog, "UIManager ] OP_3X_UI ERROR");
  return TakeFromPool(OP_3X_UI.Get());
}

// Arrives with the HUD issue (the counter's order bubbles come with the counter).
void UIManager::OnCounterUI_Order(engine::Transform*) {}

void UIManager::CreateFx_UIUpgrade(engine::Vec3 pos) {
  const engine::GameObject* fx = fx_upgrade.Get();
  if (!fx) return;
  engine::Transform* parent = fx_canvas.Get();
  upgradeFx.push_back(engine::GameObject::Instantiate(*fx, pos, engine::QuatIdentity(), parent));
}

void UIManager::DeleteFx_UIUpgrade() {
  for (auto& fx : upgradeFx)
    if (engine::GameObject* g = fx.Get()) engine::GameObject::Destroy(g);
  upgradeFx.clear();
}

// --- panels ------------------------------------------------------------------

void UIManager::OpenPopup_HR(bool b) {
  SetActive(HR_Popup, b);
  if (!b) DeleteFx_UIUpgrade();
  isZoomOut_ = !b;
}

void UIManager::OpenPopup_Upgrade(bool b) {
  SetActive(Upgrade_Popup, b);
  if (!b) DeleteFx_UIUpgrade();
  isZoomOut_ = !b;
}

void UIManager::OpenPopup_Mission(bool b) {
  SetMissionAlarmOff();
  SetActive(missionPopup, b);
}

// The clothes-choice panel arrives with the HUD issue; the zoom rule holds now.
void UIManager::OpenSelectClothes(int machine1_2) {
  machineNumber = machine1_2;
  isZoomOut_ = false;
}

void UIManager::CloseSelectClothes() {
  SetActive(changeClothesPopup, false);
  isZoomOut_ = true;
}

// Arrives with the HUD issue (the rotation-item panel).
void UIManager::OpenPopup_RotationItem(bool, RotationEventType) {}
// Arrives with the HUD issue (the rotation-item panel).
void UIManager::OpenPopup_RotationItem(bool, RotationEventType, RotationItem*) {}
// Arrives with the HUD issue (the special customers' order panels).
void UIManager::OnOrderPopup(Customer*, int, int, int) {}

void UIManager::OffOrderPopup() {
  SetActive(OrderPopup_U, false);
  SetActive(OrderPopup_D, false);
}

// Arrives with the HUD issue (the special customers' order panels).
void UIManager::UpdateOrderPopup(CustomerType, int, float) {}
// Arrives with the HUD issue (the special customers' order panels).
void UIManager::SetOrderRewardButton(CustomerType) {}
// Arrives with the HUD issue (the notice panel).
void UIManager::OnVipRoomPopup() {}
// Arrives with the HUD issue (the notice panel).
void UIManager::OnFreeJewelPopup() {}
// Arrives with the HUD issue (the notice panel).
void UIManager::OnClearGemPopup_1() {}
// Arrives with the HUD issue (the notice panel).
void UIManager::OnClearGemPopup_2() {}
// Arrives with the HUD issue (the free-reward panel).
void UIManager::OnFreeRewardPopup(int) {}

// --- order bubbles -------------------------------------------------------------

// Arrives with the HUD issue (order bubbles over special customers).
void UIManager::OnOrderUI_Utuber(Customer*, engine::Transform*, int, int) {}
// Arrives with the HUD issue (order bubbles over special customers).
void UIManager::OnOrderUI_Delivery(Customer*, engine::Transform*, int, int) {}
// Arrives with the HUD issue (order bubbles over special customers).
void UIManager::OffOrderUI(CustomerType) {}
// Arrives with the HUD issue (order bubbles over special customers).
void UIManager::UpdateOrderUI_Timer(CustomerType, float) {}
// Arrives with the HUD issue (order bubbles over special customers).
void UIManager::UpdateOrderUI_Count(CustomerType, int) {}

// --- guidance ----------------------------------------------------------------

void UIManager::OnGuideText(const std::string& str) {
  OnlyChangeGuideText(str);
  SetActive(GuideTxtObj, true);
}

void UIManager::OnlyChangeGuideText(const std::string& str) {
  guideText_ = str;
  SetText(GuideTxt, str);
}

void UIManager::OffGuideText() { SetActive(GuideTxtObj, false); }

bool UIManager::IsGuideTextShown() const { return IsActive(GuideTxtObj); }

// Arrives with the HUD issue (the tutorial's bouncing arrows).
void UIManager::OnArrowUI(engine::Transform*, engine::Vec3, int) {}

void UIManager::OffArrowUI(int arrowType) { SetActive(arrowType == 1 ? arrowObject : arrowObject_red, false); }

// The off-screen indicator arrives with the HUD issue; its target is kept.
void UIManager::OnArrowDirect(engine::GameObject* obj) {
  targetObj = obj;
  isArrowDir = true;
}

void UIManager::OffArrowDirect() {
  isArrowDir = false;
  hasIndicator = false;
}

// Arrives with the HUD issue (the off-screen indicator's colours).
void UIManager::SetArrowDirect(int) {}

void UIManager::OnOff_Compass(bool b, bool tutoB) {
  SetActive(compassObj, b);
  live_.compassSeq.Kill();
  engine::GameObject* speech = compassSpeech.Get();
  if (!speech) return;
  if (!b || !tutoB) {
    speech->SetActive(false);
    return;
  }
  speech->SetActive(true);
  engine::Transform& t = speech->transform();
  auto pulse = engine::tween::NewSequence();
  pulse.Append(engine::tween::Scale(t, 1.02f, 0.4f).SetEase(engine::Ease::InExpo))
      .AppendInterval(0.1f)
      .Append(engine::tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutExpo))
      .SetLoops(-1)
      .SetLink(*speech);
  engine::Ref<engine::GameObject> ref = speech;
  live_.compassSeq = engine::tween::NewSequence();
  live_.compassSeq.AppendInterval(kCompassSpeechSeconds)
      .AppendCallback([pulse, ref]() mutable {
        pulse.Kill();
        if (engine::GameObject* g = ref.Get()) {
          g->transform().SetLocalScale(1.0f);
          g->SetActive(false);
        }
      })
      .OnKill([pulse]() mutable { pulse.Kill(); })
      .SetLink(*speech);
}

void UIManager::OnCompass() {
  engine::GameObject* dest = destinationObj.Get();
  if (!dest) {
    OnNoticeTxt(hud::Text("ui", "compass-notask"));
    return;
  }
  if (auto* cam = Plinth::FollowCamera::Instance()) cam->CameraMoveTarget(&dest->transform(), 2, 0);
}

void UIManager::SetDestination(engine::GameObject* obj) { destinationObj = obj; }

void UIManager::OnNoticeTxt(const std::string& str) {
  SetActive(noticeTxtObj, true);
  SetText(noticeTxtObj_txt, str);
  // Every notice hides the line 2 s after itself, so a later notice may be
  // cut short by an earlier one's hide: the line never lingers.
  StartCoroutine(HideNoticeIE(kNoticeSeconds));
}

engine::Routine UIManager::HideNoticeIE(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  SetActive(noticeTxtObj, false);
}

std::string UIManager::SpeechText(int voiceNum) { return hud::Text("ui", fmt::format("sp-{:02}", voiceNum)); }

void UIManager::OnSpeech(int voiceNum, float spaceY) { ShowSpeech(voiceNum, spaceY, kSpeechSeconds); }

void UIManager::ShowSpeech(int voiceNum, float spaceY, float seconds) {
  SpeechUI* bubble = speechUI.Get();
  if (!bubble) return;
  bubble->gameObject().SetActive(true);
  SetText(bubble->txt, SpeechText(voiceNum));
  IsSpeech = true;
  live_.speechSpaceY = spaceY;
  ChangeSpeechPos(spaceY);
  StartCoroutine(SpeechIE(++live_.speechToken, seconds));
}

engine::Routine UIManager::SpeechIE(int token, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // A newer bubble keeps its own full time.
  if (token != live_.speechToken) co_return;
  if (SpeechUI* bubble = speechUI.Get()) bubble->gameObject().SetActive(false);
  IsSpeech = false;
}

void UIManager::ChangeSpeechPos(float spaceY) {
  SpeechUI* bubble = speechUI.Get();
  if (!bubble || !bubble->gameObject().ActiveInHierarchy()) return;
  const std::optional<engine::Vec3> player = PlayerPosition();
  if (!player) return;
  engine::Vec2 p;
  if (!WorldToCanvas(*player + engine::Vec3(0.5f, spaceY, 0), p)) return;
  hud::PlaceAtCanvasPoint(*RectOf(bubble->gameObject()), p);
}

// --- buttons and attention marks ----------------------------------------------

void UIManager::HideIngameButtons() {
  SetActive(mapBtnObj, false);
  SetActive(skinBtnObj, false);
  SetActive(shopBtnObj, false);
}

void UIManager::ShowIngameButtons(float delayTime) {
  live_.buttonsSeq.Kill();
  live_.buttonsSeq = engine::tween::NewSequence();
  live_.buttonsSeq.AppendInterval(delayTime);
  bool first = true;
  for (auto* btn : {&mapBtnObj, &skinBtnObj, &shopBtnObj}) {
    engine::GameObject* g = btn->Get();
    if (!g) continue;
    g->SetActive(true);
    g->transform().SetLocalScale(0.0f);
    if (!first) live_.buttonsSeq.AppendInterval(0.1f);
    live_.buttonsSeq.Append(engine::tween::Scale(g->transform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack));
    first = false;
  }
  engine::Ref<UIManager> self = this;
  live_.buttonsSeq.AppendCallback([self] {
    if (!self) return;
    self->SetSkinAlarmOnOff(true);
    self->SetShopAlarmOnOff(true);
  });
}

void UIManager::ShowButtonsForDev() {
  live_.buttonsSeq.Kill();
  for (auto* btn : {&mapBtnObj, &skinBtnObj, &shopBtnObj})
    if (engine::GameObject* g = btn->Get()) {
      g->SetActive(true);
      g->transform().SetLocalScale(1.0f);
    }
  OffGuideText();
}

void UIManager::OnOffMissionButton(bool b) {
  SetActive(missionBtnObj, b);
  if (!b) return;
  GlobalEvent::I()->SetMissionCheckAble();
  if (GameInfo::isOpenMission() == 0) SetMissionAlarmOnOff(true, true);
}

void UIManager::SetMapAlarmOnOff(bool b, bool isFirstB) {
  SetActive(mapBtn_reddot, b);
  if (b && isFirstB) {
    SetActive(mapBtn_fx, false);
    SetActive(mapBtn_arrow, false);
    return;
  }
  SetActive(mapBtn_fx, b);
  SetActive(mapBtn_arrow, b);
  live_.mapFxSeq.Kill();
  GameInfo::SetIsNewStageOpen(b ? 1 : 0);
  if (!b) return;
  engine::Ref<UIManager> self = this;
  live_.mapFxSeq = engine::tween::NewSequence();
  live_.mapFxSeq.AppendInterval(kAlarmFxSeconds).AppendCallback([self] {
    if (!self) return;
    SetActive(self->mapBtn_fx, false);
    SetActive(self->mapBtn_arrow, false);
  });
}

void UIManager::SetMapAlarmOff() {
  SetActive(mapBtn_reddot, false);
  SetActive(mapBtn_fx, false);
  SetActive(mapBtn_arrow, false);
  live_.mapFxSeq.Kill();
  GameInfo::SetIsNewStageOpen(0);
}

void UIManager::SetMissionAlarmOnOff(bool b, bool isFirstB) {
  SetActive(missionBtn_reddot, b);
  live_.missionFxSeq.Kill();
  if (!isFirstB) return;
  SetActive(missionBtn_reddot, false);
  SetActive(missionBtn_fx, b);
  SetActive(missionBtn_arrow, b);
  GameInfo::SetIsOpenMission(1);
  engine::Ref<UIManager> self = this;
  live_.missionFxSeq = engine::tween::NewSequence();
  live_.missionFxSeq.AppendInterval(kAlarmFxSeconds).AppendCallback([self] {
    if (!self) return;
    SetActive(self->missionBtn_fx, false);
    SetActive(self->missionBtn_arrow, false);
  });
}

void UIManager::SetMissionAlarmOff() {
  SetActive(missionBtn_reddot, false);
  SetActive(missionBtn_fx, false);
  SetActive(missionBtn_arrow, false);
  live_.missionFxSeq.Kill();
}

void UIManager::SetSkinAlarmOnOff(bool b) { SetActive(skinBtn_reddot, b); }

void UIManager::SetShopAlarmOnOff(bool b) {
  SetActive(shopBtn_reddot, b);
  if (!b) GameInfo::SetIsPurchase(1);
}

// --- timers, resolve, clothes icon --------------------------------------------

void UIManager::SetTimerBar(engine::GameObject* obj, engine::Text* txt, engine::Image* fill, float time, float goal) {
  if (obj) obj->SetActive(true);
  if (txt) txt->SetText(TimerText(static_cast<int>(time)));
  if (fill) fill->fillAmount = goal > 0 ? engine::Clamp01(time / goal) : 0.0f;
}

void UIManager::OnTimerRoller(float time, float goal) {
  SetTimerBar(TimerRoller.Get(), TimerRollerTxt.Get(), TimerRollerFill.Get(), time, goal);
}

void UIManager::OffTimerRoller() { SetActive(TimerRoller, false); }

void UIManager::OnTimerCart(float time, float goal) {
  SetTimerBar(TimerCart.Get(), TimerCartTxt.Get(), TimerCartFill.Get(), time, goal);
}

void UIManager::OffTimerCart() { SetActive(TimerCart, false); }

// Arrives with the HUD issue (the resolve countdown for Call and Doze customers).
void UIManager::OnResolveUI() {
  // A countdown already running keeps running: one customer, one reward.
  if (isResolve) return;
  isResolve = true;
  SetActive(ResolveUI, true);
  if (engine::Image* bar = ResolveBar.Get()) bar->fillAmount = 0;
  StartCoroutine(ResolveIE());
}

engine::Routine UIManager::ResolveIE() {
  // Thirty ticks a tenth of a second apart: the customer is resolved 2.9 s
  // after the player arrives, if the player stays.
  const int goal = kResolveGoal;
  int time = 0;
  while (isResolve && time < goal) {
    if (engine::Image* bar = ResolveBar.Get()) bar->fillAmount = static_cast<float>(time) / goal;
    ++time;
    if (time >= goal) {
      if (Player* p = Player::Instance()) p->ResolveCustomer();
      break;
    }
    co_await engine::WaitForSeconds(kResolveTick);
  }
  OffResolveUI();
}

void UIManager::OffResolveUI() {
  isResolve = false;
  SetActive(ResolveUI, false);
}

void UIManager::OnChagneClothesIcon(int machine1_2, engine::Vec3 pos) {
  machineNumber = machine1_2;
  engine::GameObject* icon = ClothesIconButton.Get();
  if (!icon) return;
  if (!icon->ActiveSelf()) {
    icon->SetActive(true);
    PlayClip(icon, "ClothesIcon_Start");
  }
  const float side = GameInfo::StageNumber() % 2 == 1 ? 0.5f : -0.9f;
  engine::Vec2 p;
  if (WorldToCanvas(pos + engine::Vec3(side, 4.8f, 0), p)) hud::PlaceAtCanvasPoint(*RectOf(*icon), p);
}

void UIManager::OnIconAnimationEnd() { PlayClip(ClothesIconButton.Get(), "ClothesIcon_Idle"); }

void UIManager::OffChangeClothesIcon() { SetActive(ClothesIconButton, false); }

void UIManager::OnReleaseChagneClothesIcon() { OpenSelectClothes(machineNumber); }

// --- idle zoom -----------------------------------------------------------------

void UIManager::SetZoomOutTimer_Init() { zoomOutTimer = 0; }

void UIManager::TickIdleZoom(float dt) {
  const bool pending = links.isZoomPending && links.isZoomPending();
  const bool moving = PlayerMoving();
  IdleZoomOut zoom;
  zoom.zoomOutTimer = zoomOutTimer;
  zoom.zoomOutTime = zoomOutTime;
  const bool zoomed = zoom.Tick(dt, pending, moving, isZoomOut_, Plinth::FollowCamera::Instance());
  zoomOutTimer = zoom.zoomOutTimer;
  if (zoomed && links.clearZoomPending) links.clearZoomPending();
}

// --- other -----------------------------------------------------------------------

void UIManager::Init() {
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
  SetShopAlarmOnOff(GameInfo::isPurchase() != 1);
  if (GameInfo::isNewStageOpen() == 1)
    SetMapAlarmOnOff(true, true);
  else
    SetMapAlarmOnOff(false, false);
  // The mission button's red dot at start arrives with the missions.
}

void UIManager::BuySkiinCallback() {
  if (afterSkinPurchase) afterSkinPurchase();
}

void UIManager::SaveData() { SaveLoadData::SaveCurrent(); }

// The stage root's reset arrives with the developer panel; the screen and the
// office are reset now.
void UIManager::OnResetButton() {
  Init();
  ResetOffice();
}

void UIManager::ResetOffice() {
  GameInfo::SetOfficeSeqNumber(0);
  GameInfo::SetOfficePayFor(0);
}

}  // namespace game

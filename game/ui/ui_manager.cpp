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
#include "game/characters/customer.h"
#include "game/characters/follow_camera.h"
#include "game/characters/player.h"
#include "game/core/pool_manager.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/save_load_data.h"
#include "game/hub/global_event.h"
#include "game/signs/build_sign.h"
#include "game/signs/sign_links.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/machine_links.h"
#include "game/stations/stack_links.h"
#include "game/ui/enhanced_extensions.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/hud_text.h"
#include "game/ui/indicator.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/point_ui.h"
#include "game/ui/speech_ui.h"
#include "game/ui/world_follow.h"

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
constexpr int kStars = 6;
constexpr float kStarScale = 0.5f;
// The resolve bar sits this far from the screen centre, in pixels.
constexpr float kResolveDx = -30, kResolveDy = 200;
// Where the delivery bubble sits on its car in each store (store 4 on).
const engine::Vec3 kDeliveryBubble[] = {
    {-0.6f, 3.8f, -0.6f}, {-0.3f, 3.4f, 0.4f}, {-0.2f, 3.5f, 0.35f}, {0.25f, 3.1f, -0.2f}};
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

void UIManager::Awake() {
  Register(this);
  hudPort_ = Port<Hud>::Register(*this);
}

bool UIManager::IsSelectingClothes() const { return changeClothesPopup && changeClothesPopup->ActiveSelf(); }

void UIManager::SetZoomPendingSource(std::function<bool()> isPending, std::function<void()> clear) {
  links.isZoomPending = std::move(isPending);
  links.clearZoomPending = std::move(clear);
}

void UIManager::OnEnable() { FillSlots(); }

void UIManager::OnDisable() {
  ClearSlots();
  OffArrowDirect();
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

// After the camera has moved this frame.
void UIManager::LateUpdate() { TickIndicator(engine::Time::DeltaTime()); }

void UIManager::Listen(const engine::Ref<engine::GameObject>& obj, std::function<void()> onClick) {
  engine::Button* b = ButtonOf(obj);
  if (!b) return;
  live_.clicks.emplace_back(b, b->onClick.Subscribe(std::move(onClick)));
}

void UIManager::ListenPanelClose(const engine::Ref<engine::GameObject>& panel, std::function<void()> onClose) {
  IngamePanel* p = PanelOf(panel);
  engine::Button* b = p ? p->closeButton.Get() : nullptr;
  if (b) live_.clicks.emplace_back(b, b->onClick.Subscribe(std::move(onClose)));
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

  // Every click runs through the screen's own operations, so a button does
  // exactly what the same call from gameplay does.
  auto call = [self](void (UIManager::*op)()) {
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
    if (self) self->OpenPopup_RotationItem(false, self->live_.rotationType);
  });
  ListenPanelClose(notice_Popup, [self] {
    if (self) self->ClosePanel(self->notice_Popup);
  });
  ListenPanelClose(freeRewardPopup, [self] {
    if (self) self->ClosePanel(self->freeRewardPopup);
  });
  ListenPanelClose(OrderPopup_U, [self] {
    if (self) self->ClosePanel(self->OrderPopup_U);
  });
  ListenPanelClose(OrderPopup_D, [self] {
    if (self) self->ClosePanel(self->OrderPopup_D);
  });
  for (CustomerType type : {CustomerType::Utuber, CustomerType::Delivery}) {
    IngamePanel* p = PanelOf(OrderPanelOf(type));
    if (engine::Button* b = p ? p->actionButton.Get() : nullptr)
      live_.clicks.emplace_back(b, b->onClick.Subscribe([self, type] {
        if (self) self->CollectOrder(type);
      }));
  }
  if (engine::UiAnimator* anim = ClothesIconAnimations.Get()) {
    live_.listenedIcon = anim;
    live_.iconFinished = anim->onFinished.Subscribe([self](const std::string& clip) {
      if (self && clip == "ClothesIcon_Start") self->OnIconAnimationEnd();
    });
  }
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
  for (auto& [button, handle] : live_.clicks)
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(handle);
  live_.clicks.clear();
  if (engine::UiAnimator* anim = live_.listenedIcon.Get()) anim->onFinished.Unsubscribe(live_.iconFinished);
  live_.listenedIcon = nullptr;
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

engine::Vec2 UIManager::ScreenPixelToCanvas(engine::Vec2 pixel) const {
  const engine::Canvas* canvas = RootCanvas();
  return canvas ? canvas->ScreenToCanvas(pixel) : engine::Vec2(0);
}

void UIManager::FlyIcons(engine::GameObject* prefab, int count, float scale, engine::Transform* from,
                         engine::Transform* target, std::function<void()> credit,
                         std::function<void(engine::GameObject&)> prepare, const char* sound) {
  StackLinks::Get().PlaySound(sound);
  if (count <= 0) return;
  engine::Transform* parent = from ? from : IngameObj.Get();
  if (!parent) parent = &transform();
  if (!prefab) {
    // Without icons to fly, the amount still arrives.
    engine::log::Error(kLog, "UIManager ] fly-in icon ERROR");
    if (credit) credit();
    return;
  }
  const engine::Vec2 start =
      ScreenPixelToCanvas(engine::Vec2(static_cast<float>(engine::Screen::Width() / 2),
                                       static_cast<float>(engine::Screen::Height() / 2 + kFlyStartRaise)));
  engine::Vec2 end = start;
  if (target)
    if (auto* trt = target->gameObject().GetComponent<engine::RectTransform>()) end = hud::CanvasPointOf(*trt);

  for (int i = 0; i < count; ++i) {
    engine::GameObject* icon = TakeFromPool(prefab);
    if (!icon) continue;
    icon->transform().SetParent(parent, false);
    icon->transform().SetLocalScale(scale);
    if (prepare) prepare(*icon);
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

void UIManager::PointStarAni() {
  PointUI* bar = pointUI.Get();
  engine::GameObject* icon = bar ? bar->IconCur.Get() : nullptr;
  const int child = GameInfo::StageNumber() - 1;
  // The stars fly to the bar's store icon; they credit nothing themselves.
  FlyIcons(
      OP_PointStar.Get(), kStars, kStarScale, nullptr, icon ? &icon->transform() : nullptr, {},
      [child](engine::GameObject& star) {
        engine::Transform& t = star.transform();
        for (int i = 0; i < t.ChildCount(); ++i) t.GetChild(i)->gameObject().SetActive(i == child);
      },
      "get_star");
}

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

void UIManager::OnCounterUI_Order(engine::Transform* trans) {
  engine::GameObject* prefab = OP_CounterOrderUI.Get();
  if (!prefab) {
    engine::log::Error(kLog, "UIManager ] OP_CounterOrderUI ERROR");
    return;
  }
  if (engine::GameObject* g = TakeFromPool(prefab)) g->transform().SetParent(trans, false);
}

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

IngamePanel* UIManager::PanelOf(const engine::Ref<engine::GameObject>& panel) const {
  engine::GameObject* g = panel.Get();
  return g ? g->GetComponent<IngamePanel>() : nullptr;
}

void UIManager::OpenPanel(const engine::Ref<engine::GameObject>& panel, const std::string& titleKey,
                          const std::string& info) {
  if (IngamePanel* p = PanelOf(panel))
    p->Open(hud::Text("ui", titleKey), info);
  else
    SetActive(panel, true);
}

void UIManager::ClosePanel(const engine::Ref<engine::GameObject>& panel) { SetActive(panel, false); }

void UIManager::OpenPopup_HR(bool b) {
  if (b)
    OpenPanel(HR_Popup, "panel-hr", {});
  else
    ClosePanel(HR_Popup);
  if (!b) DeleteFx_UIUpgrade();
  isZoomOut_ = !b;
}

void UIManager::OpenPopup_Upgrade(bool b) {
  if (b)
    OpenPanel(Upgrade_Popup, "panel-upgrade", {});
  else
    ClosePanel(Upgrade_Popup);
  if (!b) DeleteFx_UIUpgrade();
  isZoomOut_ = !b;
}

void UIManager::OpenPopup_Mission(bool b) {
  SetMissionAlarmOff();
  if (b)
    OpenPanel(missionPopup, "panel-mission", {});
  else
    ClosePanel(missionPopup);
}

void UIManager::OpenSelectClothes(int machine1_2) {
  machineNumber = machine1_2;
  OpenPanel(changeClothesPopup, "panel-clothes", fmt::format("{} {}", hud::Text("ui", "panel-machine"), machine1_2));
  isZoomOut_ = false;
}

void UIManager::CloseSelectClothes() {
  ClosePanel(changeClothesPopup);
  isZoomOut_ = true;
}

namespace {
const char* RotationTitle(int type) {
  switch (type) {
    case 1:
      return "movespeedup";
    case 2:
      return "moneybag";
    case 3:
      return "capacityup";
    default:
      return "free-gem-title";
  }
}
}  // namespace

void UIManager::OpenPopup_RotationItem(bool b, RotationEventType type) {
  if (!b) {
    ClosePanel(rotationPopup);
    live_.rotationTarget = nullptr;
    return;
  }
  if (IsActive(rotationPopup)) return;
  live_.rotationType = type;
  OpenPanel(rotationPopup, RotationTitle(ToInt(type)), hud::Text("ui", "panel-rotation"));
}

void UIManager::OpenPopup_RotationItem(bool open, RotationEventType type, RotationItem* target) {
  if (open) {
    if (IsActive(rotationPopup)) return;
    OpenPopup_RotationItem(true, type);
    live_.rotationTarget = target;
    return;
  }
  // Leaving one item does not close the offer of another.
  if (live_.rotationTarget == target) OpenPopup_RotationItem(false, type);
}

engine::Ref<engine::GameObject>& UIManager::OrderPanelOf(CustomerType type) {
  return type == CustomerType::Delivery ? OrderPopup_D : OrderPopup_U;
}

namespace {
std::string OrderInfo(int num, int total, int remainTime) {
  std::string info = fmt::format("{} / {}", num, total);
  if (remainTime >= 0) info += "   " + UIManager::SetTimer(remainTime);
  return info;
}
}  // namespace

void UIManager::OnOrderPopup(Customer* cust, int myNum, int orderNum, int reward) {
  if (!cust || (cust->type != CustomerType::Utuber && cust->type != CustomerType::Delivery)) return;
  const CustomerType type = cust->type;
  Live::Order& order = type == CustomerType::Utuber ? live_.orderU : live_.orderD;
  order.customer = cust;
  order.total = orderNum;
  order.reward = reward;
  OpenPanel(OrderPanelOf(type), type == CustomerType::Utuber ? "panel-order-u" : "panel-order-d",
            OrderInfo(myNum, orderNum, cust->GetRemainTime()));
  if (myNum >= orderNum) SetOrderRewardButton(type);
}

void UIManager::OffOrderPopup() {
  SetActive(OrderPopup_U, false);
  SetActive(OrderPopup_D, false);
}

void UIManager::UpdateOrderPopup(CustomerType custType, int num, float remainT) {
  if (custType != CustomerType::Utuber && custType != CustomerType::Delivery) return;
  if (!IsActive(OrderPanelOf(custType))) return;
  const Live::Order& order = custType == CustomerType::Utuber ? live_.orderU : live_.orderD;
  if (IngamePanel* p = PanelOf(OrderPanelOf(custType)))
    p->SetInfo(OrderInfo(num, order.total, static_cast<int>(remainT)));
}

void UIManager::SetOrderRewardButton(CustomerType custType) {
  if (custType != CustomerType::Utuber && custType != CustomerType::Delivery) return;
  const Live::Order& order = custType == CustomerType::Utuber ? live_.orderU : live_.orderD;
  if (IngamePanel* p = PanelOf(OrderPanelOf(custType)))
    p->SetAction(fmt::format("{} ${}", hud::Text("ui", "order-collect"), GetNumberStr(order.reward)));
}

// The filled order's reward flies in and the customer goes on its way.
void UIManager::CollectOrder(CustomerType type) {
  Live::Order& order = type == CustomerType::Utuber ? live_.orderU : live_.orderD;
  IngamePanel* p = PanelOf(OrderPanelOf(type));
  if (!p || !p->HasAction()) return;
  OffOrderPopup();
  p->SetAction({});
  PlayTakeMoney(order.reward, true);
  if (Customer* c = order.customer.Get()) c->SpecialOrderDone(type);
  order = {};
}

void UIManager::OpenNotice(NoticeType type) {
  static const char* const kInfo[] = {"vip-open", "free-gem-popup", "notice-cleargem1", "notice-cleargem2"};
  live_.notice = type;
  OpenPanel(notice_Popup, "panel-notice", hud::Text("ui", kInfo[static_cast<int>(type)]));
}

void UIManager::OnVipRoomPopup() { OpenNotice(NoticeType::VIP_Room); }
void UIManager::OnFreeJewelPopup() { OpenNotice(NoticeType::FreeGem); }
void UIManager::OnClearGemPopup_1() { OpenNotice(NoticeType::ClearGem1); }
void UIManager::OnClearGemPopup_2() { OpenNotice(NoticeType::ClearGem2); }

void UIManager::OnFreeRewardPopup(int type) {
  OpenPanel(freeRewardPopup, RotationTitle(type), hud::Text("ui", "panel-gift"));
}

// --- order bubbles -------------------------------------------------------------

engine::Ref<engine::GameObject>* UIManager::OrderBubbleOf(CustomerType type) {
  if (type == CustomerType::Utuber) return &OrderUI_U;
  if (type == CustomerType::Delivery) return &OrderUI_D;
  return nullptr;
}

OrderUI* UIManager::MakeOrderBubble(engine::Ref<engine::GameObject>& slot) {
  if (!slot) {
    const engine::GameObject* tpl = OrderUI.Get();
    if (!tpl) {
      engine::log::Error(kLog, "UIManager ] OrderUI ERROR");
      return nullptr;
    }
    engine::Transform* parent = bubbleLayer.Get();
    if (!parent) parent = &transform();
    slot = engine::GameObject::Instantiate(*tpl, parent);
  }
  return slot->GetComponent<game::OrderUI>();
}

void UIManager::OnOrderUI_Utuber(Customer* myCust, engine::Transform* trans, int myNum, int orderNum) {
  game::OrderUI* bubble = MakeOrderBubble(OrderUI_U);
  if (!bubble || !trans) return;
  // Four up and one towards the camera of the streamer, in world axes.
  const engine::Vec3 world = trans->Position() + engine::Vec3(0, 4, -1);
  if (auto* follow = bubble->gameObject().GetComponent<WorldFollow>())
    follow->FollowTransform(*trans, trans->InverseTransformPoint(world));
  bubble->OpenPopup(myCust, myNum, orderNum);
}

void UIManager::OnOrderUI_Delivery(Customer* myCust, engine::Transform* trans, int myNum, int orderNum) {
  game::OrderUI* bubble = MakeOrderBubble(OrderUI_D);
  if (!bubble || !trans) return;
  const int stage = GameInfo::StageNumber();
  const engine::Vec3 local = kDeliveryBubble[stage >= 1 && stage <= 3 ? stage - 1 : 3];
  if (auto* follow = bubble->gameObject().GetComponent<WorldFollow>()) follow->FollowTransform(*trans, local);
  bubble->OpenPopup(myCust, myNum, orderNum);
}

void UIManager::OffOrderUI(CustomerType custType) {
  engine::Ref<engine::GameObject>* slot = OrderBubbleOf(custType);
  engine::GameObject* g = slot ? slot->Get() : nullptr;
  if (!g) return;
  if (auto* bubble = g->GetComponent<game::OrderUI>()) bubble->ClosePopup();
  // Let go of the customer, so the bubble outlives it.
  if (auto* follow = g->GetComponent<WorldFollow>()) follow->Unfollow();
}

void UIManager::UpdateOrderUI_Timer(CustomerType type, float remainTime) {
  engine::Ref<engine::GameObject>* slot = OrderBubbleOf(type);
  engine::GameObject* g = slot ? slot->Get() : nullptr;
  if (auto* bubble = g ? g->GetComponent<game::OrderUI>() : nullptr) bubble->UpdateTimer(remainTime);
}

void UIManager::UpdateOrderUI_Count(CustomerType type, int num) {
  engine::Ref<engine::GameObject>* slot = OrderBubbleOf(type);
  engine::GameObject* g = slot ? slot->Get() : nullptr;
  if (auto* bubble = g ? g->GetComponent<game::OrderUI>() : nullptr) bubble->UpdateOrder(num);
}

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

// Type 1 is the tutorial's yellow arrow, any other the red one.
engine::GameObject* UIManager::ArrowOf(int arrowType, bool make) {
  engine::Ref<engine::GameObject>& live = arrowType == 1 ? arrowObject : arrowObject_red;
  if (live || !make) return live.Get();
  const engine::GameObject* tpl = (arrowType == 1 ? ArrowUI : ArrowUI_red).Get();
  if (!tpl) {
    engine::log::Error(kLog, "UIManager ] {} ERROR", arrowType == 1 ? "ArrowUI" : "ArrowUI_red");
    return nullptr;
  }
  engine::Transform* parent = arrowLayer.Get();
  if (!parent) parent = &transform();
  live = engine::GameObject::Instantiate(*tpl, parent);
  return live.Get();
}

void UIManager::OnArrowUI(engine::Transform* trans, engine::Vec3 movePos, int arrowType) {
  engine::GameObject* arrow = ArrowOf(arrowType, true);
  if (!arrow || !trans) return;
  arrow->SetActive(true);
  if (auto* follow = arrow->GetComponent<WorldFollow>()) follow->FollowPoint(trans->Position() + movePos);
  if (arrow->transform().ChildCount() > 0)
    if (auto* anim = arrow->transform().GetChild(0)->gameObject().GetComponent<engine::UiAnimator>())
      anim->Play("Bounce");
}

void UIManager::OffArrowUI(int arrowType) {
  engine::GameObject* arrow = ArrowOf(arrowType, false);
  if (!arrow) return;
  arrow->SetActive(false);
  if (arrow->transform().ChildCount() > 0)
    if (auto* anim = arrow->transform().GetChild(0)->gameObject().GetComponent<engine::UiAnimator>()) anim->Stop();
}

void UIManager::OnArrowDirect(engine::GameObject* obj) {
  targetObj = obj;
  isArrowDir = true;
  if (Indicator* ind = indicator.Get()) ind->gameObject().SetActive(true);
}

void UIManager::OffArrowDirect() {
  isArrowDir = false;
  hasIndicator = false;
  if (Indicator* ind = indicator.Get()) ind->Hide();
}

void UIManager::SetArrowDirect(int p0r1) {
  if (Indicator* ind = indicator.Get()) ind->SetArrowType(p0r1);
}

// The indicator shows in the first store only, and only while its target is
// off screen.
void UIManager::TickIndicator(float dt) {
  Indicator* ind = indicator.Get();
  if (!ind) return;
  engine::GameObject* target = targetObj.Get();
  engine::Camera* cam = WorldCamera();
  if (!isArrowDir || !target || !cam || GameInfo::StageNumber() != 1) {
    ind->Hide();
    hasIndicator = false;
    return;
  }
  const engine::Vec3 v = cam->WorldToViewportPoint(target->transform().Position());
  const bool offScreen = v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1;
  if (offScreen && !hasIndicator) hasIndicator = true;
  if (!offScreen && hasIndicator) {
    ind->Hide();
    hasIndicator = false;
  }
  if (!hasIndicator) return;
  const std::optional<engine::Vec3> player = PlayerPosition();
  if (!player) return;
  ind->Draw(*cam, *player, target->transform().Position(), dt);
}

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

void UIManager::OnResolveUI() {
  // A countdown already running keeps running: one customer, one reward.
  if (isResolve) return;
  isResolve = true;
  SetActive(ResolveUI, true);
  if (engine::GameObject* g = ResolveUI.Get())
    if (auto* rt = g->GetComponent<engine::RectTransform>())
      hud::PlaceAtCanvasPoint(*rt, ScreenPixelToCanvas(engine::Vec2(engine::Screen::Width() / 2 + kResolveDx,
                                                                    engine::Screen::Height() / 2 + kResolveDy)));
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
    if (engine::UiAnimator* anim = ClothesIconAnimations.Get())
      anim->Play("ClothesIcon_Start");
    else
      PlayClip(icon, "ClothesIcon_Start");
  }
  const float side = GameInfo::StageNumber() % 2 == 1 ? 0.5f : -0.9f;
  engine::Vec2 p;
  if (WorldToCanvas(pos + engine::Vec3(side, 4.8f, 0), p)) hud::PlaceAtCanvasPoint(*RectOf(*icon), p);
}

void UIManager::OnIconAnimationEnd() {
  if (engine::UiAnimator* anim = ClothesIconAnimations.Get())
    anim->Play("ClothesIcon_Idle");
  else
    PlayClip(ClothesIconButton.Get(), "ClothesIcon_Idle");
}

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

  const int stage = GameInfo::StageNumber();
  const GameInfo* gi = GameInfo::Instance();
  const int tutorial = gi ? gi->GetTutorialNumber() : 0;
  if (GameInfo::isOpenMission() == 1 && links.missionRewardAble && links.missionRewardAble() &&
      ((stage == 2 && tutorial > 2) || stage > 2))
    SetMissionAlarmOnOff(true, false);
}

void UIManager::BuySkiinCallback() {
  if (afterSkinPurchase) afterSkinPurchase();
}

void UIManager::SaveData() { SaveLoadData::SaveCurrent(); }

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

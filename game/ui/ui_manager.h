// UIManager: the store scene's in-game screen. Gameplay never touches HUD
// elements itself; it calls these operations: money and jewels on screen and
// their fly-ins, the point bar, the speech bubble, notice and guide lines,
// the compass, the boost timers, the floating MAX / 2X / 3X labels, the
// idle camera zoom and the in-game panels. The screen itself is the
// prefab "prefabs/HUD" (written by tools/make_hud); every element is a field
// here, and a missing one only leaves its operation without a picture.
// The operations are spread over ui_manager*.cpp by job, as the groups
// below say.
//
// One per store scene, found through Instance(); null in a scene without a
// HUD, so every caller checks. From its wake to its end it is the store's
// Hud; while enabled it also is the HudWidgets the signs, piles and machines
// use and the ProgressHud GameInfo and the hub update.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/characters/idle_zoom_out.h"
#include "game/core/enums.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/data/progress_hud.h"
#include "game/world/hud.h"
#include "game/world/hud_widgets.h"

namespace engine {
class Button;
class Camera;
class Canvas;
class Image;
class Text;
class UiAnimator;
}  // namespace engine

namespace game {

class Customer;
class Indicator;
class IngamePanel;
class OrderUI;
class RotationItem;
class Popup_Order;
class PointUI;
class SpeechUI;
enum class NoticeType : int32_t;

class UIManager : public engine::ComponentT<UIManager, MonoSingleton<UIManager>>,
                  public Hud,
                  public HudWidgets,
                  public ProgressHud {
 public:
  // Where fly-in icons start: this far above the screen centre, in pixels.
  static constexpr int kFlyStartRaise = 120;
  static constexpr int kMoneyIcons = 10;
  static constexpr float kMoneyIconScale = 0.6f;
  static constexpr float kJewelIconScale = 0.9f;
  static constexpr float kSpeechSeconds = 2.5f;
  static constexpr float kNoticeSeconds = 2.0f;

  // --- scene references ----------------------------------------------------
  // Cameras and roots.
  engine::Ref<engine::Camera> mainCamera;  // empty: the camera tagged "MainCamera"
  engine::Ref<engine::Transform> IngameObj;
  engine::Ref<engine::GameObject> MoneyGoodsContainer;
  engine::Ref<engine::Transform> fx_canvas;
  engine::Ref<engine::GameObject> fx_upgrade;
  std::vector<engine::Ref<engine::GameObject>> upgradeFx;
  // Currency fly-in.
  engine::Ref<engine::Transform> moneyToTrans;
  engine::Ref<engine::Transform> jewelToTrans;
  engine::Ref<engine::GameObject> moneyTxtUI;
  engine::Ref<engine::Text> moneyTxtUI_txt;
  // Level points.
  engine::Ref<PointUI> pointUI;
  // Buttons.
  engine::Ref<engine::GameObject> mapBtnObj, mapBtn_reddot, mapBtn_fx, mapBtn_arrow;
  engine::Ref<engine::GameObject> missionBtnObj, missionBtn_reddot, missionBtn_fx, missionBtn_arrow;
  engine::Ref<engine::GameObject> skinBtnObj, skinBtn_reddot;
  engine::Ref<engine::GameObject> shopBtnObj, shopBtn_reddot;
  // Guidance.
  engine::Ref<engine::GameObject> compassObj, compassSpeech;
  engine::Ref<engine::GameObject> GuideTxtObj;
  engine::Ref<engine::Text> GuideTxt;
  engine::Ref<engine::GameObject> noticeTxtObj;
  engine::Ref<engine::Text> noticeTxtObj_txt;
  engine::Ref<SpeechUI> speechUI;
  bool IsSpeech = false;
  engine::Ref<engine::GameObject> destinationObj;
  // Arrows.
  engine::Ref<engine::GameObject> ArrowUI, ArrowUI_red;
  engine::Ref<engine::GameObject> arrowObject, arrowObject_red;
  engine::Ref<Indicator> indicator;
  engine::Ref<engine::GameObject> targetObj;
  bool isArrowDir = false;
  bool hasIndicator = false;
  // Boost timers.
  engine::Ref<engine::GameObject> TimerRoller;
  engine::Ref<engine::Text> TimerRollerTxt;
  engine::Ref<engine::Image> TimerRollerFill;
  engine::Ref<engine::GameObject> TimerCart;
  engine::Ref<engine::Text> TimerCartTxt;
  engine::Ref<engine::Image> TimerCartFill;
  // Panels.
  engine::Ref<engine::GameObject> HR_Popup, Upgrade_Popup;
  engine::Ref<engine::GameObject> rotationPopup, changeClothesPopup, notice_Popup, freeRewardPopup, missionPopup;
  engine::Ref<engine::GameObject> OrderPopup_U, OrderPopup_D;
  // Order bubbles: the template and its two live copies, made on first use
  // under bubbleLayer (empty: the screen's root).
  engine::Ref<engine::GameObject> OrderUI, OrderUI_U, OrderUI_D;
  engine::Ref<engine::Transform> bubbleLayer;
  // Where the tutorial arrows are made (empty: the screen's root).
  engine::Ref<engine::Transform> arrowLayer;
  // Resolve countdown.
  engine::Ref<engine::GameObject> ResolveUI;
  engine::Ref<engine::Image> ResolveBar;
  bool isResolve = false;
  static constexpr int kResolveGoal = 30;
  static constexpr float kResolveTick = 0.1f;
  // Clothes-change icon.
  engine::Ref<engine::GameObject> ClothesIconButton;
  engine::Ref<engine::UiAnimator> ClothesIconAnimations;
  int machineNumber = 1;
  // Pool templates.
  engine::Ref<engine::GameObject> OP_PointStar, OP_GUI_Money, OP_GUI_JEWEL, OP_MaxUI, OP_CounterOrderUI, OP_2X_UI,
      OP_3X_UI;
  // Other.
  engine::Ref<engine::GameObject> LivePrefab;
  std::function<void()> afterSkinPurchase;
  float zoomOutTimer = 0;
  float zoomOutTime = 3;

  // --- idle zoom (ui_manager.cpp) ------------------------------------------
  bool IsZoomOut() const { return isZoomOut_; }
  void SetIsCameraZoomOut(bool b) override { isZoomOut_ = b; }
  void SetZoomOutTimer_Init() override;

  // --- money, jewels and numbers (ui_manager_money.cpp) --------------------
  void PlayTakeMoney(int moneyNum, bool isText) override;
  void PlayTakeMoneyFrom(int moneyNum, bool isText, engine::Transform* from);
  void PlayTakeJewel(int moneyNum, int viewNum);
  void PlayTakeJewel(int moneyNum, int viewNum, engine::Transform* from);
  void IncreaseMoney(int num);
  // Takes `num` only when the balance covers it.
  bool DecreaseMoney(int num) override;
  // Never below 0.
  void setMoney(int num);
  void setJewel(int num);
  // Too few jewels opens the shop and does nothing else.
  void OnBtnJewel(int jewel, std::function<void()> callback);
  // "1.50K", "2.34M".
  static std::string GetNumberStr(int num);
  // "59S", "2M 5S"; empty for a negative time.
  static std::string SetTimer(int num);
  // "05:07" (boost timers).
  static std::string TimerText(int seconds);

  void InitPoint();
  void SetPointText() override;
  void PointStarAni();
  engine::GameObject* GetMaxUI() override;
  engine::GameObject* Get2XUI();
  engine::GameObject* Get3XUI();
  void OnCounterUI_Order(engine::Transform* trans);
  void CreateFx_UIUpgrade(engine::Vec3 pos);
  void DeleteFx_UIUpgrade();

  // --- panels (ui_manager_panels.cpp) --------------------------------------
  void OpenPopup_HR(bool b) override;
  void OpenPopup_Upgrade(bool b) override;
  void OpenPopup_Mission(bool b);
  void OpenSelectClothes(int machine1_2) override;
  void CloseSelectClothes() override;
  void OpenPopup_RotationItem(bool b, RotationEventType type);
  void OpenPopup_RotationItem(bool open, RotationEventType type, RotationItem* target) override;
  void OnOrderPopup(Customer* cust, int myNum, int orderNum, int reward) override;
  void OffOrderPopup() override;
  void UpdateOrderPopup(CustomerType custType, int num, float remainT) override;
  void SetOrderRewardButton(CustomerType custType) override;
  void OnVipRoomPopup(std::function<void()> done = {}) override;
  void OnFreeJewelPopup(std::function<void()> done = {}) override;
  void OnClearGemPopup_1() override;
  void OnClearGemPopup_2();
  // The notice's button: the free jewels or the clear jewels are handed out
  // (once, a preference remembers it), then the notice's `done` runs and it
  // closes. Its close button does the same: a notice is read, not refused.
  void ConfirmNotice();
  // The gift the store's script hands out, taken with the panel's one button:
  // 1 roller skates, 2 a money bag, 3 the cart, 4 three jewels. `onTaken`
  // runs once it is taken.
  void OnFreeRewardPopup(int type, std::function<void()> onTaken = {}) override;
  void TakeFreeReward();
  // The gift the free-reward panel shows (0: none).
  int FreeRewardType() const { return live_.freeRewardType; }
  // A money bag's amount as the gift shows it: 1500 reads "1.5K", 0 nothing.
  static std::string FreeRewardMoneyText(int amount);
  // The rotation item the rotation-item panel was opened for (null: none).
  const RotationItem* RotationTarget() const { return live_.rotationTarget; }
  // The notice the notice panel shows.
  NoticeType CurrentNotice() const { return live_.notice; }

  // --- order bubbles over special customers (ui_manager_panels.cpp) --------
  void OnOrderUI_Utuber(Customer* myCust, engine::Transform* trans, int myNum, int orderNum) override;
  void OnOrderUI_Delivery(Customer* myCust, engine::Transform* trans, int myNum, int orderNum) override;
  void OffOrderUI(CustomerType custType) override;
  void UpdateOrderUI_Timer(CustomerType type, float remainTime);
  void UpdateOrderUI_Count(CustomerType type, int num) override;

  // --- guidance (ui_manager_guidance.cpp) ----------------------------------
  void OnGuideText(const std::string& str) override;
  void OnlyChangeGuideText(const std::string& str) override;
  void OffGuideText() override;
  // The guide line's text and whether it shows (the autoplay reads it).
  const std::string& GuideText() const { return guideText_; }
  bool IsGuideTextShown() const;
  void OnArrowUI(engine::Transform* trans, engine::Vec3 movePos, int arrowType) override;
  void OffArrowUI(int arrowType) override;
  void OnArrowDirect(engine::GameObject* obj) override;
  void OffArrowDirect() override;
  void SetArrowDirect(int p0r1) override;
  void HideSpeechForFocus(bool hidden) override;
  void OnOff_Compass(bool b, bool tutoB) override;
  void OnCompass();
  void SetDestination(engine::GameObject* obj) override;
  engine::GameObject* GetDestination() const override { return destinationObj.Get(); }
  void OnNoticeTxt(const std::string& str);
  void OnSpeech(int voiceNum, float spaceY) override;
  void ChangeSpeechPos(float spaceY) override;
  // The localised text of speech bubble `voiceNum` ("sp-14").
  static std::string SpeechText(int voiceNum);

  // --- buttons and attention marks (ui_manager_panels.cpp) -----------------
  void HideIngameButtons() override;
  void ShowIngameButtons(float delayTime) override;
  void ShowButtonsForDev();
  void OnOffMissionButton(bool b) override;
  void SetMapAlarmOnOff(bool b, bool isFirstB);
  void SetMapAlarmOff();
  void SetMissionAlarmOnOff(bool b, bool isFirstB);
  void SetMissionAlarmOff();
  void SetSkinAlarmOnOff(bool b);
  void SetShopAlarmOnOff(bool b);

  // --- timers, resolve, clothes icon (ui_manager_panels.cpp) ---------------
  void OnTimerRoller(float time, float goal) override;
  void OffTimerRoller() override;
  void OnTimerCart(float time, float goal) override;
  void OffTimerCart() override;
  void OnResolveUI() override;
  void OffResolveUI() override;
  void OnChagneClothesIcon(int machine1_2, engine::Vec3 pos) override;
  void OnIconAnimationEnd() override;
  void OffChangeClothesIcon() override;
  void OnReleaseChagneClothesIcon();

  // --- other (ui_manager.cpp) ----------------------------------------------
  void Init() override;
  void SetBuySkinCallback(std::function<void()> action) { afterSkinPurchase = std::move(action); }
  void BuySkiinCallback();
  void SaveData();
  void OnResetButton();
  void ResetOffice();

  // The rest of the HUD's face to the store (see game/world/hud.h,
  // hud_widgets.h and game/data/progress_hud.h).
  bool IsSelectingClothes() const override;
  void OnSpeechFor(int voiceNum, float seconds) override { ShowSpeech(voiceNum, kDefaultSpeechSpaceY, seconds); }
  engine::GameObject* CompassTarget() const override { return destinationObj.Get(); }
  void ClearCompassTarget() override { SetDestination(nullptr); }
  std::string FormatPrice(int amount) const override;
  engine::GameObject* TakeMultiplierMarker(int multiple) override { return multiple == 2 ? Get2XUI() : Get3XUI(); }
  void InitPointUI() override;
  void SetMapAlarm(bool on) override { SetMapAlarmOnOff(on, false); }
  void SetMapButtonAlarm(bool on) override { SetMapAlarmOnOff(on, false); }
  const engine::GameObject* CounterOrderTemplate() const override { return OP_CounterOrderUI.Get(); }
  const engine::GameObject* LiveTemplate() const override { return LivePrefab.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  // The store's figures reach the HUD through this while it lives.
  Port<Hud>::Registration hudPort_;
  // The signs, piles, machines, GameInfo and the hub reach it through these
  // while it is enabled.
  Port<HudWidgets>::Registration widgetsPort_;
  Port<ProgressHud>::Registration progressPort_;

  // --- wiring (ui_manager.cpp) ---------------------------------------------
  void Listen(const engine::Ref<engine::GameObject>& obj, std::function<void()> onClick);
  void ListenPanelClose(const engine::Ref<engine::GameObject>& panel, std::function<void()> onClose);
  void WireUp();
  void Unwire();

  // --- helpers the parts share (ui_manager.cpp) ----------------------------
  engine::Camera* WorldCamera() const;
  engine::Canvas* RootCanvas() const;
  // The canvas point where the store camera shows a world point.
  bool WorldToCanvas(const engine::Vec3& world, engine::Vec2& canvasPoint) const;
  // The canvas point of a screen pixel (bottom-left origin).
  engine::Vec2 ScreenPixelToCanvas(engine::Vec2 pixel) const;
  engine::GameObject* TakeFromPool(engine::GameObject* prefab);
  std::optional<engine::Vec3> PlayerPosition();
  bool PlayerMoving();
  void TickIdleZoom(float dt);

  // --- money (ui_manager_money.cpp) ----------------------------------------
  // Fly-in of `count` icons of a template; the last to land runs `credit`.
  // `prepare` dresses each icon as it is taken.
  void FlyIcons(engine::GameObject* prefab, int count, float scale, engine::Transform* from, engine::Transform* target,
                std::function<void()> credit, std::function<void(engine::GameObject&)> prepare = {},
                const char* sound = "cash");
  void ShowMoneyLabel(int amount);
  engine::Routine MoneyLabelCountIE(int amount);

  // --- panels, bubbles, timers (ui_manager_panels.cpp) ---------------------
  IngamePanel* PanelOf(const engine::Ref<engine::GameObject>& panel) const;
  void OpenPanel(const engine::Ref<engine::GameObject>& panel, const std::string& titleKey, const std::string& info);
  void ClosePanel(const engine::Ref<engine::GameObject>& panel);
  engine::Ref<engine::GameObject>& OrderPanelOf(CustomerType type);
  engine::Ref<engine::GameObject>* OrderBubbleOf(CustomerType type);
  game::OrderUI* MakeOrderBubble(engine::Ref<engine::GameObject>& slot);
  void OpenNotice(NoticeType type);
  void CollectOrder(CustomerType type);
  // The order panel's own part (null on a plain card).
  Popup_Order* OrderOf(CustomerType type);
  engine::Routine ResolveIE();
  void SetTimerBar(engine::GameObject* obj, engine::Text* txt, engine::Image* fill, float time, float goal);

  // --- guidance (ui_manager_guidance.cpp) ----------------------------------
  engine::GameObject* ArrowOf(int arrowType, bool make);
  // `jewels` fly into the counter (`icons` icons) a moment after a panel
  // closed; `slot` holds the wait.
  void FlyJewelsLater(engine::Tween& slot, int jewels, int icons);
  // Canvas units from the top of the screen to the top bar's lower edge.
  float TopBandHeight() const;
  void TickIndicator(float dt);
  engine::Routine HideNoticeIE(float seconds);
  engine::Routine SpeechIE(int token, float seconds);
  void ShowSpeech(int voiceNum, float spaceY, float seconds);

  bool isZoomOut_ = true;
  std::string guideText_;

  // What runs on this screen: a copy (Instantiate) starts without any.
  struct Live {
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
    int speechToken = 0;
    float speechSpaceY = kDefaultSpeechSpaceY;
    engine::Sequence moneyLabelSeq, compassSeq, buttonsSeq, mapFxSeq, missionFxSeq;
    engine::RoutineId moneyLabelCount;
    engine::Ref<engine::GameObject> player;
    std::optional<engine::Vec3> lastPlayerPos;
    // Every button click this screen listens to, removed when it goes.
    std::vector<std::pair<engine::Ref<engine::Button>, engine::EventHandle>> clicks;
    engine::Ref<engine::UiAnimator> listenedIcon;
    engine::EventHandle iconFinished;
    const RotationItem* rotationTarget = nullptr;
    RotationEventType rotationType = RotationEventType::Speed;
    NoticeType notice{};
    std::function<void()> noticeDone;
    engine::Tween noticeJewels;
    bool speechHidden = false;
    int freeRewardType = 0;
    std::function<void()> freeRewardTaken;
    engine::Tween freeRewardJewels;
    // The special order the order panels show.
    struct Order {
      engine::Ref<Customer> customer;
      int total = 0, reward = 0;
    };
    Order orderU, orderD;
  };
  Live live_;
};

}  // namespace game

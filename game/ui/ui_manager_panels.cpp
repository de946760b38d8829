// UIManager's panels: the in-game panels and the special orders' panels, the
// order bubbles over special customers, the buttons and their attention
// marks, the boost timers, the resolve countdown and the clothes-change icon.
#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/characters/customer.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/ui/event_popups.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/hud_text.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/popup_change_clothes.h"
#include "game/ui/popup_notice.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_manager_parts.h"
#include "game/ui/world_follow.h"

namespace game {

using namespace ui_parts;

namespace {

// An order bubble's timer hangs this far below it (canvas units).
constexpr float kBubbleTimerRoom = 40.0f;

// Attention effects and arrows go out by themselves after this long.
constexpr float kAlarmFxSeconds = 15.0f;
// The resolve bar sits this far from the screen centre, in pixels.
constexpr float kResolveDx = -30, kResolveDy = 200;
// Where the delivery bubble sits on its car in each store (store 4 on).
const engine::Vec3 kDeliveryBubble[] = {
    {-0.6f, 3.8f, -0.6f}, {-0.3f, 3.4f, 0.4f}, {-0.2f, 3.5f, 0.35f}, {0.25f, 3.1f, -0.2f}};

void PlayClip(engine::GameObject* go, const char* clip) {
  if (!go) return;
  if (auto* anim = go->GetComponentInChildren<engine::UiAnimator>()) anim->Play(clip);
}

}  // namespace

// --- panels ------------------------------------------------------------------

IngamePanel* UIManager::PanelOf(const engine::Ref<engine::GameObject>& panel) const {
  // Null both for an empty slot and for a panel object without an IngamePanel. Callers use that to
  // fall back to plain switching on and off, or to skip the text.
  engine::GameObject* g = panel.Get();
  return g ? g->GetComponent<IngamePanel>() : nullptr;
}

// Title and info reach only panels that have an IngamePanel; any other object is just switched on.
// titleKey is looked up in the "ui" texts, while info has to be finished text.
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
  // Upgrade effects belong to the open panel, so they are destroyed as it closes and cannot stay
  // behind on the canvas. isZoomOut_ is false while the panel is open and true again afterwards.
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
  // Both opening and closing clear the mission button's marks and stop their timer, since the
  // player has now seen the panel.
  SetMissionAlarmOff();
  if (b)
    OpenPanel(missionPopup, "panel-mission", {});
  else
    ClosePanel(missionPopup);
}

void UIManager::OpenSelectClothes(int machine1_2) {
  // Remembered because OnReleaseChagneClothesIcon opens the panel again for this number.
  machineNumber = machine1_2;
  OpenPanel(changeClothesPopup, "panel-clothes", fmt::format("{} {}", hud::Text("ui", "panel-machine"), machine1_2));
  if (engine::GameObject* panel = changeClothesPopup.Get())
    if (auto* choice = panel->GetComponent<Popup_ChangeClothes>()) choice->OnOpen(machine1_2);
  isZoomOut_ = false;
}

void UIManager::CloseSelectClothes() {
  // The choice is told to close while its panel is still active; only then is the panel switched
  // off.
  if (engine::GameObject* panel = changeClothesPopup.Get())
    if (auto* choice = panel->GetComponent<Popup_ChangeClothes>()) choice->OnClose();
  ClosePanel(changeClothesPopup);
  isZoomOut_ = true;
}

namespace {
// Serves the rotation offer and the free gift alike, which number the first three rewards the same
// way. Every other number gets the gem title.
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
    // Forgotten on every close, so that an item left later cannot match an offer that is no longer
    // there.
    live_.rotationTarget = nullptr;
    return;
  }
  // An open offer is not replaced by a second one; its type and text stay until it is closed.
  if (IsActive(rotationPopup)) return;
  live_.rotationType = type;
  OpenPanel(rotationPopup, RotationTitle(ToInt(type)), hud::Text("ui", "panel-rotation"));
  if (engine::GameObject* g = rotationPopup.Get())
    if (Popup_Rotation* offer = g->GetComponent<Popup_Rotation>()) offer->OpenSet(type);
}

void UIManager::OpenPopup_RotationItem(bool open, RotationEventType type, RotationItem* target) {
  if (open) {
    // Checked here too, although the inner call does the same. Without it the inner call would
    // return early, rotationTarget would still move to the new item, and leaving the first item
    // would no longer close its own offer.
    if (IsActive(rotationPopup)) return;
    OpenPopup_RotationItem(true, type);
    live_.rotationTarget = target;
    return;
  }
  // Leaving one item does not close the offer of another.
  if (live_.rotationTarget == target) OpenPopup_RotationItem(false, type);
}

engine::Ref<engine::GameObject>& UIManager::OrderPanelOf(CustomerType type) {
  // Everything except Delivery falls to the Utuber panel, so a caller that may receive another
  // customer type has to filter it first, as UpdateOrderPopup does.
  return type == CustomerType::Delivery ? OrderPopup_D : OrderPopup_U;
}

namespace {
// A negative remainTime means no time is shown. For 2 of 5 with 75 seconds left the text is "2 / 5
// 1M 15S".
std::string OrderInfo(int num, int total, int remainTime) {
  std::string info = fmt::format("{} / {}", num, total);
  if (remainTime >= 0) info += "   " + UIManager::SetTimer(remainTime);
  return info;
}
}  // namespace

void UIManager::OnOrderPopup(Customer* cust, int myNum, int orderNum, int reward) {
  if (!cust || (cust->type != CustomerType::Utuber && cust->type != CustomerType::Delivery)) return;
  const CustomerType type = cust->type;
  // Each of the two customer types has its own record, so a streamer's and a delivery order can
  // run side by side. UpdateOrderPopup, SetOrderRewardButton and CollectOrder read the total,
  // reward and customer back from here.
  Live::Order& order = type == CustomerType::Utuber ? live_.orderU : live_.orderD;
  order.customer = cust;
  order.total = orderNum;
  order.reward = reward;
  OpenPanel(OrderPanelOf(type), type == CustomerType::Utuber ? "panel-order-u" : "panel-order-d",
            OrderInfo(myNum, orderNum, cust->GetRemainTime()));
  // A panel with a Popup_Order shows the order itself. The plain IngamePanel has only a title, an
  // info line and an action, so a filled order needs its collect button set separately below.
  if (Popup_Order* popup = OrderOf(type)) {
    popup->OpenPopup(cust, myNum, orderNum, reward);
    return;
  }
  if (myNum >= orderNum) SetOrderRewardButton(type);
}

Popup_Order* UIManager::OrderOf(CustomerType type) {
  engine::GameObject* g = OrderPanelOf(type).Get();
  return g ? g->GetComponent<Popup_Order>() : nullptr;
}

void UIManager::OffOrderPopup() {
  SetActive(OrderPopup_U, false);
  SetActive(OrderPopup_D, false);
}

void UIManager::UpdateOrderPopup(CustomerType custType, int num, float remainT) {
  if (custType != CustomerType::Utuber && custType != CustomerType::Delivery) return;
  // A closed panel is not refreshed; OnOrderPopup fills it with current numbers when it opens.
  if (!IsActive(OrderPanelOf(custType))) return;
  if (Popup_Order* popup = OrderOf(custType)) {
    popup->UpdateInfo(num, remainT);
    return;
  }
  const Live::Order& order = custType == CustomerType::Utuber ? live_.orderU : live_.orderD;
  if (IngamePanel* p = PanelOf(OrderPanelOf(custType)))
    p->SetInfo(OrderInfo(num, order.total, static_cast<int>(remainT)));
}

void UIManager::SetOrderRewardButton(CustomerType custType) {
  if (custType != CustomerType::Utuber && custType != CustomerType::Delivery) return;
  if (Popup_Order* popup = OrderOf(custType)) {
    popup->SetGetBtn();
    return;
  }
  const Live::Order& order = custType == CustomerType::Utuber ? live_.orderU : live_.orderD;
  // The reward is shortened by GetNumberStr: 1500 reads "$1.50K".
  if (IngamePanel* p = PanelOf(OrderPanelOf(custType)))
    p->SetAction(fmt::format("{} ${}", hud::Text("ui", "order-collect"), GetNumberStr(order.reward)));
}

// The filled order's reward flies in and the customer goes on its way.
void UIManager::CollectOrder(CustomerType type) {
  Live::Order& order = type == CustomerType::Utuber ? live_.orderU : live_.orderD;
  if (Popup_Order* popup = OrderOf(type)) {
    popup->OnGetButton();
    order = {};
    return;
  }
  IngamePanel* p = PanelOf(OrderPanelOf(type));
  // The action exists only once the order is filled, so it doubles as the permission to collect.
  // It is cleared before the payment, and a second tap then stops here.
  if (!p || !p->HasAction()) return;
  OffOrderPopup();
  p->SetAction({});
  PlayTakeMoney(order.reward, true);
  if (Customer* c = order.customer.Get()) c->SpecialOrderDone(type);
  // Reset last, since the reward and the customer are still read from the record above.
  order = {};
}

void UIManager::OpenNotice(NoticeType type) {
  // Indexed by the value of NoticeType, so the order of these keys has to match the order of the
  // enum. A new notice type needs its entry here.
  static const char* const kInfo[] = {"vip-open", "free-gem-popup", "notice-cleargem1", "notice-cleargem2"};
  live_.notice = type;
  // A notice that replaces another finishes the first one's wait.
  if (std::function<void()> done = std::move(live_.noticeDone)) done();
  live_.noticeDone = {};
  OpenPanel(notice_Popup, "panel-notice", hud::Text("ui", kInfo[static_cast<int>(type)]));
  const bool gift = type == NoticeType::FreeGem || type == NoticeType::ClearGem2;
  if (IngamePanel* p = PanelOf(notice_Popup)) p->SetAction(hud::Text("ui", gift ? "take" : "ok"));
  if (Popup_Notice* pictures = notice_Popup ? notice_Popup->GetComponent<Popup_Notice>() : nullptr)
    pictures->Open(type);
}

void UIManager::OnVipRoomPopup(std::function<void()> done) {
  OpenNotice(NoticeType::VIP_Room);
  // Stored after OpenNotice, not before: OpenNotice runs and clears whatever is waiting in
  // noticeDone, so a callback set earlier would fire at once instead of when the notice is
  // confirmed.
  live_.noticeDone = std::move(done);
}
void UIManager::OnFreeJewelPopup(std::function<void()> done) {
  OpenNotice(NoticeType::FreeGem);
  live_.noticeDone = std::move(done);
}
void UIManager::OnClearGemPopup_1() { OpenNotice(NoticeType::ClearGem1); }
void UIManager::OnClearGemPopup_2() { OpenNotice(NoticeType::ClearGem2); }

namespace {
// The jewels of a notice or a gift fly in a moment after the panel goes.
constexpr float kJewelsAfterPanel = 0.2f;
// The free jewels of the notice and of the gift.
constexpr int kGiftJewels = 3;
constexpr int kClearGemJewels = 100, kClearGemIcons = 10;
}  // namespace

// Each caller passes its own slot, so a gift's jewels do not cancel those of a notice. A second
// call on the same slot replaces the first if that has not started yet.
void UIManager::FlyJewelsLater(engine::Tween& slot, int jewels, int icons) {
  engine::Ref<UIManager> self(this);
  slot.Kill();
  slot = engine::tween::DelayedCall(kJewelsAfterPanel, [self, jewels, icons] {
    if (UIManager* ui = self.Get()) ui->PlayTakeJewel(jewels, icons);
  });
}

void UIManager::ConfirmNotice() {
  IngamePanel* panel = PanelOf(notice_Popup);
  // Stops a second tap on a notice that has already closed, so neither the jewels nor the callback
  // come twice.
  if (!panel || !panel->IsOpen()) return;
  int jewels = 0, icons = 0;
  // The flag is set before the jewels start to fly, so this reward is paid once. When the notice
  // appears again later, it closes normally with jewels at 0 and nothing flies.
  if (live_.notice == NoticeType::ClearGem2 && GameInfo::IsGetClearJewel() == 0) {
    GameInfo::SetIsGetClearJewel(1);
    jewels = kClearGemJewels;
    icons = kClearGemIcons;
  } else if (live_.notice == NoticeType::FreeGem && GameInfo::IsGetFreeJewel() == 0) {
    GameInfo::SetIsGetFreeJewel(1);
    jewels = icons = kGiftJewels;
  }
  if (jewels > 0) FlyJewelsLater(live_.noticeJewels, jewels, icons);
  // Moved out and cleared first but run last, after the panel is closed. The callback may open the
  // next notice, and closing the panel after it would shut that one.
  std::function<void()> done = std::move(live_.noticeDone);
  live_.noticeDone = {};
  panel->SetAction({});
  if (Popup_Notice* pictures = notice_Popup ? notice_Popup->GetComponent<Popup_Notice>() : nullptr) pictures->Close();
  ClosePanel(notice_Popup);
  if (done) done();
}

namespace {
std::string FreeRewardTime(int minutes) { return fmt::format("{} {}", minutes, hud::Text("ui", "min")); }
}  // namespace

std::string UIManager::FreeRewardMoneyText(int amount) {
  // Up to two decimals, none trailing; nothing for 0.
  auto number = [](double v) {
    // Rounds to the second decimal: 1234 arrives as 1.234, becomes 123.4, then 123, and ends as
    // 1.23, so the panel reads "1.23K". 1500 reads "1.5K".
    const double rounded = std::round(v * 100.0) / 100.0;
    return rounded == 0 ? std::string() : engine::FormatNumber(rounded, "G");
  };
  if (amount < 1000) return number(amount);
  return number(amount * 0.001) + "K";
}

// Only shows the gift and stores its type and callback; TakeFreeReward hands it out when the
// player takes it. Types 1 to 3 take their minutes or sum from GameInfo, or 0 if there is none,
// and type 4 is the jewels.
void UIManager::OnFreeRewardPopup(int type, std::function<void()> onTaken) {
  GameInfo* gi = GameInfo::Instance();
  std::string info;
  switch (type) {
    case 1:
      info = fmt::format("{} · 200%", FreeRewardTime(gi ? gi->GetRotationReward_SpeedMin() : 0));
      break;
    case 2:
      info = FreeRewardMoneyText(gi ? gi->GetRotationReward_Money() : 0);
      break;
    case 3:
      info = fmt::format("{} · 200%", FreeRewardTime(gi ? gi->GetRotationReward_StackMin() : 0));
      break;
    case 4:
      info = hud::Text("ui", "3ea");
      break;
    default:
      engine::log::Error(ui_parts::kLog, "OnFreeRewardPopup: there is no gift {}; nothing is handed out", type);
      // The callback still runs for an unknown type, so a caller waiting for the gift to be taken
      // is not left waiting.
      if (onTaken) onTaken();
      return;
  }
  live_.freeRewardType = type;
  live_.freeRewardTaken = std::move(onTaken);
  OpenPanel(freeRewardPopup, type == 4 ? "free-gem-title" : RotationTitle(type), info);
  if (IngamePanel* p = PanelOf(freeRewardPopup)) {
    p->SetAction(hud::Text("ui", "take"));
    // A gift is taken, not turned down.
    if (engine::Button* close = p->closeButton.Get()) close->gameObject().SetActive(false);
  }
}

void UIManager::TakeFreeReward() {
  const int type = live_.freeRewardType;
  if (type == 0) return;
  // Zero means no gift is pending. It is cleared before anything is handed out, so a second tap,
  // or a call from within the callback, returns at the check above.
  live_.freeRewardType = 0;
  Player* player = Player::Instance();
  GameInfo* gi = GameInfo::Instance();
  switch (type) {
    case 1:
      if (player) player->SetEquip(Player::kRoller);
      break;
    case 2:
      PlayTakeMoney(gi ? gi->GetRotationReward_Money() : 0, true);
      break;
    case 3:
      if (player) player->SetEquip(Player::kCart);
      break;
    case 4:
      FlyJewelsLater(live_.freeRewardJewels, kGiftJewels, kGiftJewels);
      break;
    default:
      break;
  }
  if (std::function<void()> taken = std::move(live_.freeRewardTaken)) taken();
  live_.freeRewardTaken = {};
  if (IngamePanel* p = PanelOf(freeRewardPopup)) p->SetAction({});
  ClosePanel(freeRewardPopup);
}

// --- order bubbles -------------------------------------------------------------

engine::Ref<engine::GameObject>* UIManager::OrderBubbleOf(CustomerType type) {
  // A pointer, not a reference, because other customer types have no bubble. OffOrderUI and the
  // two update methods then do nothing for them.
  if (type == CustomerType::Utuber) return &OrderUI_U;
  if (type == CustomerType::Delivery) return &OrderUI_D;
  return nullptr;
}

float UIManager::TopBandHeight() const {
  // The money counter sits in the top bar; the bar's lower edge is where
  // the store's own view begins.
  engine::GameObject* goods = MoneyGoodsContainer.Get();
  engine::Transform* bar = goods ? goods->transform().Parent() : nullptr;
  auto* barRect = bar ? bar->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* canvas = RootCanvas();
  auto* root = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!barRect || !root) return 0;
  // The canvas height less the bar's lower edge: on a canvas 1920 high with that edge at 1760, the
  // band is 160. It is kept from going negative, and without a bar or canvas it is 0, so nothing
  // is held back at the top.
  return std::max(0.0f, root->Rect().height - barRect->CanvasRect().y);
}

OrderUI* UIManager::MakeOrderBubble(engine::Ref<engine::GameObject>& slot) {
  // The bubble is made once per slot and reused for later customers. OffOrderUI closes it but
  // leaves the object in the slot.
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
  // The bubble follows its customer anywhere in the store but stays whole
  // on the screen, below the top bar (money, jewels, points), with room
  // under it for its timer.
  if (auto* follow = slot->GetComponent<WorldFollow>()) {
    follow->stayOnScreen = true;
    // Measured again for every order, so a bubble made earlier follows a change in the top bar's
    // layout.
    follow->topInset = TopBandHeight();
    follow->bottomInset = kBubbleTimerRoom;
  }
  // Written with the namespace because inside this class the plain name OrderUI is the template
  // member, not the type.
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
  // Stores 1 to 3 use entries 0 to 2. Any other number, 0 included, uses the last one, so the
  // index stays within the table.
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

// --- buttons and attention marks ----------------------------------------------

void UIManager::HideIngameButtons() {
  SetActive(mapBtnObj, false);
  SetActive(skinBtnObj, false);
  SetActive(shopBtnObj, false);
}

// The buttons pop up one after another, then the skin and shop dots come on. With all three
// present and a delay of 1 s they grow from 1.0 to 1.2, 1.3 to 1.5 and 1.6 to 1.8 s, and the dots
// follow at 1.8 s.
void UIManager::ShowIngameButtons(float delayTime) {
  live_.buttonsSeq.Kill();
  live_.buttonsSeq = engine::tween::NewSequence();
  live_.buttonsSeq.AppendInterval(delayTime);
  bool first = true;
  for (auto* btn : {&mapBtnObj, &skinBtnObj, &shopBtnObj}) {
    engine::GameObject* g = btn->Get();
    if (!g) continue;
    g->SetActive(true);
    // Active at once but at size 0, so nothing is seen until its turn in the sequence. Anything
    // that ends the sequence early has to set the scale itself, as ShowButtonsForDev does.
    g->transform().SetLocalScale(0.0f);
    // The pause comes only between buttons that exist, so a missing map button does not delay the
    // next one.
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
  // The running sequence is stopped first, or it would go on scaling the buttons after they have
  // been set to full size here.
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
  // The arrow and effect greet the player only while isOpenMission is 0. SetMissionAlarmOnOff sets
  // it to 1 in this mode, so a later call shows the button without them.
  if (GameInfo::isOpenMission() == 0) SetMissionAlarmOnOff(true, true);
}

void UIManager::SetMapAlarmOnOff(bool b, bool isFirstB) {
  SetActive(mapBtn_reddot, b);
  // With isFirstB an alarm shows the red dot alone. It returns before the saved new-store flag is
  // written and before the timer is touched.
  if (b && isFirstB) {
    SetActive(mapBtn_fx, false);
    SetActive(mapBtn_arrow, false);
    return;
  }
  SetActive(mapBtn_fx, b);
  SetActive(mapBtn_arrow, b);
  // The old timer has to go before a new one starts, or it would put out the new arrow and effect
  // before their own fifteen seconds are over.
  live_.mapFxSeq.Kill();
  // Written to GameInfo as well, so the state of the mark is known outside this object.
  // SetMapAlarmOff writes 0 in the same way.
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
  // The first time, the effect and arrow stand in for the red dot, so the dot set above is taken
  // back. This is the reverse of SetMapAlarmOnOff, where isFirstB leaves only the dot.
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
  // Switching the dot off also records the purchase flag in GameInfo; switching it on leaves that
  // flag as it is.
  if (!b) GameInfo::SetIsPurchase(1);
}

// --- timers, resolve, clothes icon --------------------------------------------

void UIManager::SetTimerBar(engine::GameObject* obj, engine::Text* txt, engine::Image* fill, float time, float goal) {
  if (obj) obj->SetActive(true);
  if (txt) txt->SetText(TimerText(static_cast<int>(time)));
  // The bar shows time as a share of goal, so 15 of 60 fills a quarter. A goal of 0 or less gives
  // an empty bar instead of a division by zero, and a time beyond the goal stays at full.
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
  // Set before the coroutine starts, because ResolveIE runs only while this is true and would
  // otherwise end without a single tick.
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
  // OffResolveUI ends the countdown by clearing isResolve. The loop notices it after its current
  // wait and leaves without resolving the customer.
  while (isResolve && time < goal) {
    // Goes from 0 up to 29/30 and never quite full: the thirtieth pass resolves the customer and
    // closes the bar without another wait, which leaves 29 waits.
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
  // The start clip plays only when the icon appears. Further calls while it is visible just move
  // it, so the icon can be repositioned repeatedly without its animation starting over.
  if (!icon->ActiveSelf()) {
    icon->SetActive(true);
    if (engine::UiAnimator* anim = ClothesIconAnimations.Get())
      anim->Play("ClothesIcon_Start");
    else
      PlayClip(icon, "ClothesIcon_Start");
  }
  // The side changes with the store: odd numbers put the icon 0.5 to the right along the world x
  // axis, even ones 0.9 to the left.
  const float side = GameInfo::StageNumber() % 2 == 1 ? 0.5f : -0.9f;
  engine::Vec2 p;
  if (WorldToCanvas(pos + engine::Vec3(side, 4.8f, 0), p)) hud::PlaceAtCanvasPoint(*RectOf(*icon), p);
}

void UIManager::OnIconAnimationEnd() {
  // Picks the animator the same way as OnChagneClothesIcon, so the idle clip follows the start
  // clip on the same object.
  if (engine::UiAnimator* anim = ClothesIconAnimations.Get())
    anim->Play("ClothesIcon_Idle");
  else
    PlayClip(ClothesIconButton.Get(), "ClothesIcon_Idle");
}

void UIManager::OffChangeClothesIcon() { SetActive(ClothesIconButton, false); }

// Opens the panel for the machine last stored in machineNumber, which OnChagneClothesIcon sets
// even when there is no icon to show.
void UIManager::OnReleaseChagneClothesIcon() { OpenSelectClothes(machineNumber); }

}  // namespace game

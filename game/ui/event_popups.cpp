// The rotation offer, the special order and the mission list.
#include "game/ui/event_popups.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/characters/customer.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/data/mission_data.h"
#include "game/hub/global_event.h"
#include "game/stage/stage_manager.h"
#include "game/stations/rotation_event.h"
#include "game/ui/hud_text.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets/button_setting.h"

namespace game {

namespace {

// Runs three popups: an offer taken for an ad or jewels, a special order with a plain or tripled
// reward, and a list of missions to claim. Each popup or row subscribes its buttons when enabled
// and drops them when disabled, through the shared PopupListen and PopupUnlisten. Jewel purchases
// go through PayJewels, while offer and order money goes through PayReward. Ad rewards arrive in a
// callback, so those paths capture what was offered at the click and check again that it still
// stands before paying. Mission rows are built once from a template, then refreshed and sorted.
constexpr const char* kPopupLog = "EventPopups";
// Reward fly-ins of the mission list.
constexpr int kMissionJewelIcons = 10;
// Shared by the ad and the jewel button of an order, so both pay the same: a reward of 250 becomes
// 750.
constexpr float kOrderFactor = 3;

// The handle is kept beside its button so that PopupUnlisten can remove exactly this handler and
// leave other subscribers alone. An empty button records nothing.
void PopupListen(std::vector<PanelClick>& clicks, const engine::Ref<engine::Button>& button, std::function<void()> f) {
  if (engine::Button* b = button.Get()) clicks.push_back({button, b->onClick.Subscribe(std::move(f))});
}

// A button may be gone by now, so each reference is checked before unsubscribing. Clearing the
// list lets the next enable start afresh instead of piling up old handles.
void PopupUnlisten(std::vector<PanelClick>& clicks) {
  for (PanelClick& c : clicks)
    if (engine::Button* b = c.button.Get()) b->onClick.Unsubscribe(c.handle);
  clicks.clear();
}

void PopupText(const engine::Ref<engine::Text>& t, const std::string& words) {
  if (engine::Text* text = t.Get()) text->SetText(words);
}

void PopupShow(const engine::Ref<engine::GameObject>& g, bool b) {
  if (engine::GameObject* o = g.Get()) o->SetActive(b);
}

void PopupShowButton(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->gameObject().SetActive(on);
}

void PopupAnalytics(const std::string& name, const std::string& value) {
  if (StageManager* stage = StageManager::Instance()) stage->SetAnalyticsLog(name, value);
}

// The picture and words of each mission's row, in mission order.
struct MissionUIData {
  MissionType missionType;
  const char* thumbnail;
  const char* LocalizedString;
};
// The size must match the number of entries. A larger size would leave a zeroed entry whose null
// strings cannot be turned into the std::string arguments of SetItem.
constexpr std::array<MissionUIData, 9> kMissionUIDatas = {{
    {MissionType::CustomerSleeping, "emoji_sad", "mission-sleeping"},
    {MissionType::CustomerAngry, "emoji_angry", "mission-angry"},
    {MissionType::CustomerYoutube, "icon_video", "mission-youtuber"},
    {MissionType::CustomerDelievery, "icon_bag", "mission-delivery"},
    {MissionType::EventPromotion, "icon_star", "mission-sale"},
    {MissionType::EventStarSession, "icon_star", "mission-fansign"},
    {MissionType::RewardRoller, "icon_roller", "mission-roller"},
    {MissionType::RewardMoneyBag, "icon_money", "mission-moneybag"},
    {MissionType::RewardCart, "icon_cart", "mission-cart"},
}};

}  // namespace

int JewelPrice() { return GameProperty::I()->JewelDefalt; }

// Callers must stop when this gives false: nothing has been charged and the shop has been opened
// instead. With a price of 5, a player holding 5 pays and keeps 0, while one holding 4 is sent to
// the shop.
bool PayJewels() {
  const int have = GameInfo::Jewel();
  if (have < JewelPrice()) {
    GlobalEvent::I()->OpenPopupShop();
    return false;
  }
  GameInfo::SetJewel(have - JewelPrice());
  return true;
}

// Exactly one of two routes runs: with a HUD the amount is handed to PlayTakeMoney, and the return
// skips the direct credit below.
void PayReward(int amount) {
  if (UIManager* ui = UIManager::Instance()) {
    ui->PlayTakeMoney(amount, true);
    return;
  }
  // Without a HUD to fly the notes in, the money arrives at once.
  engine::Summary::Add("money_rewards", amount);
  GameInfo::SetMoney(GameInfo::Money() + amount);
}

// ------------------------------------------------------------ rotation offer

void Popup_Rotation::OnEnable() {
  // The handlers capture a reference rather than `this`, so a click that arrives after the popup
  // is gone does nothing.
  engine::Ref<Popup_Rotation> self(this);
  PopupListen(clicks_, adButton, [self] {
    if (self) self->OnBuy();
  });
  PopupListen(clicks_, jewelButton, [self] {
    if (self) self->OnBuyJewel();
  });
  // The close button belongs to the IngamePanel on the same object. Without that panel the two
  // buying buttons still work.
  if (IngamePanel* card = GetComponent<IngamePanel>())
    PopupListen(clicks_, card->closeButton, [self] {
      if (self) self->OnClose();
    });
}

void Popup_Rotation::OnDisable() { PopupUnlisten(clicks_); }

void Popup_Rotation::OpenSet(RotationEventType type) {
  myType = type;
  // The pictures follow the enum from value 1: type 1 shows images[0], type 2 images[1]. A type of
  // value 0 gives -1, which matches no index, so every picture is hidden.
  const int shown = ToInt(type) - 1;
  for (int i = 0; i < static_cast<int>(images.size()); ++i) PopupShow(images[static_cast<size_t>(i)], i == shown);
  GameInfo* gi = GameInfo::Instance();
  const std::string minutes = hud::Text("ui", "min");
  // Duration and money text exclude each other, and types outside the three named ones show
  // neither, only the title set in the default case.
  PopupShow(timeObject, type == RotationEventType::Speed || type == RotationEventType::Stack);
  if (engine::GameObject* m = MoneyText ? &MoneyText->gameObject() : nullptr)
    m->SetActive(type == RotationEventType::Money);
  switch (type) {
    case RotationEventType::Stack:
      PopupText(titleText, hud::Text("ui", "capacityup"));
      PopupText(timeText, fmt::format("{} {}", gi ? gi->GetRotationReward_StackMin() : 0, minutes));
      break;
    case RotationEventType::Money:
      PopupText(titleText, hud::Text("ui", "moneybag"));
      PopupText(MoneyText, UIManager::FreeRewardMoneyText(gi ? gi->GetRotationReward_Money() : 0));
      break;
    case RotationEventType::Speed:
      PopupText(titleText, hud::Text("ui", "movespeedup"));
      PopupText(timeText, fmt::format("{} {}", gi ? gi->GetRotationReward_SpeedMin() : 0, minutes));
      break;
    default:
      PopupText(titleText, hud::Text("ui", "free-gem-title"));
      break;
  }
  PopupText(ButtonJewelTxt, std::to_string(JewelPrice()));
}

void Popup_Rotation::OnBuy() {
  // The type is copied at the click because OpenSet may change myType before the reward callback
  // runs.
  const RotationEventType type = myType;
  engine::Ref<Popup_Rotation> self(this);
  // The ad's reward takes the item offered now, once: standing on it
  // offers it again while the ad plays, and a second ad must not take it
  // twice.
  Player* player = Player::Instance();
  engine::Ref<RotationItem> item(player ? player->MyRotationItem() : nullptr);
  GlobalEvent::I()->ShowAdsReward([self, type, item] {
    Popup_Rotation* p = self.Get();
    const RotationItem* offered = item.Get();
    // The reward is given only if the popup still exists and the very item seen at the click is
    // still active. Without a player at the click the reference is empty and nothing is taken.
    if (p && offered && offered->gameObject().ActiveInHierarchy()) p->Take(type);
  });
  // This does not wait for the callback, so the callback relies on the popup existing, not on it
  // being open. Close() is used instead of OnClose(), which would reset the item before the reward
  // looks at it.
  Close();
}

void Popup_Rotation::OnBuyJewel() {
  // Payment comes first; when it fails the offer stays as it is, with the item neither reset nor
  // released.
  if (!PayJewels()) return;
  Take(myType);
}

void Popup_Rotation::OnClose() {
  if (Player* player = Player::Instance()) player->ResetRotationItem();
  Close();
}

void Popup_Rotation::Close() {
  if (UIManager* ui = UIManager::Instance()) ui->OpenPopup_RotationItem(false, myType);
}

// Common end of the ad and the jewel route. It works from the type passed in rather than myType,
// which may have moved on to another offer. Mission progress is recorded even when there is no
// player to equip.
void Popup_Rotation::Take(RotationEventType type) {
  Player* player = Player::Instance();
  GameInfo* gi = GameInfo::Instance();
  bool taken = true;
  switch (type) {
    case RotationEventType::Stack:
      if (player) player->SetEquip(Player::kCart);
      GlobalEvent::I()->MissionSetProgress(MissionType::RewardCart);
      PopupAnalytics("ROTATIONEVENT", "CART");
      PopupAnalytics("ADS_REWARD", "R_CART");
      break;
    case RotationEventType::Money:
      PayReward(gi ? gi->GetRotationReward_Money() : 0);
      GlobalEvent::I()->MissionSetProgress(MissionType::RewardMoneyBag);
      PopupAnalytics("ROTATIONEVENT", "MONEYBAG");
      PopupAnalytics("ADS_REWARD", "R_MONEY");
      break;
    case RotationEventType::Speed:
      if (player) player->SetEquip(Player::kRoller);
      GlobalEvent::I()->MissionSetProgress(MissionType::RewardRoller);
      PopupAnalytics("ROTATIONEVENT", "ROLLER");
      PopupAnalytics("ADS_REWARD", "R_ROLLER");
      break;
    default:
      // An unknown type is not counted as taken, yet the item is still released and the popup
      // closed below.
      taken = false;
      break;
  }
  if (taken) engine::Summary::Add("rotation_items_taken", 1);
  if (player) player->ReleaseMyRotationItem();
  Close();
}

void Popup_Rotation::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  for (auto& r : images) map.Apply(r);
  map.Apply(titleText);
  map.Apply(timeObject);
  map.Apply(timeText);
  map.Apply(ButtonJewelObject);
  map.Apply(ButtonJewelTxt);
  map.Apply(MoneyText);
  map.Apply(adButton);
  map.Apply(jewelButton);
}

// ------------------------------------------------------------ special order

void Popup_Order::OnEnable() {
  engine::Ref<Popup_Order> self(this);
  PopupListen(clicks_, GetBtn, [self] {
    if (self) self->OnGetButton();
  });
  PopupListen(clicks_, GetBtn_Ad, [self] {
    if (self) self->OnGetButtonAd();
  });
  PopupListen(clicks_, GetBtn_Jewel, [self] {
    if (self) self->OnGetButtonJewel();
  });
  PopupListen(clicks_, CloseBtn, [self] {
    if (self) self->OnReleaseClose();
  });
}

void Popup_Order::OnDisable() { PopupUnlisten(clicks_); }

void Popup_Order::OpenPopup(Customer* cust, int num, int orderNum, int reward) {
  gameObject().SetActive(true);
  myCustomer = cust;
  // The pictures are told apart by child order: child 0 is for a Utuber, child 1 for every other
  // customer and for none at all. Reordering them in the scene would swap the pictures.
  if (engine::GameObject* who = imgWho.Get()) {
    const auto& kids = who->transform().Children();
    const bool utuber = cust && cust->type == CustomerType::Utuber;
    if (kids.size() > 0) kids[0]->gameObject().SetActive(utuber);
    if (kids.size() > 1) kids[1]->gameObject().SetActive(!utuber);
  }
  totalNum = orderNum;
  SetBar(num, orderNum);
  // Runs after SetBar, here and in UpdateInfo, so the new count is stored before IsComplete() is
  // asked.
  SetGetBtn();
  PopupText(RewardTxt, UIManager::GetNumberStr(reward));
  myReward = reward;
  if (cust) PopupText(OrderTimer, UIManager::SetTimer(cust->GetRemainTime()));
}

void Popup_Order::SetBar(int num, int total) {
  myNum = num;
  totalNum = total;
  // A total of 0 gives an empty bar instead of a division by zero. 3 of 4 fills 0.75; 5 of 4 is
  // held at 1, though the text still reads 5 / 4.
  if (engine::Image* bar = OrderBar.Get()) bar->fillAmount = total > 0 ? std::clamp(float(num) / total, 0.f, 1.f) : 0;
  PopupText(orderTxt, fmt::format("{} / {}", num, total));
}

// The plain button is always visible but can be pressed only when the order is complete. Until
// then neither bonus button shows; afterwards exactly one does, the jewel button if the player can
// afford the price and the ad button otherwise.
void Popup_Order::SetGetBtn() {
  const bool done = IsComplete();
  const bool jewels = GameInfo::Jewel() >= JewelPrice();
  PopupShowButton(GetBtn_Ad, done && !jewels);
  PopupShowButton(GetBtn_Jewel, done && jewels);
  if (engine::Button* b = GetBtn.Get()) {
    b->gameObject().SetActive(true);
    b->interactable = done;
    if (auto* look = b->GetComponent<ButtonSetting>()) look->InteractableSet(done);
  }
  PopupShow(checkObj, done);
}

void Popup_Order::UpdateInfo(int num, float remainTime) {
  // The cast drops the fraction, so 9.8 is shown as 9.
  PopupText(OrderTimer, UIManager::SetTimer(static_cast<int>(remainTime)));
  SetBar(num, totalNum);
  SetGetBtn();
}

// Shared end of all three ways to collect. The type is copied before SpecialOrderDone runs, so the
// analytics call at the end needs nothing from the customer. If the customer is already gone, the
// type counts as Utuber.
void Popup_Order::Finish(int amount, const char* how) {
  Customer* c = myCustomer.Get();
  const CustomerType type = c ? c->type : CustomerType::Utuber;
  if (UIManager* ui = UIManager::Instance()) ui->OffOrderPopup();
  PayReward(amount);
  if (c) c->SpecialOrderDone(type);
  // An empty customer is what marks the order as settled: the button handlers and the ad callback
  // all return early on it, so one order is not paid twice.
  myCustomer.Reset();
  PopupAnalytics(type == CustomerType::Utuber ? "YOUTUBER" : "DELIVERY", how);
}

void Popup_Order::OnGetButton() {
  if (!IsComplete() || !myCustomer) return;
  Finish(myReward, "REWARD");
}

void Popup_Order::OnGetButtonAd() {
  if (!IsComplete() || !myCustomer) return;
  engine::Ref<Popup_Order> self(this);
  // The amount is fixed at the click, so a later change to myReward does not alter what this ad
  // pays.
  const int tripled = static_cast<int>(kOrderFactor * myReward);
  GlobalEvent::I()->ShowAdsReward([self, tripled] {
    Popup_Order* p = self.Get();
    // The order may have been collected another way while the ad played, which leaves no customer
    // here.
    if (!p || !p->myCustomer) return;
    // Read before Finish, which empties myCustomer.
    const bool utuber = p->myCustomer->type == CustomerType::Utuber;
    p->Finish(tripled, "REWARD_UP");
    PopupAnalytics("ADS_REWARD", utuber ? "YOUTUBER" : "DELIVERY");
  });
}

void Popup_Order::OnGetButtonJewel() {
  // Completeness is checked ahead of PayJewels so that no jewels are spent on an order that cannot
  // be collected.
  if (!IsComplete() || !myCustomer) return;
  if (!PayJewels()) return;
  Finish(static_cast<int>(kOrderFactor * myReward), "REWARD_UP");
}

// Only hides the popup; the customer, count and reward are kept, so closing does not settle the
// order.
void Popup_Order::OnReleaseClose() { gameObject().SetActive(false); }

void Popup_Order::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(OrderBar);
  map.Apply(orderTxt);
  map.Apply(OrderTimer);
  map.Apply(RewardTxt);
  map.Apply(imgWho);
  map.Apply(GetBtn);
  map.Apply(GetBtn_Ad);
  map.Apply(GetBtn_Jewel);
  map.Apply(CloseBtn);
  map.Apply(checkObj);
  map.Apply(myCustomer);
}

// ------------------------------------------------------------ mission rows

void Popup_MissionItem::OnEnable() {
  // ActiveBtn is held as an object because UpdateItem switches it on and off whole; its Button has
  // to be looked up here. Without one the row takes no clicks.
  engine::GameObject* btn = ActiveBtn.Get();
  engine::Button* button = btn ? btn->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  engine::Ref<Popup_MissionItem> self(this);
  PopupListen(clicks_, engine::Ref<engine::Button>(button), [self] {
    if (self) self->OnClickReward();
  });
}

void Popup_MissionItem::OnDisable() { PopupUnlisten(clicks_); }

// Sets the parts that stay fixed for the row's life, then leaves the rest to UpdateItem, which
// Refresh later calls on its own. The claimed-reward flag is accepted but has no effect.
void Popup_MissionItem::SetItem(const std::string& thumb, const std::string& localKey, float current, float max,
                                MissionType type, int reward, int value, bool /*isRewardGet*/, bool clear) {
  if (engine::Image* t = Thumbnail.Get()) t->SetSprite(thumb);
  PopupText(localization, hud::Text("ui", localKey));
  missionType = type;
  UpdateItem(current, max, reward, value, clear);
}

void Popup_MissionItem::SetProgress(float current, float max) {
  currentProgress = current;
  maxProgress = max;
  if (engine::Image* fill = FillImage.Get()) fill->fillAmount = max > 0 ? std::clamp(current / max, 0.f, 1.f) : 0;
  PopupText(ProgressText, fmt::format("{} / {}", static_cast<int>(current), static_cast<int>(max)));
}

void Popup_MissionItem::UpdateItem(float current, float max, int reward, int value, bool clear) {
  rewardType = reward;
  rewardValue = value;
  isClear = clear;
  PopupText(RewardValueText, UIManager::GetNumberStr(value));
  // Reward type 1 means money and any other value jewels; OnClickReward splits on the same test,
  // so the two must change together.
  if (engine::Image* img = RewardImage.Get()) img->SetSprite(reward == 1 ? SpriteRewardMoney : SpriteRewardJam);
  SetProgress(current, max);
  // Must follow SetProgress, which has just written the count into the same text.
  if (clear) PopupText(ProgressText, hud::Text("ui", "mission-done"));
  // A mission without level data arrives with max 0; without the second test, 0 of 0 would count
  // as reached.
  const bool reached = current >= max && max > 0;
  // The active set stays up until the mission is cleared, even while the goal is not reached. In
  // that state the button shows its inactive sprite and cannot be pressed.
  PopupShow(ActiveBtn, !clear);
  PopupShow(DeactiveBtn, clear);
  PopupShow(ActiveBG, !clear);
  PopupShow(DeactiveBG, clear);
  if (engine::GameObject* btn = ActiveBtn.Get()) {
    if (auto* face = btn->GetComponent<engine::Image>()) face->SetSprite(reached ? SpriteActiveBtn : SpriteDeactiveBtn);
    if (auto* b = btn->GetComponent<engine::Button>()) b->interactable = reached;
  }
}

void Popup_MissionItem::OnClickReward() {
  if (!CanClaim()) return;
  Popup_Mission* list = gameObject().GetComponentInParent<Popup_Mission>();
  engine::Transform* anchor = list ? list->moneyAnchor.Get() : nullptr;
  // All rows share the list's one anchor, so it is moved onto this row first to make the reward
  // start from here.
  if (anchor) anchor->SetPosition(transform().Position());
  if (UIManager* ui = UIManager::Instance()) {
    if (rewardType == 1)
      ui->PlayTakeMoneyFrom(rewardValue, false, anchor);
    else
      ui->PlayTakeJewel(rewardValue, std::min(rewardValue, kMissionJewelIcons), anchor);
  }
  // Order matters from here on. The claim is recorded before Refresh rereads the mission data, and
  // the log line comes before Refresh too, because UpdateItem may overwrite rewardValue and
  // rewardType with those of another level.
  MissionData::I()->GetMissionReward(missionType);
  engine::Summary::Add("missions_claimed", 1);
  engine::log::Info(kPopupLog, "mission {} claimed: {} {}", EnumName(missionType), rewardValue,
                    rewardType == 1 ? "money" : "jewels");
  if (list) list->Refresh();
}

// Rows are copies of a template, so a new reference member needs a line here too, or it is left
// out of the mapping.
void Popup_MissionItem::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(Thumbnail);
  map.Apply(localization);
  map.Apply(FillImage);
  map.Apply(RewardImage);
  map.Apply(ProgressText);
  map.Apply(RewardValueText);
  map.Apply(ActiveBG);
  map.Apply(DeactiveBG);
  map.Apply(ActiveBtn);
  map.Apply(DeactiveBtn);
}

// ------------------------------------------------------------ mission list

void Popup_Mission::Create() {
  engine::GameObject* prefab = itemPrefab.Get();
  engine::Transform* parent = container.Get();
  if (!prefab || !parent) {
    engine::log::Warn(kPopupLog, "the mission list has no row template; it shows no missions");
    return;
  }
  // Keeps the template itself from showing as a row. Each copy is switched on only after SetItem
  // has filled it, and a copy without the row component is skipped.
  prefab->SetActive(false);
  MissionData* data = MissionData::I();
  for (const MissionUIData& entry : kMissionUIDatas) {
    engine::GameObject* copy = engine::GameObject::Instantiate(*prefab, parent);
    Popup_MissionItem* row = copy ? copy->GetComponent<Popup_MissionItem>() : nullptr;
    if (!row) continue;
    // Null when the mission has no level data; the row then gets a goal and reward of 0, and its
    // button stays disabled.
    const DataManager::MissionData* level = data->GetCurrentMissionDataByType(entry.missionType);
    row->SetItem(entry.thumbnail, entry.LocalizedString,
                 static_cast<float>(data->GetMissionProgress(entry.missionType)),
                 level ? static_cast<float>(level->num) : 0, entry.missionType, level ? level->rewardType : 0,
                 level ? level->rewardNum : 0, data->GetIsGetMissionReward(entry.missionType),
                 data->GetMissionIsClear(entry.missionType));
    copy->SetActive(true);
    missions.emplace_back(row);
  }
}

void Popup_Mission::OnEnable() {
  // Rows are built on the first opening and reused afterwards. If the template was missing the
  // list is still empty, so the next opening tries again.
  if (missions.empty()) Create();
  Refresh();
}

// Rereads every live row's data, then reorders the rows on screen. Only the local pointer list is
// sorted; `missions` keeps its creation order.
void Popup_Mission::Refresh() {
  MissionData* data = MissionData::I();
  std::vector<Popup_MissionItem*> rows;
  for (auto& r : missions)
    if (Popup_MissionItem* row = r.Get()) {
      const MissionType t = row->GetMissionType();
      const DataManager::MissionData* level = data->GetCurrentMissionDataByType(t);
      row->UpdateItem(static_cast<float>(data->GetMissionProgress(t)), level ? static_cast<float>(level->num) : 0,
                      level ? level->rewardType : 0, level ? level->rewardNum : 0, data->GetMissionIsClear(t));
      rows.push_back(row);
    }
  // Uncleared missions come first, and within each group the enum value decides. Cleared type 1
  // with uncleared types 2 and 5 gives 2, 5, 1.
  std::stable_sort(rows.begin(), rows.end(), [](const Popup_MissionItem* a, const Popup_MissionItem* b) {
    if (a->GetIsClear() != b->GetIsClear()) return !a->GetIsClear();
    return ToInt(a->GetMissionType()) < ToInt(b->GetMissionType());
  });
  // Indices are given from 0 upwards in sorted order, so placing a later row does not push an
  // earlier one out of its place.
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->transform().SetSiblingIndex(static_cast<int>(i));
}

void Popup_Mission::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(itemPrefab);
  map.Apply(container);
  map.Apply(moneyAnchor);
  for (auto& r : missions) map.Apply(r);
}

// False tells the caller that there is no UI manager and nothing was opened.
bool OpenMissionPopup() {
  UIManager* ui = UIManager::Instance();
  if (!ui) return false;
  ui->OpenPopup_Mission(true);
  return true;
}

}  // namespace game

// ---- scene file binding

namespace game {

// Binds only what a scene sets up: references and sprite names. Run-time state such as the order's
// customer and reward or the list's rows is left out and filled by the methods above.
void BindEventPopups() {
  using engine::Registry;
  Registry::Component<Popup_Rotation>("Popup_Rotation")
      .Field("images", &Popup_Rotation::images)
      .Field("titleText", &Popup_Rotation::titleText)
      .Field("timeObject", &Popup_Rotation::timeObject)
      .Field("timeText", &Popup_Rotation::timeText)
      .Field("ButtonJewelObject", &Popup_Rotation::ButtonJewelObject)
      .Field("ButtonJewelTxt", &Popup_Rotation::ButtonJewelTxt)
      .Field("MoneyText", &Popup_Rotation::MoneyText)
      .Field("adButton", &Popup_Rotation::adButton)
      .Field("jewelButton", &Popup_Rotation::jewelButton);
  Registry::Component<Popup_Order>("Popup_Order")
      .Field("OrderBar", &Popup_Order::OrderBar)
      .Field("orderTxt", &Popup_Order::orderTxt)
      .Field("OrderTimer", &Popup_Order::OrderTimer)
      .Field("RewardTxt", &Popup_Order::RewardTxt)
      .Field("imgWho", &Popup_Order::imgWho)
      .Field("GetBtn", &Popup_Order::GetBtn)
      .Field("GetBtn_Ad", &Popup_Order::GetBtn_Ad)
      .Field("GetBtn_Jewel", &Popup_Order::GetBtn_Jewel)
      .Field("CloseBtn", &Popup_Order::CloseBtn)
      .Field("checkObj", &Popup_Order::checkObj);
  Registry::Component<Popup_MissionItem>("Popup_MissionItem")
      .Field("Thumbnail", &Popup_MissionItem::Thumbnail)
      .Field("localization", &Popup_MissionItem::localization)
      .Field("FillImage", &Popup_MissionItem::FillImage)
      .Field("RewardImage", &Popup_MissionItem::RewardImage)
      .Field("SpriteRewardMoney", &Popup_MissionItem::SpriteRewardMoney)
      .Field("SpriteRewardJam", &Popup_MissionItem::SpriteRewardJam)
      .Field("SpriteActiveBtn", &Popup_MissionItem::SpriteActiveBtn)
      .Field("SpriteDeactiveBtn", &Popup_MissionItem::SpriteDeactiveBtn)
      .Field("ProgressText", &Popup_MissionItem::ProgressText)
      .Field("RewardValueText", &Popup_MissionItem::RewardValueText)
      .Field("ActiveBG", &Popup_MissionItem::ActiveBG)
      .Field("DeactiveBG", &Popup_MissionItem::DeactiveBG)
      .Field("ActiveBtn", &Popup_MissionItem::ActiveBtn)
      .Field("DeactiveBtn", &Popup_MissionItem::DeactiveBtn);
  Registry::Component<Popup_Mission>("Popup_Mission")
      .Field("itemPrefab", &Popup_Mission::itemPrefab)
      .Field("container", &Popup_Mission::container)
      .Field("moneyAnchor", &Popup_Mission::moneyAnchor);
}

}  // namespace game

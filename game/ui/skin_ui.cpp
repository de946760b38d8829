// The skin screen: its rows, buying and wearing a skin, and the centred
// row's model, name and bonuses.
#include "game/ui/skin_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/characters/player.h"
#include "game/characters/swipe_rotate_object.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/hub/global_event.h"
#include "game/hub/goods_profile.h"
#include "game/stage/stage_manager.h"
#include "game/ui/enhanced_extensions.h"
#include "game/ui/global_ui.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/hud_text.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// Builds the skin list, sells or grants skins and shows the chosen one. SkinUI::Awake loads the
// profiles and Start clones one SkinMenuItem per profile; each row works out its look in Init from
// the saved game state. The ways to get a skin come together in AfterPurchaseListSet, which
// records ownership, has the rows initialised again and reports the row through OnItemTouched.
// SkinUI answers that with CenterOnItem and Seletct, while scrolling reaches Seletct through
// Update and Centre. Button and popup callbacks hold a Ref and look it up when called, so one that
// outlives its row or screen does nothing.
constexpr const char* kSkinLog = "SkinUI";
constexpr float kSkinToastSeconds = 5.0f;
// The skins whose first purchase puts out the skin button's red dot.
constexpr int kSkinFirstShopSkins = 6;

void ShowSkinPart(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* g = obj.Get()) g->SetActive(on);
}

template <class C>
void ShowSkinButton(const engine::Ref<C>& c, bool on) {
  if (C* x = c.Get()) x->gameObject().SetActive(on);
}

void SetSkinText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (engine::Text* x = t.Get()) x->SetText(s);
}

// Reads "#RRGGBB" in either letter case into colour parts from 0 to 1 with full alpha. "#FF8000"
// gives v = 0xFF8000, so red 255/255 = 1, green 128/255 = about 0.5 and blue 0. Text of another
// length, without the '#' or with a character that is not a hex digit gives white.
engine::Vec4 SkinTint(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return {1, 1, 1, 1};
  unsigned v = 0;
  for (size_t i = 1; i < hex.size(); ++i) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    const int c = std::tolower(static_cast<unsigned char>(hex[i]));
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return {1, 1, 1, 1};
    v = v * 16 + static_cast<unsigned>(d);
  }
  return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1};
}

// The store's player, when one is there (the screen never makes one).
Player* SkinScenePlayer() { return detail::FindFirstInLoadedScenes<Player>(); }

// The ability a bonus line is about, and which of its icons it shows.
struct SkinAbilityLine {
  // The text key of the line's label, looked up in the "ui" table.
  const char* key;
  // Index into SkinStatusRow::icons.
  int icon;
};
// Entry a describes abilityArr[a], so the order here has to follow the order of
// ItemProfileSkin::Abilities().
constexpr SkinAbilityLine kSkinAbilityLines[ItemProfileSkin::kAbilityCount] = {
    {"staffmovespeed", 0}, {"movespeed", 0},   {"staffcapacity", 1},
    {"capacity", 1},       {"singleprice", 1}, {"packageprice", 2}};

}  // namespace

// Ownership is decided first: an owned skin returns early with no lock, price or note, whatever
// its unlock type. For type 2 with a Price of 500, money of 500 is enough (moneyOk is true) and
// 499 is not; an adCount of 2 with an AdView of 3 gives "2/3".
SkinRowState SkinRowStateOf(const ItemProfileSkin& profile, SkinFlags owned, int wornId, int money, int adCount) {
  SkinRowState s;
  s.owned = HasFlag(owned, profile.skins);
  if (s.owned) {
    s.worn = profile.Id() == wornId;
    return s;
  }
  s.lock = true;
  switch (profile.unlockType) {
    case 1:
      s.hot = true;
      break;
    case 2:
      s.buttons = true;
      s.moneyOk = money >= profile.Price;
      s.adText = fmt::format("{}/{}", adCount, profile.AdView);
      break;
    case 3:
      s.required = true;
      break;
    default:
      // Free: nothing but the lock.
      s.lock = false;
      break;
  }
  return s;
}

// Takes the first key if the flag has several. A flag without a key gives its number as text, so
// the result is not empty in that case.
std::string SkinFlagName(SkinFlags flag) {
  const std::vector<std::string> keys = EnhancedExtensions::SkinToKeys(flag);
  std::string name = keys.empty() ? std::to_string(ToInt(flag)) : keys.front();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// --- SkinMenuItem ---

SkinMenuItem::SkinMenuItem(const SkinMenuItem& other)
    : ComponentT(other),
      charImage(other.charImage),
      requiredObj(other.requiredObj),
      requiredTxt(other.requiredTxt),
      selectObj(other.selectObj),
      lockObj(other.lockObj),
      hotObj(other.hotObj),
      btn_buy(other.btn_buy),
      btn_money(other.btn_money),
      btn_moneyTxt(other.btn_moneyTxt),
      btn_ad(other.btn_ad),
      btn_adTxt(other.btn_adTxt),
      btn_jewel(other.btn_jewel),
      btn_jewelTxt(other.btn_jewelTxt),
      checkBoxButton(other.checkBoxButton),
      checkBox(other.checkBox),
      checkImg(other.checkImg),
      rowButton(other.rowButton) {}

// Rows are cloned from an inactive template and given their profile before they are switched on,
// so Init normally runs a second time here. The template itself has no profile and only gets its
// optional parts hidden. Clearing the bindings first keeps a button from being bound twice.
void SkinMenuItem::OnEnable() {
  HideOptional();
  if (myProfile) Init(myProfile);
  buttons_.Clear();
  engine::Ref<SkinMenuItem> self = this;
  // The inner callback takes copies of self and handler, because it lives on after this method and
  // its locals are gone.
  auto bind = [&](const engine::Ref<engine::Button>& b, void (SkinMenuItem::*handler)()) {
    buttons_.Bind(b, [self, handler] {
      if (SkinMenuItem* i = self.Get()) (i->*handler)();
    });
  };
  bind(btn_money, &SkinMenuItem::PurchaseByMoney);
  bind(btn_ad, &SkinMenuItem::PurchaseByAd);
  bind(btn_jewel, &SkinMenuItem::PurchaseByJewel);
  bind(btn_buy, &SkinMenuItem::OnGotoShop);
  // Calls OnPurchase directly, with no price asked. That is how an owned skin is put on, and Init
  // makes this button interactable only for owned skins.
  bind(checkBoxButton, &SkinMenuItem::OnPurchase);
  // OnItemTouched is read at the tap, not at the binding, so it may be set or replaced later.
  buttons_.Bind(rowButton, [self] {
    if (SkinMenuItem* i = self.Get(); i && i->OnItemTouched) i->OnItemTouched(*i);
  });
}

void SkinMenuItem::OnDisable() { buttons_.Clear(); }

// Turns off the parts that Init may turn on. A part added to Init needs a line here too, or the
// template shows it until a profile arrives.
void SkinMenuItem::HideOptional() {
  ShowSkinPart(requiredObj, false);
  ShowSkinPart(selectObj, false);
  ShowSkinPart(lockObj, false);
  ShowSkinPart(hotObj, false);
  ShowSkinButton(btn_buy, false);
  ShowSkinButton(btn_money, false);
  ShowSkinButton(btn_ad, false);
  ShowSkinButton(btn_jewel, false);
  ShowSkinPart(checkBox, false);
  ShowSkinPart(checkImg, false);
}

// The profile is taken by value because callers pass the row's own myProfile: the parameter is
// then a separate owner and can be moved back into the member. A null profile is logged and leaves
// the row as it was. May be called again at any time to bring the row up to date.
void SkinMenuItem::Init(std::shared_ptr<const ItemProfileSkin> profile) {
  if (!profile) {
    engine::log::Error(kSkinLog, "SkinMenuItem ] profile ERROR");
    return;
  }
  myProfile = std::move(profile);
  const ItemProfileSkin& p = *myProfile;
  id = p.Id();
  abilityArr = p.Abilities();
  // Read again each time, so views counted earlier show up in the row.
  adCount = GameInfo::GetSkinAdView(id);
  if (engine::Image* img = charImage.Get()) {
    img->SetSprite(p.Icon());
    img->color = SkinTint(p.iconColor);
  }
  HideOptional();
  const GlobalData* data = GlobalData::I();
  // Without GlobalData the row is worked out with an empty set of owned skins.
  const SkinRowState s =
      SkinRowStateOf(p, data ? data->Skins() : SkinFlags{}, GameInfo::UseSkin(), GameInfo::Money(), adCount);
  ShowSkinPart(checkBox, s.owned);
  if (engine::Button* b = checkBoxButton.Get()) b->interactable = s.owned;
  ShowSkinPart(checkImg, s.worn);
  ShowSkinPart(selectObj, s.worn);
  ShowSkinPart(lockObj, s.lock);
  ShowSkinPart(hotObj, s.hot);
  ShowSkinButton(btn_buy, s.hot);
  ShowSkinButton(btn_money, s.buttons);
  ShowSkinButton(btn_ad, s.buttons);
  ShowSkinButton(btn_jewel, s.buttons);
  if (s.buttons) {
    SetSkinText(btn_moneyTxt, UIManager::GetNumberStr(p.Price));
    SetSkinText(btn_adTxt, s.adText);
    SetSkinText(btn_jewelTxt, std::to_string(p.Jewel));
    if (engine::Button* b = btn_money.Get()) {
      b->interactable = s.moneyOk;
      if (auto* img = b->GetComponent<engine::Image>()) img->SetSprite(s.moneyOk ? "button_green" : "button_grey");
    }
  }
  ShowSkinPart(requiredObj, s.required);
  // The pattern comes from the text table at run time, so fmt cannot check it while compiling and
  // needs fmt::runtime. A malformed pattern makes fmt throw.
  if (s.required) SetSkinText(requiredTxt, fmt::format(fmt::runtime(hud::Text("ui", "openonstage")), p.stageNumber));
}

std::string SkinMenuItem::GetName() const {
  return myProfile ? hud::Text("ui", myProfile->LocalizationStr) : std::string();
}

SkinFlags SkinMenuItem::GetSkinFlag() const { return myProfile ? myProfile->skins : SkinFlags{}; }

// Needs a current GlobalUi; without one the purchase goes on with no message.
void SkinMenuItem::Toast() const {
  if (GlobalUi* g = GlobalUi::Current())
    g->OpenToast(GetName() + " " + hud::Text("ui", "purchasesuccess"), kSkinToastSeconds);
}

// Asks first and pays in the popup's callback. Too little money, no profile or no GlobalUi ends it
// without a popup.
void SkinMenuItem::PurchaseByMoney() {
  if (!myProfile || GameInfo::Money() < myProfile->Price) return;
  GlobalUi* g = GlobalUi::Current();
  if (!g) return;
  engine::Ref<SkinMenuItem> self = this;
  g->OpenPopup(hud::Text("ui", "notice"), hud::Text("ui", "purchasegoods?"), [self] {
    SkinMenuItem* item = self.Get();
    if (!item || !item->myProfile) return;
    // The price is copied before OnPurchase runs, so the amount checked is also the amount taken.
    const int price = item->myProfile->Price;
    // The money may have gone while the question was up.
    if (GameInfo::Money() < price) return;
    item->Toast();
    item->OnPurchase();
    // With a UIManager the payment goes through it; otherwise the stored amount is changed
    // directly.
    if (UIManager* ui = UIManager::Instance())
      ui->DecreaseMoney(price);
    else
      GameInfo::SetMoney(GameInfo::Money() - price);
    engine::Summary::Add("money_spent", price);
  });
}

// Follows the same path as PurchaseByMoney, but a shortage of jewels opens the shop, both at the
// tap and after the question.
void SkinMenuItem::PurchaseByJewel() {
  if (!myProfile) return;
  if (GameInfo::Jewel() < myProfile->Jewel) {
    GlobalEvent::I()->OpenPopupShop();
    return;
  }
  GlobalUi* g = GlobalUi::Current();
  if (!g) return;
  engine::Ref<SkinMenuItem> self = this;
  g->OpenPopup(hud::Text("ui", "notice"), hud::Text("ui", "purchasegoods?"), [self] {
    SkinMenuItem* item = self.Get();
    if (!item || !item->myProfile) return;
    const int price = item->myProfile->Jewel;
    // Checked again because the jewels may have been spent while the popup was open.
    if (GameInfo::Jewel() < price) {
      GlobalEvent::I()->OpenPopupShop();
      return;
    }
    item->Toast();
    item->OnPurchase();
    if (UIManager* ui = UIManager::Instance())
      ui->setJewel(GameInfo::Jewel() - price);
    else
      GameInfo::SetJewel(GameInfo::Jewel() - price);
  });
}

// Each finished ad adds one view, and the view that reaches AdView grants the skin. With an AdView
// of 3 and 2 views stored, the callback stores 3, shows "3/3" and grants it; a further callback
// finds 3 >= 3 and returns.
void SkinMenuItem::PurchaseByAd() {
  if (!myProfile) return;
  adCount = GameInfo::GetSkinAdView(id);
  // Every view was watched but the skin never granted (the game stopped in
  // between): it is granted now.
  if (adCount >= myProfile->AdView) {
    Toast();
    OnPurchase();
    return;
  }
  engine::Ref<SkinMenuItem> self = this;
  GlobalEvent::I()->ShowAdsReward([self] {
    SkinMenuItem* item = self.Get();
    if (!item || !item->myProfile) return;
    const ItemProfileSkin& p = *item->myProfile;
    // Views past the goal (a second tap while an ad showed) do not count.
    if (item->adCount >= p.AdView) return;
    item->adCount += 1;
    // Stored before the grant. If the game stops between the two, the next tap finds the full
    // count and grants the skin without another ad.
    GameInfo::SetSkinAdView(item->id, item->adCount);
    SetSkinText(item->btn_adTxt, fmt::format("{}/{}", item->adCount, p.AdView));
    GlobalEvent::I()->AnalyticsLog("ADS_REWARD", "type", "SKIN_" + SkinFlagName(p.skins));
    // Equality is enough here: the check above let through only counts below AdView, and one was
    // added.
    if (item->adCount == p.AdView) {
      item->Toast();
      item->OnPurchase();
    }
  });
}

// The callback is set before the shop opens. It ends in AfterPurchaseListSet and not in
// OnPurchase, so this path records the skin as owned but does not itself put it on.
void SkinMenuItem::OnGotoShop() {
  engine::Ref<SkinMenuItem> self = this;
  if (UIManager* ui = UIManager::Instance())
    ui->SetBuySkinCallback([self] {
      if (SkinMenuItem* i = self.Get()) i->AfterPurchaseListSet();
    });
  GlobalEvent::I()->OpenPopupShop();
}

// Takes no payment; the callers see to that. With a player in a loaded scene the skin goes on
// through it. Without one, the worn id is stored and the skin's ability applied here. Both come
// before AfterPurchaseListSet, whose refresh reads the worn id to place the check mark.
void SkinMenuItem::OnPurchase() {
  if (!myProfile) return;
  if (Player* player = SkinScenePlayer()) {
    player->SetSkin(*myProfile);
  } else {
    GameInfo::SetUseSkin(id);
    Player::ApplySkinAbility(myProfile.get());
  }
  AfterPurchaseListSet();
}

// Runs both after a purchase and when an owned skin is put on, so each step has to bear being
// repeated. Ownership is written before the rows are refreshed, because Init reads it from
// GlobalData.
void SkinMenuItem::AfterPurchaseListSet() {
  if (!myProfile) return;
  ScrollToItem();
  GlobalData* data = GlobalData::I();
  // Only a skin not owned yet is added and logged, so wearing it again sends no second event.
  if (data && !HasFlag(data->Skins(), myProfile->skins)) {
    data->SetSkins(myProfile->skins);
    if (StageManager* stage = StageManager::Instance())
      stage->SetAnalyticsLog(StageManager::AL_SKIN_GET, myProfile->AnalyticsStr);
    else
      GlobalEvent::I()->AnalyticsLog(StageManager::AL_SKIN_GET, "skin", myProfile->AnalyticsStr);
  }
  // Covers ids 1 to 6; with id 7 the dot is left as it is.
  if (id >= 1 && id <= kSkinFirstShopSkins)
    if (UIManager* ui = UIManager::Instance()) ui->SetSkinAlarmOnOff(false);
  HideOptional();
  // All rows are refreshed, not just this one, because the row worn before has to lose its check
  // mark. Without the screen only this row can be brought up to date.
  if (SkinUI* screen = SkinUI::Instance())
    screen->Reset();
  else
    Init(myProfile);
  // Lets the screen show this row's model, name and bonuses.
  if (OnItemTouched) OnItemTouched(*this);
}

void SkinMenuItem::ScrollToItem() {
  if (SkinUI* screen = SkinUI::Instance()) screen->CenterOnItem(*this);
}

// --- SkinUI ---

SkinUI::SkinUI(const SkinUI& other)
    : ComponentT(other),
      statusList(other.statusList),
      skinItemPrefab(other.skinItemPrefab),
      charNameTxt(other.charNameTxt),
      charModelObj(other.charModelObj),
      swipeRotateObj(other.swipeRotateObj),
      scrollRect(other.scrollRect),
      scrollViewRT(other.scrollViewRT),
      myContent(other.myContent),
      backBtn(other.backBtn),
      scaleFactor(other.scaleFactor),
      itemStep(other.itemStep) {}

// Profiles are loaded only into an empty list, so a list filled beforehand is kept. This has to
// happen before Start, which makes the rows from it.
void SkinUI::Awake() {
  Register(this);
  if (SkinDatas.empty())
    for (auto& p : LoadSkinProfiles()) SkinDatas.push_back(std::move(p));
}

void SkinUI::OnEnable() {
  buttons_.Clear();
  engine::Ref<SkinUI> self = this;
  buttons_.Bind(backBtn, [self] {
    if (SkinUI* s = self.Get()) s->OffSkin();
  });
}

void SkinUI::OnDisable() { buttons_.Clear(); }

// Pauses the game, hides the HUD, then lays out the list and selects its first row. The pause and
// the hidden HUD come before the check for a missing template, so they hold even when the list
// stays empty; the back button undoes both.
void SkinUI::Start() {
  if (GameInfo* info = GameInfo::Instance()) info->state = GameState::Pause;
  // The screen covers the store; its HUD is not drawn meanwhile.
  ShowStoreHud(false);
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  // A 1080 × 1440 screen has a ratio of 1.33 and gets the list 100 units shorter; 1080 × 1920
  // gives 1.78 and keeps it. The test for w > 0 guards the division.
  if (engine::RectTransform* view = scrollViewRT.Get(); view && w > 0 && h / w < kTallRatio)
    view->sizeDelta.y -= kShortenBy;

  SkinMenuItem* tpl = skinItemPrefab.Get();
  engine::RectTransform* content = myContent.Get();
  if (!tpl || !content) {
    engine::log::Error(kSkinLog, "SkinUI ] the row template or the list is missing; the list stays empty");
    return;
  }
  // Hides the template and makes its clones start inactive, so that OnEnable waits until a row has
  // its profile.
  tpl->gameObject().SetActive(false);
  // Row i sits itemStep × i right of the first; the content reaches half a
  // view past the first and the last row, so each can come to the middle.
  const float viewW = scrollViewRT ? scrollViewRT->sizeDelta.x : 720.0f;
  const float n = static_cast<float>(SkinDatas.size());
  content->anchorMin = content->anchorMax = {0.5f, 0.5f};
  // Three rows 220 apart in a view 720 wide give 2 × 220 + 720 = 1160. The max keeps an empty list
  // at the width of the view.
  content->sizeDelta.x = std::max(0.0f, n - 1) * itemStep + viewW;
  // Puts the pivot on the centre of the first row: 360 / 1160 = about 0.31 in the same example.
  // With the anchors at the parent's middle, x = 0 then centres row 0 and x = -220 centres row 1.
  // CenterOnItem relies on this.
  content->pivot = {content->sizeDelta.x > 0 ? viewW * 0.5f / content->sizeDelta.x : 0.5f, 0.5f};
  engine::Ref<SkinUI> self = this;
  int index = 0;
  for (const auto& profile : SkinDatas) {
    engine::GameObject* row = engine::GameObject::Instantiate(tpl->gameObject(), &content->transform(), false);
    row->SetName(fmt::format("Skin{:02}", profile->Id()));
    auto* item = row->GetComponent<SkinMenuItem>();
    if (auto* rt = row->GetComponent<engine::RectTransform>()) {
      // Anchored to the left edge of the content, so x counts from there: 360, 580 and 800 for
      // three rows in a view 720 wide.
      rt->anchorMin = rt->anchorMax = {0, 0.5f};
      rt->pivot = {0.5f, 0.5f};
      rt->anchoredPosition = {viewW * 0.5f + itemStep * static_cast<float>(index), 0};
    }
    // Both calls are needed: CenterOnItem moves the list and scales the rows, Seletct fills in the
    // model, name and bonuses.
    item->OnItemTouched = [self](SkinMenuItem& touched) {
      if (SkinUI* s = self.Get()) {
        s->CenterOnItem(touched);
        s->Seletct(touched);
      }
    };
    // Has to come before SetActive, whose OnEnable expects the profile.
    item->Init(profile);
    row->SetActive(true);
    itemList.push_back(item);
    ++index;
  }
  // The snap step has to equal the distance between rows, or the list would come to rest between
  // two of them.
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->snapStep = {itemStep, 0};
  if (itemList.empty()) return;
  SkinMenuItem* first = itemList.front().Get();
  for (const auto& r : itemList)
    if (SkinMenuItem* i = r.Get()) i->transform().SetLocalScale(i == first ? scaleFactor : kRestScale);
  myItem = first;
  content->anchoredPosition.x = 0;
  // Selected by hand because Update reacts only to a moving list, and nothing has moved yet.
  Seletct(*first);
}

// Changes only how the rows look; the scroll position and the selected row stay.
void SkinUI::Reset() {
  for (const auto& r : itemList)
    if (SkinMenuItem* i = r.Get(); i && i->myProfile) i->Init(i->myProfile);
}

// Brings the HUD back even when the screen goes away without OffSkin. After OffSkin it only
// repeats the call.
void SkinUI::OnDestroy() { ShowStoreHud(true); }

// Switches the canvas that holds the UIManager, not its game object. Does nothing when there is no
// UIManager or no canvas.
void SkinUI::ShowStoreHud(bool on) {
  UIManager* ui = UIManager::Instance();
  if (engine::Canvas* canvas = ui ? hud::CanvasOf(ui->transform()) : nullptr) canvas->SetEnabled(on);
}

// The state and the HUD are restored before the unload is asked for, as the unload takes this
// object's scene away.
void SkinUI::OffSkin() {
  // The store plays on, unless something else paused it since.
  if (GameInfo* info = GameInfo::Instance(); info && info->state == GameState::Pause) info->state = GameState::Playing;
  ShowStoreHud(true);
  GlobalEvent::I()->UnloadSceneAdditive(kSceneName);
}

void OpenSkinScreen() { GlobalEvent::I()->LoadSceneAdditive(SkinUI::kSceneName); }

SkinMenuItem* SkinUI::ItemOf(int skinId) const {
  for (const auto& r : itemList)
    if (SkinMenuItem* i = r.Get(); i && i->id == skinId) return i;
  return nullptr;
}

// Finds the row by address and shifts the content by its index: row 2 at a step of 220 gives x =
// -440. A row that is not in the list changes nothing. The selection is left alone; that is
// Seletct's part.
void SkinUI::CenterOnItem(const SkinMenuItem& item) {
  engine::RectTransform* content = myContent.Get();
  if (!content) return;
  for (size_t k = 0; k < itemList.size(); ++k)
    if (itemList[k].Get() == &item) {
      content->anchoredPosition.x = -itemStep * static_cast<float>(k);
      // A list still gliding would drift off the row just centred, and Update would then select
      // another.
      if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->StopMovement();
      for (const auto& r : itemList)
        if (SkinMenuItem* i = r.Get()) i->transform().SetLocalScale(i == &item ? scaleFactor : kRestScale);
      return;
    }
}

// Makes `item` the current row and redraws what is shown for it. It neither scrolls nor scales,
// and it does not change which skin is worn.
void SkinUI::Seletct(SkinMenuItem& item) {
  myItem = &item;
  if (engine::GameObject* models = charModelObj.Get()) {
    engine::Transform& t = models->transform();
    // The models have to be children in id order, starting at id 1: id 3 shows child 2. An id
    // without a child hides them all.
    for (int k = 0; k < t.ChildCount(); ++k) t.GetChild(k)->gameObject().SetActive(k + 1 == item.id);
  }
  // The turn is reset only for a different skin, so touching the same row again keeps the model as
  // the player turned it.
  if (item.id != preIndex)
    if (SwipeRotateObject* turner = swipeRotateObj.Get()) turner->SetRotateInit();
  preIndex = item.id;
  SetSkinText(charNameTxt, item.GetName());

  for (const auto& r : statusList)
    if (SkinStatusRow* row = r.Get()) row->gameObject().SetActive(false);
  const bool multiplies = item.myProfile && item.myProfile->AblityType == 1;
  size_t next = 0;
  for (size_t a = 0; a < item.abilityArr.size() && a < std::size(kSkinAbilityLines); ++a) {
    const int v = item.abilityArr[a];
    if (v == 0) continue;
    // Bonuses beyond the number of status lines are not shown.
    if (next >= statusList.size()) break;
    SkinStatusRow* row = statusList[next++].Get();
    if (!row) continue;
    row->gameObject().SetActive(true);
    for (size_t k = 0; k < row->icons.size(); ++k)
      if (engine::GameObject* icon = row->icons[k].Get())
        icon->SetActive(static_cast<int>(k) == kSkinAbilityLines[a].icon);
    SetSkinText(row->label, hud::Text("ui", kSkinAbilityLines[a].key));
    SetSkinText(row->value, fmt::format("{} {}", multiplies ? "x" : "+", v));
  }
}

// Works only while the list moves. At rest, the row chosen by a tap or by Start stays selected.
void SkinUI::Update() {
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll || glm::length(scroll->Velocity()) <= 0.01f) return;
  Centre();
}

// Picks the row whose centre is nearest to the view's, both measured on the canvas. With the
// content at x = -300 and a step of 220, row 1 is 80 away and row 2 is 140, so row 1 wins. On a
// tie the earlier row stays.
void SkinUI::Centre() {
  engine::RectTransform* view = scrollViewRT.Get();
  if (!view) return;
  const float middle = view->CanvasRect().Center().x;
  SkinMenuItem* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& r : itemList) {
    SkinMenuItem* i = r.Get();
    auto* rt = i ? i->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    const float d = std::abs(rt->CanvasRect().Center().x - middle);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (!best) return;
  for (const auto& r : itemList)
    if (SkinMenuItem* i = r.Get()) i->transform().SetLocalScale(i == best ? scaleFactor : kRestScale);
  // Seletct runs only when the nearest row changes, not on every frame of a scroll. The first
  // scroll is the exception and selects even the current row.
  if (best != myItem.Get() || isFirstScroll) {
    isFirstScroll = false;
    Seletct(*best);
  }
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindSkinStatusRow() {
  engine::Registry::Component<SkinStatusRow>("SkinStatusRow")
      .Field("icons", &SkinStatusRow::icons)
      .Field("label", &SkinStatusRow::label)
      .Field("value", &SkinStatusRow::value);
}

// Only the object links are bound. The profile, id and ad count are left out because Init sets
// them for each row.
void BindSkinMenuItem() {
  engine::Registry::Component<SkinMenuItem>("SkinMenuItem")
      .Field("charImage", &SkinMenuItem::charImage)
      .Field("requiredObj", &SkinMenuItem::requiredObj)
      .Field("requiredTxt", &SkinMenuItem::requiredTxt)
      .Field("selectObj", &SkinMenuItem::selectObj)
      .Field("lockObj", &SkinMenuItem::lockObj)
      .Field("hotObj", &SkinMenuItem::hotObj)
      .Field("btn_buy", &SkinMenuItem::btn_buy)
      .Field("btn_money", &SkinMenuItem::btn_money)
      .Field("btn_moneyTxt", &SkinMenuItem::btn_moneyTxt)
      .Field("btn_ad", &SkinMenuItem::btn_ad)
      .Field("btn_adTxt", &SkinMenuItem::btn_adTxt)
      .Field("btn_jewel", &SkinMenuItem::btn_jewel)
      .Field("btn_jewelTxt", &SkinMenuItem::btn_jewelTxt)
      .Field("checkBoxButton", &SkinMenuItem::checkBoxButton)
      .Field("checkBox", &SkinMenuItem::checkBox)
      .Field("checkImg", &SkinMenuItem::checkImg)
      .Field("rowButton", &SkinMenuItem::rowButton);
}

// The texts are the field names used by the scene file, so renaming a member must leave its text
// alone. SkinDatas and itemList are not bound: Awake and Start fill them.
void BindSkinUI() {
  engine::Registry::Component<SkinUI>("SkinUI")
      .Field("statusList", &SkinUI::statusList)
      .Field("skinItemPrefab", &SkinUI::skinItemPrefab)
      .Field("charNameTxt", &SkinUI::charNameTxt)
      .Field("charModelObj", &SkinUI::charModelObj)
      .Field("swipeRotateObj", &SkinUI::swipeRotateObj)
      .Field("scrollRect", &SkinUI::scrollRect)
      .Field("scrollViewRT", &SkinUI::scrollViewRT)
      .Field("myContent", &SkinUI::myContent)
      .Field("backBtn", &SkinUI::backBtn)
      .Field("scaleFactor", &SkinUI::scaleFactor)
      .Field("itemStep", &SkinUI::itemStep);
}

}  // namespace game

// The shop's popup, its list of sections and its goods; the currency bar.
#include "game/ui/ui_popup_shop.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/hub/global_event.h"
#include "game/hub/goods_profile.h"
#include "game/services/store_purchases.h"
#include "game/ui/global_ui.h"
#include "game/ui/hud_text.h"
#include "game/ui/popup_fields.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// Carries the shop from opening to payment. UiPopup_Shop raises the currency bar and, after a
// short delay, adds three sections to ScrollviewGoodsControl, which holds the section data and
// rebuilds its cells from it whenever a section is added or removed. A GoodsPurchasable loads its
// profile when enabled; a tap on its button leads through a question popup to one of three routes:
// the profile's own purchase, an ad, or the store. UiPopup_Currency listens to the global data
// event to keep its money and jewel counts current.
constexpr const char* kShopLog = "Goods";

// Without a global UI the message is dropped.
void ShopToast(const std::string& text) {
  if (GlobalUi* g = GlobalUi::Current()) g->OpenToast(text, GoodsPurchasable::kToastSeconds);
}

// The shop's red dot goes out for good once anything was bought.
void ShopBoughtOnce() {
  engine::Summary::Add("shop_purchases", 1);
  // With a UIManager the alarm is switched off through it; otherwise the purchase flag is set
  // directly in GameInfo.
  if (UIManager* ui = UIManager::Instance())
    ui->SetShopAlarmOnOff(false);
  else
    GameInfo::SetIsPurchase(1);
}

}  // namespace

void OpenShop() {
  if (GlobalUi* g = GlobalUi::Current()) g->OpenPopupShop();
}

// --- GoodsPurchasable ---

GoodsPurchasable::GoodsPurchasable(const GoodsPurchasable& other)
    : ComponentT(other),
      profile(other.profile),
      icon(other.icon),
      amount(other.amount),
      price(other.price),
      buyButton(other.buyButton) {}

// The copy constructor takes only the scene fields, so a copied good gets its profile and its
// button binding here. The button is bound before the profile check, so a good without a profile
// still answers a tap, with the error PurchaseSingle logs. Clearing first keeps repeated enables
// from binding the button twice.
void GoodsPurchasable::OnEnable() {
  profile_ = profile.empty() ? nullptr : GoodsProfile::Load(profile);
  buttons_.Clear();
  engine::Ref<GoodsPurchasable> self = this;
  buttons_.Bind(buyButton, [self] {
    if (GoodsPurchasable* g = self.Get()) g->PurchaseSingle();
  });
  if (!profile_) return;
  std::string iconName = profile_->icon, amountText, priceText;
  // An IPurchasable supplies its own icon, amount and price. A jewel profile keeps the base icon,
  // shows its jewel count, and reads as free when it is paid for with an ad. A profile of neither
  // kind ends up with blank amount and price texts.
  if (auto* p = dynamic_cast<IPurchasable*>(profile_.get())) {
    iconName = p->Icon();
    amountText = p->Amount();
    priceText = p->Price();
  } else if (auto* j = dynamic_cast<GoodsProfileJewel*>(profile_.get())) {
    amountText = std::to_string(j->jewel);
    priceText = j->IsAd ? hud::Text("ui", "shop-free") : j->priceText;
  } else {
    engine::log::Error(kShopLog, "Goods ] Profile Purchasable Casting ERROR");
  }
  // An empty icon name leaves the scene's sprite in place, whereas empty amount and price texts do
  // overwrite what the scene holds.
  if (engine::Image* i = icon.Get(); i && !iconName.empty()) i->SetSprite(iconName);
  if (engine::Text* t = amount.Get()) t->SetText(amountText);
  if (engine::Text* t = price.Get()) t->SetText(priceText);
}

void GoodsPurchasable::OnDisable() { buttons_.Clear(); }

// An ad good counts as purchasable without asking the store; other jewel goods need the store to
// be available. A missing profile falls through to false, because dynamic_cast of a null pointer
// gives null.
bool GoodsPurchasable::CanPurchasePackage() const {
  if (auto* p = dynamic_cast<const IPurchasable*>(profile_.get())) return p->CanPurchase();
  if (auto* j = dynamic_cast<const GoodsProfileJewel*>(profile_.get()))
    return j->IsAd || Port<StorePurchases>::Get().Available();
  return false;
}

void GoodsPurchasable::PurchaseSingle() {
  if (!profile_) {
    engine::log::Error(kShopLog, "Goods ] profile ERROR");
    return;
  }
  GlobalUi* g = GlobalUi::Current();
  if (!g) return;
  engine::Ref<GoodsPurchasable> self = this;
  // Nothing is bought here: the purchase waits for the popup's callback, which does nothing if the
  // good has been destroyed by then.
  g->OpenPopup(hud::Text("ui", "notice"), hud::Text("ui", "purchasegoods?"), [self] {
    if (GoodsPurchasable* p = self.Get()) p->ConfirmPurchase();
  });
}

// The answer comes some time after the question, so the profile is tested again, and whether an
// IPurchasable can be bought is decided now, not when the popup was opened.
void GoodsPurchasable::ConfirmPurchase() {
  if (!profile_) {
    engine::log::Error(kShopLog, "Goods ] profile ERROR");
    return;
  }
  if (auto* p = dynamic_cast<IPurchasable*>(profile_.get())) {
    if (!p->CanPurchase()) {
      ShopToast(hud::Text("ui", "purchasefailure"));
      return;
    }
    // Each name that Purchased returns gets its own toast, while ShopBoughtOnce runs once for the
    // whole purchase, however many names there are.
    for (const std::string& granted : p->Purchased()) ShopToast(granted + " - " + hud::Text("ui", "purchasesuccess"));
    ShopBoughtOnce();
    return;
  }
  auto* j = dynamic_cast<GoodsProfileJewel*>(profile_.get());
  if (!j) {
    engine::log::Error(kShopLog, "Goods ] Profile Purchasable Casting ERROR");
    return;
  }
  engine::Ref<GoodsPurchasable> self = this;
  // Copied by value, because the ad and store callbacks run later and must not rely on the raw
  // profile pointer.
  const int jewels = j->jewel;
  if (j->IsAd) {
    GlobalEvent::I()->ShowAdsReward([self, jewels] {
      if (GoodsPurchasable* g = self.Get()) g->Grant(jewels);
      GlobalEvent::I()->AnalyticsLog("ADS_REWARD", "type", "SHOP_JEWEL");
    });
    return;
  }
  const std::string product = j->productId;
  Port<StorePurchases>::Get().Purchase(product, [self, jewels, product](bool paid) {
    if (!paid) {
      engine::log::Info(kShopLog, "Goods ] '{}' was not bought: the store did not take the payment", product);
      ShopToast(hud::Text("ui", "purchase-unavailable"));
      return;
    }
    if (GoodsPurchasable* g = self.Get()) g->Grant(jewels);
  });
}

// The shared last step of the ad and store routes; IPurchasable goods do not pass through it. The
// grant is added to the current total: 120 jewels held and 50 granted sets 170.
void GoodsPurchasable::Grant(int jewels) {
  if (GlobalData* data = GlobalData::I()) data->SetJewel(data->Jewel() + jewels);
  ShopToast(fmt::format("{} {} - {}", hud::Text("ui", "jewel"), jewels, hud::Text("ui", "purchasesuccess")));
  ShopBoughtOnce();
}

// --- ScrollviewGoodsCell ---

ScrollviewGoodsCell::ScrollviewGoodsCell(const ScrollviewGoodsCell& other)
    : ComponentT(other),
      panel(other.panel),
      selectedColor(other.selectedColor),
      unSelectedColor(other.unSelectedColor),
      selectButton(other.selectButton) {}

// A copied cell does not inherit the template's bindings, so it binds the button to itself here. A
// tap then runs OnSelected, and from there the callback the list has set.
void ScrollviewGoodsCell::OnEnable() {
  buttons_.Clear();
  engine::Ref<ScrollviewGoodsCell> self = this;
  buttons_.Bind(selectButton, [self] {
    if (ScrollviewGoodsCell* c = self.Get()) c->OnSelected();
  });
}

void ScrollviewGoodsCell::OnDisable() { buttons_.Clear(); }

void ScrollviewGoodsCell::Start() {
  engine::Image* p = panel.Get();
  if (!p) return;
  engine::Transform& t = p->transform();
  // Scaled to zero before the panel is switched on, so it does not flash at full size. OutBack
  // carries the scale a little past 1 before it settles.
  t.SetLocalScale(0.0f);
  p->gameObject().SetActive(true);
  pop_.Kill();
  pop_ = engine::tween::Scale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

// The cell keeps its own copy of the section data. A later change in the list's data does not
// reach it until CellViewSelected copies the row over again.
void ScrollviewGoodsCell::SetData(int dataIndex, const ScrollviewGoodsData& data, bool /*isVertical*/) {
  DataIndex = dataIndex;
  _data = data;
  RefreshCellView();
}

void ScrollviewGoodsCell::RefreshCellView() {
  if (engine::Image* p = panel.Get()) p->color = _data.selected ? selectedColor : unSelectedColor;
}

// The callback is empty until GetCellView sets it, so a tap on a cell that did not come from there
// has no effect.
void ScrollviewGoodsCell::OnSelected() {
  if (onactionSelected) onactionSelected(*this);
}

// --- ScrollviewGoodsControl ---

ScrollviewGoodsControl::ScrollviewGoodsControl(const ScrollviewGoodsControl& other)
    : ComponentT(other), scroller(other.scroller), content(other.content), prefabs(other.prefabs) {}

void ScrollviewGoodsControl::Start() {
  for (ScrollviewGoodsData& d : _datalist) d.selected = false;
  Reload();
}

// Returns the templates, not the cells on screen, which Cells gives. Missing references are left
// out, so an index in the result need not match the index in prefabs.
std::vector<ScrollviewGoodsCell*> ScrollviewGoodsControl::GetPrefabs() const {
  std::vector<ScrollviewGoodsCell*> out;
  for (const auto& p : prefabs)
    if (ScrollviewGoodsCell* c = p.Get()) out.push_back(c);
  return out;
}

// An index outside the list has height 0. The head, cash and tail sections together come to 200 +
// 700 + 200 = 1100.
float ScrollviewGoodsControl::GetCellViewSize(int dataIndex) const {
  if (dataIndex < 0 || dataIndex >= GetNumberOfCells()) return 0;
  switch (_datalist[static_cast<size_t>(dataIndex)].kind) {
    case ScrollviewGoodsData::Kind::Head:
    case ScrollviewGoodsData::Kind::Tail:
      return 200;
    case ScrollviewGoodsData::Kind::Cash:
      return 700;
    default:
      return 200;
  }
}

// Builds one cell under the content but neither places nor records it. Reload does both, and a
// cell that is not put into cells_ is not removed by ClearCells. The result is null for a bad
// index, an empty template list, or a missing template or content.
ScrollviewGoodsCell* ScrollviewGoodsControl::GetCellView(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= GetNumberOfCells() || prefabs.empty()) return nullptr;
  // Sections beyond the last template reuse it: with three templates, index 4 takes template 2.
  const size_t which = std::min(static_cast<size_t>(dataIndex), prefabs.size() - 1);
  ScrollviewGoodsCell* tpl = prefabs[which].Get();
  engine::RectTransform* parent = content.Get();
  if (!tpl || !parent) {
    engine::log::Error(kShopLog, "Goods ] the section template {} or the list is missing", which);
    return nullptr;
  }
  engine::GameObject* go = engine::GameObject::Instantiate(tpl->gameObject(), &parent->transform(), false);
  ScrollviewGoodsData& data = _datalist[static_cast<size_t>(dataIndex)];
  go->SetName("Cell " + data.goodsName);
  auto* cell = go->GetComponent<ScrollviewGoodsCell>();
  engine::Ref<ScrollviewGoodsControl> self = this;
  // Neither the callback nor the section data is carried over by the cell's copy constructor, so
  // both are set on every new cell before it is activated.
  cell->onactionSelected = [self](ScrollviewGoodsCell& c) {
    if (ScrollviewGoodsControl* s = self.Get()) s->CellViewSelected(c);
  };
  cell->SetData(dataIndex, data, true);
  go->SetActive(true);
  return cell;
}

void ScrollviewGoodsControl::ClearCells() {
  for (auto& c : cells_)
    if (ScrollviewGoodsCell* cell = c.Get()) {
      // Hidden first, so the old cell is out of sight at once, whenever its destruction takes
      // effect.
      cell->gameObject().SetActive(false);
      engine::GameObject::Destroy(&cell->gameObject());
    }
  cells_.clear();
}

// Throws away all cells and builds new ones from _datalist, so cell pointers obtained earlier must
// not be used afterwards. With heights 200, 700 and 200 the cells sit at 0, -200 and -900, and the
// content becomes 1100 high.
void ScrollviewGoodsControl::Reload() {
  ClearCells();
  engine::RectTransform* parent = content.Get();
  float y = 0;
  for (int i = 0; i < GetNumberOfCells(); ++i) {
    ScrollviewGoodsCell* cell = GetCellView(i);
    // A section whose cell could not be built takes up no height, so the next one moves up into
    // its place.
    if (!cell) continue;
    const float h = GetCellViewSize(i);
    if (auto* rt = cell->GetComponent<engine::RectTransform>()) {
      // The anchors span the top edge of the content and the pivot is the cell's own top. A width
      // delta of 0 therefore means as wide as the content, and a negative y moves the cell down.
      rt->anchorMin = {0, 1};
      rt->anchorMax = {1, 1};
      rt->pivot = {0.5f, 1};
      rt->sizeDelta = {0, h};
      rt->anchoredPosition = {0, -y};
    }
    y += h;
    cells_.push_back(cell);
  }
  if (parent) parent->sizeDelta.y = y;
}

// Each call rebuilds the whole list: the three sections of an opening shop create 1 + 2 + 3 = 6
// cells, of which the last three remain.
void ScrollviewGoodsControl::AddCell(const ScrollviewGoodsData& goodsdata) {
  _datalist.push_back(goodsdata);
  Reload();
}

void ScrollviewGoodsControl::RemoveCellAll() {
  _datalist.clear();
  _dataselected = -1;
  Reload();
}

// Reload destroys the cell passed in along with the others, so the caller must not touch it after
// this returns. Its index is read before the erase, and a selection on the removed row is dropped.
void ScrollviewGoodsControl::Remove(ScrollviewGoodsCell& cell) {
  const int i = cell.DataIndex;
  if (i < 0 || i >= GetNumberOfCells()) return;
  _datalist.erase(_datalist.begin() + i);
  if (_dataselected == i) _dataselected = -1;
  Reload();
}

// Marks one row as selected, clears the rest, and copies the rows into the existing cells. A
// Reload here would destroy the very cell whose tap is being handled and play the pop-in again.
void ScrollviewGoodsControl::CellViewSelected(ScrollviewGoodsCell& cellView) {
  _dataselected = cellView.DataIndex;
  for (size_t i = 0; i < _datalist.size(); ++i) _datalist[i].selected = static_cast<int>(i) == _dataselected;
  for (auto& c : cells_)
    if (ScrollviewGoodsCell* cell = c.Get(); cell && cell->DataIndex >= 0 && cell->DataIndex < GetNumberOfCells()) {
      cell->_data = _datalist[static_cast<size_t>(cell->DataIndex)];
      cell->RefreshCellView();
    }
}

std::vector<ScrollviewGoodsCell*> ScrollviewGoodsControl::Cells() const {
  std::vector<ScrollviewGoodsCell*> out;
  for (const auto& c : cells_)
    if (ScrollviewGoodsCell* cell = c.Get()) out.push_back(cell);
  return out;
}

// --- UiPopup_Shop ---

std::vector<ScrollviewGoodsCell*> UiPopup_Shop::GetScrollGoods() const {
  ScrollviewGoodsControl* g = goods.Get();
  return g ? g->GetPrefabs() : std::vector<ScrollviewGoodsCell*>{};
}

void UiPopup_Shop::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  // What the player has stays in sight above the shop; a bar another popup
  // opened stays for that popup.
  if (GlobalUi* g = GlobalUi::Current()) {
    UiPopup* bar = g->First(PopupKind::Currency);
    // Has to be worked out before the call below opens the bar. Once true it stays true until
    // OnClosed, since on a repeated opening the bar is already open and would look like another
    // popup's.
    if (!ownsCurrency_) ownsCurrency_ = bar && !bar->_isopened;
    g->OpenPopupCurrency();
  }
  // A delayed fill left over from an earlier opening would add its three sections to the new ones,
  // so it is stopped before the list is emptied.
  sections_.Kill();
  engine::Ref<ScrollviewGoodsControl> control = goods;
  if (ScrollviewGoodsControl* g = control.Get()) g->RemoveCellAll();
  sections_ = engine::tween::NewSequence();
  sections_.AppendInterval(kSectionsDelay);
  sections_.AppendCallback([control] {
    if (ScrollviewGoodsControl* g = control.Get()) {
      // The order matters: GetCellView picks templates by position, so head, cash and tail must
      // line up with the first three entries of prefabs.
      g->AddCell(ScrollviewGoodsData::Head());
      g->AddCell(ScrollviewGoodsData::Cash());
      g->AddCell(ScrollviewGoodsData::Tail());
    }
  });
}

void UiPopup_Shop::OnClosed() {
  UiPopup::OnClosed();
  if (GlobalUi* g = GlobalUi::Current(); g && ownsCurrency_) g->ClosePopupCurrency();
  ownsCurrency_ = false;
  // Closing within the 0.25 second delay would otherwise let the callback fill the list of a
  // closed shop.
  sections_.Kill();
  if (ScrollviewGoodsControl* g = goods.Get()) g->RemoveCellAll();
}

void UiPopup_Shop::OnDestroy() {
  sections_.Kill();
  UiPopup::OnDestroy();
}

// --- UiPopup_Currency ---

void UiPopup_Currency::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  if (UIManager* ui = UIManager::Instance())
    if (engine::GameObject* counters = ui->MoneyGoodsContainer.Get(); counters && counters->ActiveSelf()) {
      counters->SetActive(false);
      hudCounters_ = counters;
    }
  const GlobalData* data = GlobalData::I();
  if (!data) return;
  // The opening values come straight from GlobalData; later changes arrive through the event
  // subscribed in OnEnable.
  if (UiIntAnimate* m = money.Get()) m->Set(data->Money());
  if (UiIntAnimate* j = jewel.Get()) j->Set(data->Jewel());
}

void UiPopup_Currency::OnClosed() {
  UiPopup::OnClosed();
  if (engine::GameObject* counters = hudCounters_.Get()) counters->SetActive(true);
  // Forgetting the counters keeps a later close from switching them on when this bar has not
  // hidden them.
  hudCounters_ = {};
}

// The subscription follows enable and disable, not open and close. The handle is kept because
// OnDisable needs it to unsubscribe.
void UiPopup_Currency::OnEnable() {
  UiPopup::OnEnable();
  engine::Ref<UiPopup_Currency> self = this;
  updated_ = GlobalEvent::I()->eventGlobaldataUpdated.Subscribe([self](GlobalData& d) {
    UiPopup_Currency* c = self.Get();
    if (!c) return;
    if (UiIntAnimate* m = c->money.Get()) m->To(d.Money());
    if (UiIntAnimate* j = c->jewel.Get()) j->To(d.Jewel());
  });
}

void UiPopup_Currency::OnDisable() {
  GlobalEvent::I()->eventGlobaldataUpdated.Unsubscribe(updated_);
  UiPopup::OnDisable();
}

}  // namespace game

// ---- scene file binding

namespace game {

// The fields registered here are the same ones the copy constructor copies, and the same holds for
// the cell, the list and the currency bar below. A new scene field on these classes must be added
// in both places, or copies will lose it.
void BindGoodsPurchasable() {
  engine::Registry::Component<GoodsPurchasable>("GoodsPurchasable")
      .Field("profile", &GoodsPurchasable::profile)
      .Field("icon", &GoodsPurchasable::icon)
      .Field("amount", &GoodsPurchasable::amount)
      .Field("price", &GoodsPurchasable::price)
      .Field("buyButton", &GoodsPurchasable::buyButton);
}

void BindScrollviewGoodsCell() {
  engine::Registry::Component<ScrollviewGoodsCell>("ScrollviewGoodsCell")
      .Field("panel", &ScrollviewGoodsCell::panel)
      .Field("selectedColor", &ScrollviewGoodsCell::selectedColor)
      .Field("unSelectedColor", &ScrollviewGoodsCell::unSelectedColor)
      .Field("selectButton", &ScrollviewGoodsCell::selectButton);
}

void BindScrollviewGoodsControl() {
  engine::Registry::Component<ScrollviewGoodsControl>("ScrollviewGoodsControl")
      .Field("scroller", &ScrollviewGoodsControl::scroller)
      .Field("content", &ScrollviewGoodsControl::content)
      .Field("prefabs", &ScrollviewGoodsControl::prefabs);
}

void BindUiPopupShop() { PopupFields<UiPopup_Shop>("UiPopup_Shop").Field("goods", &UiPopup_Shop::goods); }

void BindUiPopupCurrency() {
  PopupFields<UiPopup_Currency>("UiPopup_Currency")
      .Field("money", &UiPopup_Currency::money)
      .Field("jewel", &UiPopup_Currency::jewel);
}

}  // namespace game

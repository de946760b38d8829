// The shop: a framework popup of the global UI with a scroll list of
// sections — the head (jewels for real money), the cash packs (money for
// jewels) and the tail (free jewels for an ad). The sections are added a
// moment after it opens and removed when it closes, so every opening starts
// afresh. Each good in a section is a GoodsPurchasable: its profile's
// icon, amount and price, and a buy button that asks first.
//
// UiPopup_Currency is the small money and jewel bar shown above the world
// map's popups.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/ui/button_bindings.h"
#include "game/ui/ui_popup.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class GlobalData;
class GoodsProfile;
class UiIntAnimate;

// One section of the list. `kind` stands for the section classes: the head,
// the cash packs, the tail.
struct ScrollviewGoodsData {
  enum class Kind { Other, Head, Cash, Tail };
  Kind kind = Kind::Other;
  std::string goodsName;
  bool selected = false;

  static ScrollviewGoodsData Head() { return {Kind::Head, "head", false}; }
  static ScrollviewGoodsData Cash() { return {Kind::Cash, "cash packs", false}; }
  static ScrollviewGoodsData Tail() { return {Kind::Tail, "tail", false}; }
};

class GoodsPurchasable : public engine::ComponentT<GoodsPurchasable> {
 public:
  static constexpr float kToastSeconds = 5.0f;

  std::string profile;  // the goods asset's path ("Goods/Cash1")
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> amount;
  engine::Ref<engine::Text> price;
  engine::Ref<engine::Button> buyButton;

  GoodsPurchasable() = default;
  GoodsPurchasable(const GoodsPurchasable& other);

  // The buy button: asks, then buys on the answer yes.
  void PurchaseSingle();
  bool CanPurchasePackage() const;
  // What the yes does.
  void ConfirmPurchase();
  const GoodsProfile* Profile() const { return profile_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Grant(int jewels);
  std::shared_ptr<GoodsProfile> profile_;
  ButtonBindings buttons_;
};

class ScrollviewGoodsCell : public engine::ComponentT<ScrollviewGoodsCell> {
 public:
  static constexpr float kPopSeconds = 0.25f;

  ScrollviewGoodsData _data;
  engine::Ref<engine::Image> panel;
  engine::Vec4 selectedColor{1, 0.97f, 0.88f, 1};
  engine::Vec4 unSelectedColor{1, 1, 1, 1};
  engine::Ref<engine::Button> selectButton;  // a tap on the section
  int DataIndex = -1;
  std::function<void(ScrollviewGoodsCell&)> onactionSelected;

  ScrollviewGoodsCell() = default;
  ScrollviewGoodsCell(const ScrollviewGoodsCell& other);

  void SetData(int dataIndex, const ScrollviewGoodsData& data, bool isVertical);
  void RefreshCellView();
  void OnSelected();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { pop_.Kill(); }

 private:
  engine::Tween pop_;
  ButtonBindings buttons_;
};

// The list of sections: lays them out one under the other in the scroll
// view's content, each as high as its kind asks.
class ScrollviewGoodsControl : public engine::ComponentT<ScrollviewGoodsControl> {
 public:
  engine::Ref<engine::ScrollRect> scroller;
  engine::Ref<engine::RectTransform> content;
  // One template per section position, in section order.
  std::vector<engine::Ref<ScrollviewGoodsCell>> prefabs;
  std::vector<ScrollviewGoodsData> _datalist;
  int _dataselected = -1;

  ScrollviewGoodsControl() = default;
  ScrollviewGoodsControl(const ScrollviewGoodsControl& other);

  void Reload();
  void AddCell(const ScrollviewGoodsData& goodsdata);
  void RemoveCellAll();
  void Remove(ScrollviewGoodsCell& cell);
  void Confirm(ScrollviewGoodsCell& /*cell*/) {}
  std::vector<ScrollviewGoodsCell*> GetPrefabs() const;
  void CellViewSelected(ScrollviewGoodsCell& cellView);

  int GetNumberOfCells() const { return static_cast<int>(_datalist.size()); }
  float GetCellViewSize(int dataIndex) const;
  ScrollviewGoodsCell* GetCellView(int dataIndex);
  // The section cells shown now, in list order.
  std::vector<ScrollviewGoodsCell*> Cells() const;

 protected:
  void Start() override;

 private:
  void ClearCells();
  std::vector<engine::Ref<ScrollviewGoodsCell>> cells_;
};

class UiPopup_Shop : public engine::ComponentT<UiPopup_Shop, UiPopup> {
 public:
  static constexpr float kSectionsDelay = 0.25f;

  engine::Ref<ScrollviewGoodsControl> goods;

  PopupKind Kind() const override { return PopupKind::Shop; }
  std::vector<ScrollviewGoodsCell*> GetScrollGoods() const;

 protected:
  void OnOpened(const PopupArgs& objs) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  engine::Sequence sections_;
  bool ownsCurrency_ = false;
};

class UiPopup_Currency : public engine::ComponentT<UiPopup_Currency, UiPopup> {
 public:
  engine::Ref<UiIntAnimate> money;
  engine::Ref<UiIntAnimate> jewel;

  UiPopup_Currency() = default;
  UiPopup_Currency(const UiPopup_Currency& other) : ComponentT(other), money(other.money), jewel(other.jewel) {}

  PopupKind Kind() const override { return PopupKind::Currency; }
  // Nothing but closing.
  void OnConfirm() override {}

 protected:
  void OnOpened(const PopupArgs& objs) override;
  void OnClosed() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventHandle updated_;
  // In a store the HUD's own counters step aside while the bar shows, so
  // that the player sees one money and one jewel count.
  engine::Ref<engine::GameObject> hudCounters_;
};

// Opens the shop of the global UI (nothing without one).
void OpenShop();

}  // namespace game

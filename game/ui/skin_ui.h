// The skin screen (scene "2.Skin", loaded over the store): every skin in a
// horizontal list whose centred row is shown large as a turnable 3D model,
// with its name and bonuses. A locked row shows how it opens: with money,
// by watching a number of rewarded ads or with jewels (unlock type 2), in
// the shop (1) or by reaching a store (3). An owned row's check box wears
// the skin.
//
// SkinRowStateOf is the rule a row follows, kept apart from the objects
// so that it can be checked on its own.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class ItemProfileSkin;
class SwipeRotateObject;

// What a row shows for a skin.
struct SkinRowState {
  bool owned = false;
  bool worn = false;      // the check mark and the selection frame
  bool lock = false;      // lockObj
  bool hot = false;       // hotObj and btn_buy (unlock type 1)
  bool buttons = false;   // money, ad and jewel buttons (type 2)
  bool moneyOk = false;   // the money button is lit and takes a tap
  bool required = false;  // the "opens on store N" note (type 3)
  std::string adText;     // "2/3"
};

SkinRowState SkinRowStateOf(const ItemProfileSkin& profile, SkinFlags owned, int wornId, int money, int adCount);

// The upper-case name of a skin's flag ("KOALA"), for analytics.
std::string SkinFlagName(SkinFlags flag);

// One bonus line under the model: three icons (0 speed, 1 capacity and
// single price, 2 package price), its label and its value.
class SkinStatusRow : public engine::ComponentT<SkinStatusRow> {
 public:
  std::vector<engine::Ref<engine::GameObject>> icons;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Text> value;
};

class SkinMenuItem : public engine::ComponentT<SkinMenuItem> {
 public:
  engine::Ref<engine::Image> charImage;
  engine::Ref<engine::GameObject> requiredObj;
  engine::Ref<engine::Text> requiredTxt;
  engine::Ref<engine::GameObject> selectObj;
  engine::Ref<engine::GameObject> lockObj;
  engine::Ref<engine::GameObject> hotObj;
  engine::Ref<engine::Button> btn_buy;
  engine::Ref<engine::Button> btn_money;
  engine::Ref<engine::Text> btn_moneyTxt;
  engine::Ref<engine::Button> btn_ad;
  engine::Ref<engine::Text> btn_adTxt;
  engine::Ref<engine::Button> btn_jewel;
  engine::Ref<engine::Text> btn_jewelTxt;
  engine::Ref<engine::Button> checkBoxButton;
  engine::Ref<engine::GameObject> checkBox;
  engine::Ref<engine::GameObject> checkImg;
  // The button the whole row is; touching it selects the row.
  engine::Ref<engine::Button> rowButton;

  std::shared_ptr<const ItemProfileSkin> myProfile;
  int id = 0;
  std::vector<int> abilityArr;
  int adCount = 0;
  std::function<void(SkinMenuItem&)> OnItemTouched;

  SkinMenuItem() = default;
  // A copy (a row made from the template) has no profile and binds its
  // buttons when it is enabled.
  SkinMenuItem(const SkinMenuItem& other);

  void Init(std::shared_ptr<const ItemProfileSkin> profile);
  std::string GetName() const;
  SkinFlags GetSkinFlag() const;
  const ItemProfileSkin* GetProfile() const { return myProfile.get(); }
  int GetId() const { return id; }
  const std::vector<int>& GetAbilitys() const { return abilityArr; }

  void PurchaseByMoney();
  void PurchaseByAd();
  void PurchaseByJewel();
  void OnGotoShop();
  // Wears the skin and refreshes the list.
  void OnPurchase();
  void AfterPurchaseListSet();
  void ScrollToItem();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HideOptional();
  void Toast() const;
  ButtonBindings buttons_;
};

class SkinUI : public engine::ComponentT<SkinUI, MonoSingleton<SkinUI>> {
 public:
  static constexpr const char* kSceneName = "2.Skin";
  // Screens squatter than this (height / width) get a shorter list.
  static constexpr float kTallRatio = 1.45f;
  static constexpr float kShortenBy = 100.0f;
  static constexpr float kRestScale = 0.7f;

  std::vector<engine::Ref<SkinStatusRow>> statusList;
  engine::Ref<SkinMenuItem> skinItemPrefab;
  // The skins in list order ("Goods/SkinList" when the screen starts).
  std::vector<std::shared_ptr<const ItemProfileSkin>> SkinDatas;
  engine::Ref<engine::Text> charNameTxt;
  engine::Ref<engine::GameObject> charModelObj;
  engine::Ref<SwipeRotateObject> swipeRotateObj;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> scrollViewRT;
  engine::Ref<engine::RectTransform> myContent;
  engine::Ref<engine::Button> backBtn;
  float scaleFactor = 0.8f;
  float itemStep = 220;  // a row's width and the gap to the next
  int preIndex = 0;
  engine::Ref<SkinMenuItem> myItem;
  std::vector<engine::Ref<SkinMenuItem>> itemList;
  bool isFirstScroll = true;

  SkinUI() = default;
  SkinUI(const SkinUI& other);

  // Re-initialises every row.
  void Reset();
  // Leaves the skin screen: the store plays on.
  void OffSkin();
  void Seletct(SkinMenuItem& item);
  // Puts `item` in the middle of the list at once.
  void CenterOnItem(const SkinMenuItem& item);
  // The row of a skin id, or null.
  SkinMenuItem* ItemOf(int skinId) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Centre();
  static void ShowStoreHud(bool on);
  ButtonBindings buttons_;
};

// Loads the skin screen over the store being played.
void OpenSkinScreen();

}  // namespace game

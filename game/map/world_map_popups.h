// The three popups of the world map, each opened with the store it is about
// ({StageProfile*}):
//
// - UiPopup_Next: the store after the next one, for information.
// - UiPopup_OpenNewStore: open the next store — free once the current store
//   is complete, else for watching an advertisement or for jewels.
// - UiPopup_YouareHere: a store played before (or the current one): what it
//   earned while the player was away, collected at double value for an
//   advertisement or jewels; its earning level, raised the same ways; and
//   the way there (or back to the current store).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/curve.h"
#include "engine/tween/tween.h"
#include "game/core/prefab_pool.h"
#include "game/ui/button_bindings.h"
#include "game/ui/ui_popup.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class StageProfile;

// The store handed to a map popup: objs[0] as a StageProfile*, or null.
StageProfile* PopupArgStage(const PopupArgs& objs, size_t index = 0);

class UiPopup_Next : public engine::ComponentT<UiPopup_Next, UiPopup> {
 public:
  StageProfile* stageProfile = nullptr;
  engine::Ref<engine::Image> stageIcon;
  engine::Ref<engine::Text> storeName;

  // Information only: nothing happens but the callback of the opening.
  void OnConfirm() override { UiPopup::OnConfirm(); }

 protected:
  void OnOpened(const PopupArgs& objs) override;
};

class UiPopup_OpenNewStore : public engine::ComponentT<UiPopup_OpenNewStore, UiPopup> {
 public:
  // Points of the current store that open the next one for free.
  static constexpr int kFreeEnterPoint = 100;
  // Seconds between paying the jewels and entering the store.
  static constexpr float kJewelEnterDelay = 1.5f;

  StageProfile* stageProfile = nullptr;
  engine::Ref<engine::Image> stageIcon;
  engine::Ref<engine::Text> storeName;
  engine::Ref<engine::Text> jewelText;
  int jewelUse = 3;
  engine::Ref<engine::Button> btnAdsFree;
  engine::Ref<engine::Button> btnUseJewel;
  engine::Ref<engine::Button> btnEnter;
  engine::Sequence _sequence;  // the jewel payment on its way to the store
  bool _isseq = false;         // a jewel payment is running

  UiPopup_OpenNewStore() = default;
  // A copy binds its buttons when it is enabled.
  UiPopup_OpenNewStore(const UiPopup_OpenNewStore& other);

  // The advertisement button: the store opens once the advertisement rewards.
  void OnConfirm() override;
  void OnUseJewel();
  void OnEnter();

 protected:
  void OnOpened(const PopupArgs& objs) override;
  void OnClosed() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ButtonBindings own_;
};

class UiPopup_YouareHere : public engine::ComponentT<UiPopup_YouareHere, UiPopup> {
 public:
  // The icon flight of collected earnings.
  static constexpr int kIconsMax = 20;
  static constexpr float kIconScale = 0.7f;
  static constexpr float kBurstDistance = 100.0f;
  static constexpr float kBurstSeconds = 0.2f;
  static constexpr float kHoldSeconds = 0.2f;
  static constexpr float kHoldStep = 0.02f;  // per icon, so they leave one by one
  static constexpr float kFlySeconds = 0.5f;
  // Unscaled seconds before the map goes back to the current store.
  static constexpr float kReturnDelay = 0.5f;
  static constexpr float kToastSeconds = 3.0f;

  StageProfile* stageProfile = nullptr;
  engine::Ref<engine::Image> stageIcon;
  engine::Ref<engine::Text> storeName;
  engine::Ref<engine::Image> installEdquiptment;  // the store's points as a filled bar
  engine::Ref<engine::Text> installText;          // "120 / 150"
  engine::Ref<engine::Text> levelrewardsAccumulated;
  engine::Ref<engine::Text> levelrewardsMax;
  engine::Ref<engine::Text> levels;
  engine::Ref<engine::Text> levelrewards;
  engine::Ref<engine::Text> confirmText;  // "Visit" or "Back to my store"
  engine::AnimationCurve moneycurve;      // money → number of flying icons
  engine::Ref<engine::GameObject> moneyuiprefab;
  engine::Ref<engine::RectTransform> moneyfrom;
  engine::Ref<engine::RectTransform> moneyto;
  engine::Ref<engine::Camera> _camera;
  engine::Sequence _tween;  // the icon flight
  int jewelUse = 3;
  engine::Ref<engine::Button> EarningsBtnAds;
  engine::Ref<engine::Button> EarningsBtnJewel;
  engine::Ref<engine::Text> EarningsJewelText;
  engine::Ref<engine::Button> LevelupBtnAds;
  engine::Ref<engine::Button> LevelupBtnJewel;
  engine::Ref<engine::Text> LevelupJewelText;
  std::string DeactiveButtonSprite = "button_grey";
  std::string ActiveButtonSprite = "button_purple";
  int rewardmax = 0;
  int reward = 0;
  int earnings = 0;
  engine::Sequence _seqJewelX2;
  bool _isseqJewelX2 = false;
  engine::Sequence _seqJewelLevelup;
  bool _isseqJewelLevelup = false;

  UiPopup_YouareHere() = default;
  // A copy has no pool, no listeners and nothing flying.
  UiPopup_YouareHere(const UiPopup_YouareHere& other);

  // Main button: travel to the store, or back to the current one.
  void OnConfirm() override;
  void ShowAdsRewardsX2();
  void UseJewelX2();
  void ShowAdsOfflineLevelup();
  void UseJewelLevelup();

  // The numbers and texts of the store, from its record and the clock.
  void Refresh();
  // Collects the earnings at double value, credited when the first icon is
  // half way.
  void Earnings();
  void Levelup();
  // Flies icons from `moneyfrom` to `moneyto`; `earlycomplete` runs as each
  // icon turns towards its end.
  void AnimateParabolicMove(int amount, std::function<void()> earlycomplete);

  // True from a collection until its money is credited.
  bool CreditPending() const { return creditPending_; }
  int IconsFlying() const { return static_cast<int>(flying_.size()); }

 protected:
  void Awake() override;
  void OnOpened(const PopupArgs& objs) override;
  void OnClosed() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool IsCurrentStore() const;
  bool AtLevelMax() const;
  // Pays the collected earnings, once per collection.
  void CreditEarnings();
  // Stops the flight: the icons go back to the pool.
  void EndFlight();
  // The same, and money already bought is paid.
  void StopFlight();
  void ReturnIcon(engine::GameObject* icon);

  ButtonBindings own_;
  engine::EventHandle stageUpdated_;
  std::unique_ptr<PrefabPool> pool_;
  engine::Ref<engine::Transform> poolHome_;
  std::vector<engine::Ref<engine::GameObject>> flying_;
  bool creditPending_ = false;
  engine::Tween returnCall_;
};

}  // namespace game

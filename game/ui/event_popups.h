// The panels behind the store's special moments: the offer of a rotation
// item the player stands on (taken for an ad or for jewels), a streamer's or
// delivery man's order with its reward (taken as it is, tripled for an ad or
// tripled for jewels), and the mission list with one row per mission.
//
// Each sits on its panel card (IngamePanel) beside the card's own title,
// close button and action button; UIManager switches the cards on and off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/core/enums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Customer;
class RotationItem;

// What an offer or an order costs in jewels; the game properties say.
int JewelPrice();
// Takes the jewels of an offer; too few open the shop and take nothing.
bool PayJewels();
// A reward's money: flown to the counter by the HUD, at once without one.
void PayReward(int amount);

// A panel's button wired to one of its own operations while it is enabled.
struct PanelClick {
  engine::Ref<engine::Button> button;
  engine::EventHandle handle;
};

class Popup_Rotation : public engine::ComponentT<Popup_Rotation> {
 public:
  // One picture per kind, index = kind − 1.
  std::vector<engine::Ref<engine::GameObject>> images;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::GameObject> timeObject;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::GameObject> ButtonJewelObject;
  engine::Ref<engine::Text> ButtonJewelTxt;
  engine::Ref<engine::Text> MoneyText;
  engine::Ref<engine::Button> adButton;
  engine::Ref<engine::Button> jewelButton;
  RotationEventType myType = RotationEventType::Speed;

  void OpenSet(RotationEventType type);
  // The ad button: a rewarded ad takes the item; the panel closes at once.
  void OnBuy();
  // The jewel button: too few jewels opens the shop.
  void OnBuyJewel();
  // The close button: the player lets the item be.
  void OnClose();
  void Close();
  // Hands out the bonus of the item's kind and the item goes.
  void Take(RotationEventType type);

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<PanelClick> clicks_;
};

class Popup_Order : public engine::ComponentT<Popup_Order> {
 public:
  engine::Ref<engine::Image> OrderBar;
  engine::Ref<engine::Text> orderTxt;
  engine::Ref<engine::Text> OrderTimer;
  engine::Ref<engine::Text> RewardTxt;
  engine::Ref<engine::GameObject> imgWho;  // first child the streamer, second the delivery man
  engine::Ref<engine::Button> GetBtn;
  engine::Ref<engine::Button> GetBtn_Ad;
  engine::Ref<engine::Button> GetBtn_Jewel;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::GameObject> checkObj;
  int32_t myNum = 0;
  int32_t totalNum = 0;
  engine::Ref<Customer> myCustomer;
  int32_t myReward = 0;

  int GetReward() const { return myReward; }
  void OpenPopup(Customer* cust, int myNum, int orderNum, int reward);
  void UpdateInfo(int num, float remainTime);
  void SetGetBtn();
  void OnGetButton();
  void OnGetButtonAd();
  void OnGetButtonJewel();
  void OnReleaseClose();
  // The order is filled and its reward can be taken.
  bool IsComplete() const { return totalNum > 0 && myNum >= totalNum; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetBar(int num, int total);
  // Pays `amount` and sends the customer on.
  void Finish(int amount, const char* how);
  std::vector<PanelClick> clicks_;
};

class Popup_MissionItem : public engine::ComponentT<Popup_MissionItem> {
 public:
  engine::Ref<engine::Image> Thumbnail;
  engine::Ref<engine::Text> localization;
  engine::Ref<engine::Image> FillImage;
  engine::Ref<engine::Image> RewardImage;
  std::string SpriteRewardMoney = "icon_money";
  std::string SpriteRewardJam = "icon_jewel";
  std::string SpriteActiveBtn = "button_green";
  std::string SpriteDeactiveBtn = "button_grey";
  engine::Ref<engine::Text> ProgressText;
  engine::Ref<engine::Text> RewardValueText;
  engine::Ref<engine::GameObject> ActiveBG;
  engine::Ref<engine::GameObject> DeactiveBG;
  engine::Ref<engine::GameObject> ActiveBtn;
  engine::Ref<engine::GameObject> DeactiveBtn;
  MissionType missionType = MissionType::None;
  float currentProgress = 0;
  float maxProgress = 0;
  int32_t rewardType = 0;
  int32_t rewardValue = 0;
  bool isClear = false;

  void SetItem(const std::string& thumb, const std::string& localKey, float current, float max, MissionType type,
               int rewardType, int rewardValue, bool isRewardGet, bool clear);
  void UpdateItem(float current, float max, int rewardType, int rewardValue, bool clear);
  void SetProgress(float current, float max);
  void OnClickReward();
  MissionType GetMissionType() const { return missionType; }
  bool GetIsClear() const { return isClear; }
  // The claim button can be pressed (the target reached, not finished).
  bool CanClaim() const { return !isClear && maxProgress > 0 && currentProgress >= maxProgress; }

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<PanelClick> clicks_;
};

class Popup_Mission : public engine::ComponentT<Popup_Mission> {
 public:
  engine::Ref<engine::GameObject> itemPrefab;
  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Transform> moneyAnchor;
  std::vector<engine::Ref<Popup_MissionItem>> missions;

  // Every row brought up to date and sorted: unfinished first, each group
  // in mission order.
  void Refresh();

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;

 private:
  void Create();
};

// Opens the mission list over the store (the developer's --open Missions).
bool OpenMissionPopup();

}  // namespace game

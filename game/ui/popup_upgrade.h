// Popup_upgrade: the player upgrade panel of the store's break room, open
// while the player stands in the zone tagged "Upgrade". Three lines — the
// player's walking speed, how much the player carries and the profit of
// every sale — each raised one level at a time for money, for a rewarded
// advertisement or for jewels, up to the top level (MaxHRCount). Prices,
// levels and their effects are GameInfo's; the panel keeps nothing between
// openings and reads every line afresh when it is enabled.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class Popup_upgrade : public engine::ComponentT<Popup_upgrade> {
 public:
  // How far above its money button each line's upgrade effect shows.
  static constexpr float kSpeedFxHeight = 5;
  static constexpr float kStackFxHeight = 5;
  static constexpr float kMoneyFxHeight = 5;

  engine::Ref<engine::GameObject> speedBox;
  engine::Ref<engine::Button> speedBtn_money, speedBtn_ad, speedBtn_jewel;
  std::vector<engine::Ref<engine::GameObject>> speedBars;
  engine::Ref<engine::GameObject> maxBox;
  engine::Ref<engine::Button> maxBtn_money, maxBtn_ad, maxBtn_jewel;
  std::vector<engine::Ref<engine::GameObject>> maxBars;
  engine::Ref<engine::GameObject> moneyBox;
  engine::Ref<engine::Button> moneyBtn_money, moneyBtn_ad, moneyBtn_jewel;
  std::vector<engine::Ref<engine::GameObject>> moneyBars;
  engine::Ref<engine::Button> closeBtn;
  // The jewel price of one level on any line.
  int jewelNumber = 3;

  // The buttons.
  void OnSpeed_Money();
  void OnSpeed_Ad();
  void OnSpeed_Jewel();
  void OnStack_Money();
  void OnStack_Ad();
  void OnStack_Jewel();
  void OnMoney_Money();
  void OnMoney_ad();
  void OnMoney_Jewel();
  void OnClose();

  // One level more on a line, paid for already; nothing at the top level.
  void OnSpeedUp();
  void OnStackUp();
  void OnMoney();

  // A line's buttons and bars, read afresh.
  void SetSpeedBtn();
  void SetStackBtn();
  void SetMoneyBtn();
  void ResetButtons();
  void SetButton(engine::Button* btn, int myLevel, int price);
  void SetBar(int myLevel, const std::vector<engine::Ref<engine::GameObject>>& bars);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ButtonBindings buttons_;
};

}  // namespace game

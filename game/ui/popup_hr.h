// Popup_HR: the staff panel of the store's office, open while the player
// stands in the zone tagged "HR". Three lines — the staff's walking speed,
// how much each of them carries, and hiring one more roaming employee — each
// raised one level at a time for money, for a rewarded advertisement or for
// jewels, up to the top level (MaxHRCount). Prices, levels and their effects
// are GameInfo's; the hire itself is the director's (AIManager).
//
// In the first store, while nobody roams yet, the panel walks the player
// through the first hire: the speed and capacity lines are covered, the
// hire line offers only its money button, and a pointer bobs over it. The
// panel keeps nothing between openings: every line and the tutorial are read
// afresh when it is enabled.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class Popup_HR : public engine::ComponentT<Popup_HR> {
 public:
  // How far above its money button each line's upgrade effect shows.
  static constexpr float kSpeedFxHeight = 10;
  static constexpr float kStackFxHeight = 5;
  static constexpr float kEmployFxHeight = 5;
  // The pointer's bob: down this far, then back, then a rest.
  static constexpr float kArrowDip = -35;
  static constexpr float kArrowDownSeconds = 0.8f;
  static constexpr float kArrowUpSeconds = 0.3f;
  static constexpr float kArrowRestSeconds = 0.1f;

  engine::Ref<engine::GameObject> speedBox;
  engine::Ref<engine::Button> speedBtn_money, speedBtn_ad, speedBtn_jewel;
  std::vector<engine::Ref<engine::GameObject>> speedBars;
  engine::Ref<engine::GameObject> stackBox;
  engine::Ref<engine::Button> maxBtn_money, maxBtn_ad, maxBtn_jewel;
  std::vector<engine::Ref<engine::GameObject>> maxBars;
  engine::Ref<engine::GameObject> employBox;
  engine::Ref<engine::Button> employBtn_money, employBtn_ad, employBtn_jewel;
  std::vector<engine::Ref<engine::GameObject>> employBars;
  // The first hire's tutorial: covers over the speed and capacity lines, the
  // pointer over the hire button and its glow.
  engine::Ref<engine::GameObject> speedBlack, maxBlack;
  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::GameObject> tutoFx;
  engine::Ref<engine::Button> closeBtn;
  // The jewel price of one level on any line.
  int jewelNumber = 3;
  // The pointer's bob, while the tutorial shows.
  engine::Sequence _seq;

  // The buttons.
  void OnSpeed_Money();
  void OnSpeed_Ad();
  void OnSpeed_Jewel();
  void OnStack_Money();
  void OnStack_Ad();
  void OnStack_Jewel();
  void OnEmploy_Money();
  void OnEmploy_Ad();
  void OnEmploy_Jewel();
  void OnClose();

  // One level more on a line, paid for already; nothing at the top level.
  void OnSpeedUp();
  void OnStackUp();
  void OnEmploy();

  // A line's buttons and bars, read afresh.
  void SetSpeedBtn();
  void SetStackBtn();
  void SetEmployBtn();
  void ResetButtons();
  // One line: `btns` are its money, ad and jewel buttons.
  void SetBox(const std::vector<engine::Button*>& btns, int myLevel, int price,
              const std::vector<engine::Ref<engine::GameObject>>& bars);
  void SetButton(engine::Button* btn, int myLevel, int price);
  void SetBar(int myLevel, const std::vector<engine::Ref<engine::GameObject>>& bars);
  // Shows (true) or takes down (false) the first hire's tutorial.
  void TutorialEmploy(bool b);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ButtonBindings buttons_;
};

}  // namespace game

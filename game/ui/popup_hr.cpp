// The staff panel: staff speed, staff capacity and hiring, and the first
// hire's tutorial in the first store.
#include "game/ui/popup_hr.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/ai_manager.h"
#include "game/data/game_info.h"
#include "game/stage/stage_manager.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/upgrade_lines.h"

namespace game {

namespace {

// Runs the panel's three lines, each payable with money, an advertisement or jewels. A button
// handler only arranges the payment through upgrade_lines and hands over a step; OnSpeedUp,
// OnStackUp or OnEmploy then checks the cap, raises the level in GameInfo, plays the effects and
// redraws the lines. Enabling the panel binds the buttons, draws the lines and, in the first
// store, turns the hiring tutorial on or off. Disabling it clears the bindings and stops the
// arrow, but a step already handed to an advertisement or jewel payment can still run.
constexpr char kStaffPanelLog[] = "Popup_HR";
// The store whose staff panel teaches the first hire.
constexpr int kTutorialStore = 1;

// For the paths that pay or raise a level, where a missing GameInfo is logged as an error; the
// drawing methods ask GameInfo themselves and return quietly.
GameInfo* StaffRecord() {
  GameInfo* gi = GameInfo::Instance();
  if (!gi) engine::log::Error(kStaffPanelLog, "no store is running: the level is not raised");
  return gi;
}

// A missing AIManager counts as nobody, so the tutorial is shown in that case too.
bool NobodyRoams() {
  const AIManager* ai = AIManager::Instance();
  return !ai || ai->moveEmployeeList.empty();
}

void Show(const engine::Ref<engine::GameObject>& r, bool on) {
  if (engine::GameObject* g = r.Get()) g->SetActive(on);
}

void Show(const engine::Ref<engine::Button>& r, bool on) {
  if (engine::Button* b = r.Get()) b->gameObject().SetActive(on);
}

// The level-up step `op`, for a payment that may complete after the panel
// has closed (an advertisement): the level still applies then.
std::function<void()> Later(Popup_HR* panel, void (Popup_HR::*op)()) {
  // Held as a Ref because the payment can outlast the panel: a destroyed panel gives null and a
  // warning, while one that is only switched off still gets its level.
  engine::Ref<Popup_HR> self(panel);
  return [self, op] {
    if (Popup_HR* p = self.Get())
      (p->*op)();
    else
      engine::log::Warn(kStaffPanelLog, "a level was paid for after the store closed; it is not raised");
  };
}

}  // namespace

void Popup_HR::OnEnable() {
  engine::Ref<Popup_HR> self(this);
  // Wraps a method so that each tap checks the panel still exists before calling it; the same
  // wrapper serves all ten buttons.
  auto call = [self](void (Popup_HR::*op)()) {
    return [self, op] {
      if (Popup_HR* p = self.Get()) (p->*op)();
    };
  };
  buttons_.Bind(speedBtn_money, call(&Popup_HR::OnSpeed_Money));
  buttons_.Bind(speedBtn_ad, call(&Popup_HR::OnSpeed_Ad));
  buttons_.Bind(speedBtn_jewel, call(&Popup_HR::OnSpeed_Jewel));
  buttons_.Bind(maxBtn_money, call(&Popup_HR::OnStack_Money));
  buttons_.Bind(maxBtn_ad, call(&Popup_HR::OnStack_Ad));
  buttons_.Bind(maxBtn_jewel, call(&Popup_HR::OnStack_Jewel));
  buttons_.Bind(employBtn_money, call(&Popup_HR::OnEmploy_Money));
  buttons_.Bind(employBtn_ad, call(&Popup_HR::OnEmploy_Ad));
  buttons_.Bind(employBtn_jewel, call(&Popup_HR::OnEmploy_Jewel));
  buttons_.Bind(closeBtn, call(&Popup_HR::OnClose));
  ResetButtons();
  upgrade_lines::PopIn(gameObject());
  // Comes after ResetButtons, which works on the same hiring buttons, so that what the tutorial
  // hides stays hidden.
  if (GameInfo::StageNumber() == kTutorialStore) TutorialEmploy(NobodyRoams());
}

void Popup_HR::OnDisable() {
  buttons_.Clear();
  // The arrow's loop has no end of its own and has to be stopped here.
  _seq.Kill();
}

// --- buying ------------------------------------------------------------------

void Popup_HR::OnSpeed_Money() {
  // The price is read at the tap, so it fits the current level. The step holds a plain `this` and
  // so needs the panel to exist when it runs, unlike the steps wrapped by Later.
  if (GameInfo* gi = StaffRecord()) upgrade_lines::BuyWithMoney(gi->GetEmploySpeedPrice(), [this] { OnSpeedUp(); });
}
void Popup_HR::OnSpeed_Ad() { upgrade_lines::BuyWithAd("OFFICE_SPEED", Later(this, &Popup_HR::OnSpeedUp)); }
// jewelNumber is the jewel price of all three lines, whatever their level.
void Popup_HR::OnSpeed_Jewel() { upgrade_lines::BuyWithJewels(jewelNumber, Later(this, &Popup_HR::OnSpeedUp)); }

void Popup_HR::OnStack_Money() {
  if (GameInfo* gi = StaffRecord()) upgrade_lines::BuyWithMoney(gi->GetEmployStackPrice(), [this] { OnStackUp(); });
}
void Popup_HR::OnStack_Ad() { upgrade_lines::BuyWithAd("OFFICE_CAPACITY", Later(this, &Popup_HR::OnStackUp)); }
void Popup_HR::OnStack_Jewel() { upgrade_lines::BuyWithJewels(jewelNumber, Later(this, &Popup_HR::OnStackUp)); }

void Popup_HR::OnEmploy_Money() {
  if (GameInfo* gi = StaffRecord()) upgrade_lines::BuyWithMoney(gi->GetEmployPrice(), [this] { OnEmploy(); });
}
void Popup_HR::OnEmploy_Ad() { upgrade_lines::BuyWithAd("OFFICE_HIRE", Later(this, &Popup_HR::OnEmploy)); }
void Popup_HR::OnEmploy_Jewel() { upgrade_lines::BuyWithJewels(jewelNumber, Later(this, &Popup_HR::OnEmploy)); }

void Popup_HR::OnClose() {
  if (UIManager* ui = UIManager::Instance())
    ui->OpenPopup_HR(false);
  else
    gameObject().SetActive(false);
}

// --- levels ------------------------------------------------------------------

void Popup_HR::OnSpeedUp() {
  GameInfo* gi = StaffRecord();
  // The cap is tested when the payment has gone through, since another purchase may have brought
  // the line to the top meanwhile; the level then stays as it is.
  if (!gi || gi->MyData.Employ_speedLv >= upgrade_lines::TopLevel()) return;
  // The staff walk at the new speed from their next errand on.
  gi->SetEmploySpeedUp();
  // The money button is passed whichever way the level was paid for, so the effect does not depend
  // on the payment.
  upgrade_lines::ShowFx(gameObject(), speedBtn_money.Get(), kSpeedFxHeight);
  upgrade_lines::PopBox(speedBox);
  ResetButtons();
  // Read after the raise, so the event carries the level just reached.
  upgrade_lines::LogEvent(StageManager::AL_EMPLOYEE_SPEED_UP, std::to_string(gi->MyData.Employ_speedLv));
}

void Popup_HR::OnStackUp() {
  GameInfo* gi = StaffRecord();
  if (!gi || gi->MyData.Employ_stackLv >= upgrade_lines::TopLevel()) return;
  // The staff carry the new amount from their next load on.
  gi->SetEmployMaxStackUp();
  upgrade_lines::ShowFx(gameObject(), maxBtn_money.Get(), kStackFxHeight);
  upgrade_lines::PopBox(stackBox);
  ResetButtons();
  upgrade_lines::LogEvent(StageManager::AL_EMPLOYEE_CAPACITY_UP, std::to_string(gi->MyData.Employ_stackLv));
}

void Popup_HR::OnEmploy() {
  GameInfo* gi = StaffRecord();
  // The number of hires serves as this line's level and has the same cap as speed and capacity.
  if (!gi || gi->GetEmployCount() >= upgrade_lines::TopLevel()) return;
  // Asked before Employ, because the first hire is recognised by the list still being empty. In
  // other stores this only puts the panel in its plain state.
  if (NobodyRoams()) TutorialEmploy(false);
  // A missing director does not stop the purchase: the count below is raised all the same.
  if (AIManager* ai = AIManager::Instance())
    ai->Employ(EmployeeType::Move, EmployeeSpawn::HR);
  else
    engine::log::Error(kStaffPanelLog, "the store has no director to hire through; the hire comes with the next start");
  // The level counts the hire: a store started later brings one roaming
  // employee per level.
  gi->SetEmployCountUp();
  upgrade_lines::ShowFx(gameObject(), employBtn_money.Get(), kEmployFxHeight);
  upgrade_lines::PopBox(employBox);
  ResetButtons();
  upgrade_lines::LogEvent(StageManager::AL_EMPLOYEE_HIRE, std::to_string(gi->GetEmployCount()));
}

// --- the tutorial ----------------------------------------------------------------

void Popup_HR::TutorialEmploy(bool b) {
  // While the tutorial is on, the speed and capacity lines are covered and money is the only
  // payment offered for the hire.
  Show(speedBlack, b);
  Show(maxBlack, b);
  Show(employBtn_ad, !b);
  Show(employBtn_jewel, !b);
  // The old loop is stopped before the height goes back to 0, or it could move the arrow again. A
  // new loop then starts from the rest position.
  _seq.Kill();
  engine::GameObject* pointer = arrow.Get();
  auto* rt = pointer ? pointer->GetComponent<engine::RectTransform>() : nullptr;
  if (rt) rt->anchoredPosition.y = 0;
  if (!b) {
    Show(tutoFx, false);
    Show(arrow, false);
    return;
  }
  Show(tutoFx, true);
  Show(arrow, true);
  // An arrow without a RectTransform is still shown, but stands still.
  if (!rt) return;
  // Both lambdas hold the raw pointer for as long as the loop runs, which is why the sequence is
  // linked to the arrow's object below.
  auto get = [rt] { return rt->anchoredPosition.y; };
  auto set = [rt](float y) { rt->anchoredPosition.y = y; };
  _seq = engine::tween::NewSequence();
  // One round goes to kArrowDip, back to 0 and then rests; -1 repeats it without end. Ending at 0
  // lets the next round begin without a jump.
  _seq.Append(engine::tween::To(*rt, get, set, kArrowDip, kArrowDownSeconds).SetEase(engine::Ease::OutExpo))
      .Append(engine::tween::To(*rt, get, set, 0.0f, kArrowUpSeconds).SetEase(engine::Ease::InExpo))
      .AppendInterval(kArrowRestSeconds)
      .SetLoops(-1)
      .SetLink(*pointer);
}

// --- the lines on screen -----------------------------------------------------

void Popup_HR::SetBox(const std::vector<engine::Button*>& btns, int myLevel, int price,
                      const std::vector<engine::Ref<engine::GameObject>>& bars) {
  // SetLine expects money, advertisement and jewels in that order, so callers must list them so. A
  // shorter list gives null for the missing ones.
  auto at = [&btns](size_t i) { return i < btns.size() ? btns[i] : nullptr; };
  upgrade_lines::SetLine(at(0), at(1), at(2), myLevel, price, jewelNumber, bars);
}

void Popup_HR::SetSpeedBtn() {
  const GameInfo* gi = GameInfo::Instance();
  // Without a GameInfo the line keeps what it last showed.
  if (!gi) return;
  SetBox({speedBtn_money.Get(), speedBtn_ad.Get(), speedBtn_jewel.Get()}, gi->MyData.Employ_speedLv,
         gi->GetEmploySpeedPrice(), speedBars);
}

void Popup_HR::SetStackBtn() {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) return;
  SetBox({maxBtn_money.Get(), maxBtn_ad.Get(), maxBtn_jewel.Get()}, gi->MyData.Employ_stackLv,
         gi->GetEmployStackPrice(), maxBars);
}

void Popup_HR::SetEmployBtn() {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) return;
  SetBox({employBtn_money.Get(), employBtn_ad.Get(), employBtn_jewel.Get()}, gi->GetEmployCount(), gi->GetEmployPrice(),
         employBars);
}

void Popup_HR::ResetButtons() {
  SetSpeedBtn();
  SetStackBtn();
  SetEmployBtn();
}

// The rules for a button's look are in upgrade_lines; changing them there affects its other users
// as well.
void Popup_HR::SetButton(engine::Button* btn, int myLevel, int price) { upgrade_lines::SetButton(btn, myLevel, price); }

void Popup_HR::SetBar(int myLevel, const std::vector<engine::Ref<engine::GameObject>>& bars) {
  upgrade_lines::SetBar(myLevel, bars);
}

}  // namespace game

// ---- scene file binding

namespace game {

// The quoted names are what scene data is matched by, so a changed string leaves a saved field
// without its match.
void BindPopupHR() {
  using engine::Registry;
  Registry::Component<Popup_HR>("Popup_HR")
      .Field("speedBox", &Popup_HR::speedBox)
      .Field("speedBtn_money", &Popup_HR::speedBtn_money)
      .Field("speedBtn_ad", &Popup_HR::speedBtn_ad)
      .Field("speedBtn_jewel", &Popup_HR::speedBtn_jewel)
      .Field("speedBars", &Popup_HR::speedBars)
      .Field("stackBox", &Popup_HR::stackBox)
      .Field("maxBtn_money", &Popup_HR::maxBtn_money)
      .Field("maxBtn_ad", &Popup_HR::maxBtn_ad)
      .Field("maxBtn_jewel", &Popup_HR::maxBtn_jewel)
      .Field("maxBars", &Popup_HR::maxBars)
      .Field("employBox", &Popup_HR::employBox)
      .Field("employBtn_money", &Popup_HR::employBtn_money)
      .Field("employBtn_ad", &Popup_HR::employBtn_ad)
      .Field("employBtn_jewel", &Popup_HR::employBtn_jewel)
      .Field("employBars", &Popup_HR::employBars)
      .Field("speedBlack", &Popup_HR::speedBlack)
      .Field("maxBlack", &Popup_HR::maxBlack)
      .Field("arrow", &Popup_HR::arrow)
      .Field("tutoFx", &Popup_HR::tutoFx)
      .Field("closeBtn", &Popup_HR::closeBtn)
      .Field("jewelNumber", &Popup_HR::jewelNumber);
}

}  // namespace game

// The player upgrade panel: walking speed, carrying capacity and profit.
#include "game/ui/popup_upgrade.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "game/characters/player.h"
#include "game/data/game_info.h"
#include "game/stage/stage_manager.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/upgrade_lines.h"

namespace game {

namespace {

// Sells levels on three lines of the player's upgrades. A button handler passes a price and a
// level-up step to upgrade_lines, which takes the payment; the step then raises the level in
// GameInfo, plays the effect, redraws the lines and logs the new level. The panel holds no level
// of its own, so the record must be raised before anything is redrawn. Buttons are bound while the
// panel is enabled and released when it is disabled.
constexpr char kUpgradePanelLog[] = "Popup_upgrade";

// The store's record, or null (with a line) when no store runs.
GameInfo* UpgradeRecord() {
  // Used on the buying path, where a missing record deserves a log line; the redraw functions ask
  // GameInfo directly and return silently instead.
  GameInfo* gi = GameInfo::Instance();
  if (!gi) engine::log::Error(kUpgradePanelLog, "no store is running: the level is not raised");
  return gi;
}

}  // namespace

void Popup_upgrade::OnEnable() {
  // Each handler holds this reference rather than a raw pointer and resolves it at the click, so a
  // click that outlives the panel does nothing.
  engine::Ref<Popup_upgrade> self(this);
  auto call = [self](void (Popup_upgrade::*op)()) {
    return [self, op] {
      if (Popup_upgrade* p = self.Get()) (p->*op)();
    };
  };
  // Binding happens on every enable and is undone by the Clear in OnDisable; keep the two paired.
  // A new button needs its line here as well as a field in the scene binding.
  buttons_.Bind(speedBtn_money, call(&Popup_upgrade::OnSpeed_Money));
  buttons_.Bind(speedBtn_ad, call(&Popup_upgrade::OnSpeed_Ad));
  buttons_.Bind(speedBtn_jewel, call(&Popup_upgrade::OnSpeed_Jewel));
  buttons_.Bind(maxBtn_money, call(&Popup_upgrade::OnStack_Money));
  buttons_.Bind(maxBtn_ad, call(&Popup_upgrade::OnStack_Ad));
  buttons_.Bind(maxBtn_jewel, call(&Popup_upgrade::OnStack_Jewel));
  buttons_.Bind(moneyBtn_money, call(&Popup_upgrade::OnMoney_Money));
  buttons_.Bind(moneyBtn_ad, call(&Popup_upgrade::OnMoney_ad));
  buttons_.Bind(moneyBtn_jewel, call(&Popup_upgrade::OnMoney_Jewel));
  buttons_.Bind(closeBtn, call(&Popup_upgrade::OnClose));
  // Levels may have changed while the panel was closed, so the lines are redrawn before it pops
  // in.
  ResetButtons();
  upgrade_lines::PopIn(gameObject());
}

void Popup_upgrade::OnDisable() { buttons_.Clear(); }

// --- buying ------------------------------------------------------------------

namespace {

// The level-up step `op` of the panel, for a payment that may complete after
// the panel has closed (an advertisement): the level still applies then.
std::function<void()> Later(Popup_upgrade* panel, void (Popup_upgrade::*op)()) {
  // The payment may finish much later, so the panel is looked up again at that moment. If it has
  // been destroyed, Get gives null and only the warning is left.
  engine::Ref<Popup_upgrade> self(panel);
  return [self, op] {
    if (Popup_upgrade* p = self.Get())
      (p->*op)();
    else
      engine::log::Warn(kUpgradePanelLog, "a level was paid for after the store closed; it is not raised");
  };
}

}  // namespace

void Popup_upgrade::OnSpeed_Money() {
  // The price is asked of the record at the click, not taken from what the button shows. Without a
  // record nothing is charged.
  if (GameInfo* gi = UpgradeRecord())
    upgrade_lines::BuyWithMoney(gi->GetPlayerSpeedUp_Price(), [this] { OnSpeedUp(); });
}
void Popup_upgrade::OnSpeed_Ad() {
  upgrade_lines::BuyWithAd("BREAKROOM_SPEED", Later(this, &Popup_upgrade::OnSpeedUp));
}
void Popup_upgrade::OnSpeed_Jewel() {
  // Jewels cost the same at every level and on all three lines, while the money price comes from
  // the record.
  upgrade_lines::BuyWithJewels(jewelNumber, Later(this, &Popup_upgrade::OnSpeedUp));
}

void Popup_upgrade::OnStack_Money() {
  if (GameInfo* gi = UpgradeRecord())
    upgrade_lines::BuyWithMoney(gi->GetPlayerStackUp_price(), [this] { OnStackUp(); });
}
void Popup_upgrade::OnStack_Ad() {
  upgrade_lines::BuyWithAd("BREAKROOM_CAPACITY", Later(this, &Popup_upgrade::OnStackUp));
}
void Popup_upgrade::OnStack_Jewel() {
  upgrade_lines::BuyWithJewels(jewelNumber, Later(this, &Popup_upgrade::OnStackUp));
}

void Popup_upgrade::OnMoney_Money() {
  // In these names the first "Money" is the profit line and the part after the underscore is the
  // means of payment; OnMoney is the profit line's level-up step.
  if (GameInfo* gi = UpgradeRecord()) upgrade_lines::BuyWithMoney(gi->GetPlayerProfitUp_price(), [this] { OnMoney(); });
}
void Popup_upgrade::OnMoney_ad() {
  upgrade_lines::BuyWithAd("BREAKROOM_PROFITUP", Later(this, &Popup_upgrade::OnMoney));
}
void Popup_upgrade::OnMoney_Jewel() { upgrade_lines::BuyWithJewels(jewelNumber, Later(this, &Popup_upgrade::OnMoney)); }

void Popup_upgrade::OnClose() {
  // The manager closes the panel when there is one; otherwise the panel switches its own object
  // off.
  if (UIManager* ui = UIManager::Instance())
    ui->OpenPopup_Upgrade(false);
  else
    gameObject().SetActive(false);
}

// --- levels ------------------------------------------------------------------

void Popup_upgrade::OnSpeedUp() {
  GameInfo* gi = UpgradeRecord();
  // The level is checked here, after payment, since it may have changed between the click and the
  // completion. If the top level were 5, level 4 would rise to 5 and a further call would return
  // with nothing changed.
  if (!gi || gi->MyData.Player_speedLv >= upgrade_lines::TopLevel()) return;
  // This comes first because the redraw and the event below read the level back: going from 1 to
  // 2, the line is drawn for 2 and "2" is logged.
  gi->SetPlayerSpeedUp();
  // Without a player in the scene the level is still raised in the record.
  if (Player* player = Player::Instance()) player->SetSpeed();
  upgrade_lines::ShowFx(gameObject(), speedBtn_money.Get(), kSpeedFxHeight);
  upgrade_lines::PopBox(speedBox);
  ResetButtons();
  upgrade_lines::LogEvent(StageManager::AL_PLAYER_SPEED_UP, std::to_string(gi->MyData.Player_speedLv));
}

void Popup_upgrade::OnStackUp() {
  GameInfo* gi = UpgradeRecord();
  if (!gi || gi->MyData.Player_stackLv >= upgrade_lines::TopLevel()) return;
  gi->SetPlayerStackUp();
  if (Player* player = Player::Instance()) player->SetMyMaxStack();
  // The capacity line's widgets are named max..., while its level in the record is Player_stackLv.
  upgrade_lines::ShowFx(gameObject(), maxBtn_money.Get(), kStackFxHeight);
  upgrade_lines::PopBox(maxBox);
  ResetButtons();
  upgrade_lines::LogEvent(StageManager::AL_PLAYER_CAPACITY_UP, std::to_string(gi->MyData.Player_stackLv));
}

void Popup_upgrade::OnMoney() {
  GameInfo* gi = UpgradeRecord();
  if (!gi || gi->MyData.Player_moneyLv >= upgrade_lines::TopLevel()) return;
  // Unlike speed and capacity, profit has no value to refresh on the Player, so the record is the
  // only thing changed.
  gi->SetPlayerProfitUp();
  upgrade_lines::ShowFx(gameObject(), moneyBtn_money.Get(), kMoneyFxHeight);
  upgrade_lines::PopBox(moneyBox);
  ResetButtons();
  upgrade_lines::LogEvent(StageManager::AL_PLAYER_PROFIT_UP, std::to_string(gi->MyData.Player_moneyLv));
}

// --- the lines on screen -----------------------------------------------------

void Popup_upgrade::SetSpeedBtn() {
  // With no record the line keeps whatever it last showed.
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) return;
  upgrade_lines::SetLine(speedBtn_money.Get(), speedBtn_ad.Get(), speedBtn_jewel.Get(), gi->MyData.Player_speedLv,
                         gi->GetPlayerSpeedUp_Price(), jewelNumber, speedBars);
}

void Popup_upgrade::SetStackBtn() {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) return;
  upgrade_lines::SetLine(maxBtn_money.Get(), maxBtn_ad.Get(), maxBtn_jewel.Get(), gi->MyData.Player_stackLv,
                         gi->GetPlayerStackUp_price(), jewelNumber, maxBars);
}

void Popup_upgrade::SetMoneyBtn() {
  const GameInfo* gi = GameInfo::Instance();
  if (!gi) return;
  upgrade_lines::SetLine(moneyBtn_money.Get(), moneyBtn_ad.Get(), moneyBtn_jewel.Get(), gi->MyData.Player_moneyLv,
                         gi->GetPlayerProfitUp_price(), jewelNumber, moneyBars);
}

// All three lines are redrawn even when one level rose, so they always reflect the same state of
// the record.
void Popup_upgrade::ResetButtons() {
  SetSpeedBtn();
  SetStackBtn();
  SetMoneyBtn();
}

void Popup_upgrade::SetButton(engine::Button* btn, int myLevel, int price) {
  upgrade_lines::SetButton(btn, myLevel, price);
}

void Popup_upgrade::SetBar(int myLevel, const std::vector<engine::Ref<engine::GameObject>>& bars) {
  upgrade_lines::SetBar(myLevel, bars);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindPopupUpgrade() {
  using engine::Registry;
  // jewelNumber is bound too, so a screen file can replace the default price of 3. The bars are
  // bound as whole lists, and buttons_ is left out because it is filled at run time by OnEnable.
  Registry::Component<Popup_upgrade>("Popup_upgrade")
      .Field("speedBox", &Popup_upgrade::speedBox)
      .Field("speedBtn_money", &Popup_upgrade::speedBtn_money)
      .Field("speedBtn_ad", &Popup_upgrade::speedBtn_ad)
      .Field("speedBtn_jewel", &Popup_upgrade::speedBtn_jewel)
      .Field("speedBars", &Popup_upgrade::speedBars)
      .Field("maxBox", &Popup_upgrade::maxBox)
      .Field("maxBtn_money", &Popup_upgrade::maxBtn_money)
      .Field("maxBtn_ad", &Popup_upgrade::maxBtn_ad)
      .Field("maxBtn_jewel", &Popup_upgrade::maxBtn_jewel)
      .Field("maxBars", &Popup_upgrade::maxBars)
      .Field("moneyBox", &Popup_upgrade::moneyBox)
      .Field("moneyBtn_money", &Popup_upgrade::moneyBtn_money)
      .Field("moneyBtn_ad", &Popup_upgrade::moneyBtn_ad)
      .Field("moneyBtn_jewel", &Popup_upgrade::moneyBtn_jewel)
      .Field("moneyBars", &Popup_upgrade::moneyBars)
      .Field("closeBtn", &Popup_upgrade::closeBtn)
      .Field("jewelNumber", &Popup_upgrade::jewelNumber);
}

}  // namespace game

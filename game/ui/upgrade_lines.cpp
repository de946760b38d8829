// The lines of the upgrade and staff panels: buttons, bars and payments.
#include "game/ui/upgrade_lines.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/game_info.h"
#include "game/data/game_property.h"
#include "game/hub/global_event.h"
#include "game/stage/stage_manager.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/hud_text.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets/button_setting.h"

namespace game::upgrade_lines {

namespace {
constexpr char kLog[] = "UpgradePanel";
constexpr float kPopScale = 0.06f;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopInFrom = 0.6f;
constexpr float kPopInSeconds = 0.25f;
}  // namespace

// Prefers the properties held by the running GameInfo and falls back to the shared GameProperty
// when there is no instance yet.
int TopLevel() {
  if (const GameInfo* gi = GameInfo::Instance()) return gi->Property().MaxHRCount;
  return GameProperty::I()->MaxHRCount;
}

// Looks at the first child only and returns null when there is none or it carries no text;
// SetButton then logs a warning.
engine::Text* LabelOf(const engine::Button& btn) {
  const engine::Transform& t = btn.transform();
  return t.ChildCount() > 0 ? t.GetChild(0)->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Sets the tap state and the look together, since ButtonSetting changes the look alone. A button
// without that component just stops taking taps.
void SetClickable(engine::Button* btn, bool on) {
  if (!btn) return;
  btn->interactable = on;
  if (auto* look = btn->gameObject().GetComponent<ButtonSetting>()) look->InteractableSet(on);
}

// The top level wins over the price. With a top level of 5, levels 5 and 7 both show the "max"
// text and take no taps, while level 4 shows its price, or the "free" text for a price of 0. The
// balance plays no part here; SetLine checks it.
void SetButton(engine::Button* btn, int myLevel, int price) {
  if (!btn) return;
  const int top = TopLevel();
  // A level past the top (an old or edited save) reads as the top.
  const bool atTop = myLevel >= top;
  std::string label;
  if (atTop)
    label = hud::Text("ui", "max");
  else if (price != 0)
    label = UIManager::GetNumberStr(price);
  else
    label = hud::Text("ui", "free");
  if (engine::Text* text = LabelOf(*btn))
    text->SetText(label);
  else
    engine::log::Warn(kLog, "the button '{}' has no label on its first child; it shows no price",
                      btn->gameObject().Name());
  SetClickable(btn, !atTop);
}

// Level 2 lights bars 0 and 1, level 0 lights none, and a level beyond the number of bars lights
// them all. Empty entries are skipped but still count as a position.
void SetBar(int myLevel, const std::vector<engine::Ref<engine::GameObject>>& bars) {
  for (size_t i = 0; i < bars.size(); ++i)
    if (engine::GameObject* bar = bars[i].Get()) bar->SetActive(static_cast<int>(i) < myLevel);
}

void SetLine(engine::Button* money, engine::Button* ad, engine::Button* jewel, int myLevel, int price, int jewels,
             const std::vector<engine::Ref<engine::GameObject>>& bars) {
  SetButton(money, myLevel, price);
  SetButton(ad, myLevel, 0);
  SetButton(jewel, myLevel, jewels);
  SetBar(myLevel, bars);
  // Has to come after SetButton, which makes the button clickable again below the top level. It
  // only ever switches off: at a price of 500 a balance of 499 greys the button and 500 leaves it
  // as SetButton set it.
  if (GameInfo::Money() < price) SetClickable(money, false);
}

// Without a button or its rect the point falls back to the canvas origin, still raised by the
// height.
engine::Vec3 FxPoint(const engine::Button* btn, float height) {
  engine::Vec2 at(0);
  if (btn)
    if (const auto* rt = btn->gameObject().GetComponent<engine::RectTransform>()) at = hud::CanvasPointOf(*rt);
  return engine::Vec3(at, 0) + engine::Vec3(0, 1, 0) * height;
}

void ShowFx(const engine::GameObject& panel, const engine::Button* money, float height) {
  if (!panel.ActiveInHierarchy()) return;
  if (UIManager* ui = UIManager::Instance()) ui->CreateFx_UIUpgrade(FxPoint(money, height));
}

void BuyWithMoney(int price, const std::function<void()>& levelUp) {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    engine::log::Error(kLog, "a level was bought without a HUD to take the money; nothing is bought");
    return;
  }
  // The payment decides: when it is refused, neither the books nor the level change. Booking and
  // levelling up follow only after the money is gone.
  if (!ui->DecreaseMoney(price)) return;
  // The run's money books: money that left the wallet for a level.
  engine::Summary::Add("money_spent", price);
  if (levelUp) levelUp();
}

void BuyWithAd(const std::string& adEvent, std::function<void()> levelUp) {
  // Both values are captured by copy or move, because the callback can run long after the caller's
  // own variables are gone. The level-up comes before the log entry.
  GlobalEvent::I()->ShowAdsReward([adEvent, levelUp = std::move(levelUp)] {
    if (levelUp) levelUp();
    LogEvent("ADS_REWARD", adEvent);
  });
}

void BuyWithJewels(int jewels, std::function<void()> levelUp) {
  UIManager* ui = UIManager::Instance();
  if (!ui) {
    engine::log::Error(kLog, "a level was bought for jewels without a HUD; nothing is bought");
    return;
  }
  // The HUD takes over the callback and decides whether the jewels suffice, so nothing is booked
  // or logged here.
  ui->OnBtnJewel(jewels, std::move(levelUp));
}

void PopIn(engine::GameObject& panel) {
  if (panel.transform().ChildCount() == 0) return;
  engine::Transform& card = *panel.transform().GetChild(0);
  // An earlier pop still running would overwrite the starting scale set next, so it is ended
  // first.
  engine::tween::Kill(card);
  card.SetLocalScale(kPopInFrom);
  // Grows from 0.6 to full size in 0.25 s, with OutBack overshooting slightly before it settles.
  // The link ties the tween to the card's life.
  engine::tween::Scale(card, 1.0f, kPopInSeconds).SetEase(engine::Ease::OutBack).SetLink(card.gameObject());
}

void PopBox(const engine::Ref<engine::GameObject>& box) {
  engine::GameObject* g = box.Get();
  // A closed panel gets no bounce, as nobody would see it.
  if (!g || !g->ActiveInHierarchy()) return;
  engine::Transform& t = g->transform();
  // A bounce still under way ends first, so that bounces never add up.
  engine::tween::Kill(t, true);
  engine::tween::PunchScale(t, engine::Vec3(kPopScale, kPopScale, 0), kPopSeconds, 6, 0.5f).SetLink(*g);
}

// Without a running stage the event goes through GlobalEvent, which is handed the stage number
// explicitly.
void LogEvent(const std::string& name, const std::string& value) {
  if (StageManager* stage = StageManager::Instance())
    stage->SetAnalyticsLog(name, value);
  else
    GlobalEvent::I()->StageAnalyticsLog(GameInfo::StageNumber(), name, value);
}

}  // namespace game::upgrade_lines

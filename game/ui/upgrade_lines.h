// What the player upgrade panel and the staff panel share: a line of either
// panel is a level (0 … the top level), a money price, the three ways to buy
// the next level (money, a rewarded advertisement, jewels) and five level
// bars. These are the steps on one line's buttons and bars, and the three
// ways to pay, each running the line's level-up step once the payment is
// made.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::upgrade_lines {

// The top level of every line of the two panels (MaxHRCount of the game
// properties).
int TopLevel();

// The label of a panel button: the text on its first child.
engine::Text* LabelOf(const engine::Button& btn);

// A button's label and whether it takes taps: "MAX" at the top level, else
// the price, or "Free" for a price of 0; clickable below the top level.
void SetButton(engine::Button* btn, int myLevel, int price);
// Clickable (and coloured) or not (and greyed), label and all.
void SetClickable(engine::Button* btn, bool on);
// Bar i (from 0) lit while i < myLevel.
void SetBar(int myLevel, const std::vector<engine::Ref<engine::GameObject>>& bars);
// A whole line: the money button at `price`, the ad button free, the jewel
// button at `jewels`, the bars; the money button greyed while the balance is
// short of the price.
void SetLine(engine::Button* money, engine::Button* ad, engine::Button* jewel, int myLevel, int price, int jewels,
             const std::vector<engine::Ref<engine::GameObject>>& bars);

// Where a line's upgrade effect goes: `height` canvas units above the pivot
// of its money button (the HUD's effects are placed on its canvas).
engine::Vec3 FxPoint(const engine::Button* btn, float height);
// The upgrade effect over a line's money button of the open `panel`; none
// once the panel closed (it would stay on screen until it opens again).
void ShowFx(const engine::GameObject& panel, const engine::Button* money, float height);

// The three ways to pay for a level; `levelUp` runs once it is paid.
// Money: only when the balance covers `price`.
void BuyWithMoney(int price, const std::function<void()>& levelUp);
// A rewarded advertisement: `levelUp` runs when the reward is earned (maybe
// long after, the panel closed by then), then the reward is logged with
// `adEvent`.
void BuyWithAd(const std::string& adEvent, std::function<void()> levelUp);
// Jewels: too few opens the shop and buys nothing.
void BuyWithJewels(int jewels, std::function<void()> levelUp);

// The panel's card (its first child) pops in as the panel opens.
void PopIn(engine::GameObject& panel);
// A short bounce of a line's box when it gains a level.
void PopBox(const engine::Ref<engine::GameObject>& box);

// The store's analytics event `name` with `value` (its parameter is the
// store, "STAGE<n>").
void LogEvent(const std::string& name, const std::string& value);

}  // namespace game::upgrade_lines

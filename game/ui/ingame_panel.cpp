// The in-game panels' card.
#include "game/ui/ingame_panel.h"

#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/register_hud.h"

namespace game {

// Fills the card's labels and switches the card's object on and off. Open writes the texts, clears
// the action left by the previous panel and only then activates the object, so a caller that wants
// an action button calls SetAction after Open. Labels and buttons that are not bound are skipped.
void IngamePanel::Open(const std::string& title, const std::string& info) {
  if (engine::Text* t = titleText.Get()) t->SetText(title);
  SetInfo(info);
  SetAction({});
  gameObject().SetActive(true);
}

void IngamePanel::Close() { gameObject().SetActive(false); }

void IngamePanel::SetInfo(const std::string& info) {
  if (engine::Text* t = infoText.Get()) t->SetText(info);
}

void IngamePanel::SetAction(const std::string& label) {
  if (engine::Text* t = actionText.Get()) t->SetText(label);
  if (engine::Button* b = actionButton.Get()) b->gameObject().SetActive(!label.empty());
}

bool IngamePanel::HasAction() const {
  // No separate flag is kept: the action exists while its button is switched on, and a card
  // without a button reports none.
  const engine::Button* b = actionButton.Get();
  return b && b->gameObject().ActiveSelf();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindIngamePanel() {
  using engine::Registry;
  Registry::Component<IngamePanel>("IngamePanel")
      .Field("titleText", &IngamePanel::titleText)
      .Field("infoText", &IngamePanel::infoText)
      .Field("closeButton", &IngamePanel::closeButton)
      .Field("actionButton", &IngamePanel::actionButton)
      .Field("actionText", &IngamePanel::actionText);
}

}  // namespace game

// The in-game panels' card.
#include "game/ui/ingame_panel.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

// Fills a panel's card and switches it and its action button on or off. Open clears the action, so
// a label from an earlier opening cannot linger; a caller that offers an action must call
// SetAction after Open.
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
  const engine::Button* b = actionButton.Get();
  return b && b->gameObject().ActiveSelf();
}

}  // namespace game

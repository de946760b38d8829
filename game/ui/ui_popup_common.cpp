// The two-line message popup.
#include "game/ui/ui_popup_common.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/ui/popup_fields.h"
#include "game/ui/register_hud.h"

namespace game {

// Fills the title and subtitle from popup arguments 0 and 1 whenever the popup opens. A missing
// argument becomes an empty string, which is logged as a warning but still written, so no words
// from an earlier opening stay behind. The bind function registers both text fields for the scene
// file.
void UiPopup_Common::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  const std::string main = PopupArgString(objs, 0).value_or("");
  if (main.empty()) engine::log::Warn("UiPopup", "UiPopup_Common ] Title ERROR");
  if (engine::Text* t = title.Get()) t->SetText(main);
  const std::string sub = PopupArgString(objs, 1).value_or("");
  if (sub.empty()) engine::log::Warn("UiPopup", "UiPopup_Common ] SubTitle ERROR");
  if (engine::Text* t = subtitle.Get()) t->SetText(sub);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiPopupCommon() {
  PopupFields<UiPopup_Common>("UiPopup_Common")
      .Field("title", &UiPopup_Common::title)
      .Field("subtitle", &UiPopup_Common::subtitle);
}

}  // namespace game

// The two-line message popup: a title, a line under it, and an OK button
// that runs the callback it was opened with.
//   popup->Open({title, subtitle}, ok);
#pragma once

#include "game/ui/ui_popup.h"

namespace engine {
class Text;
}

namespace game {

class UiPopup_Common : public engine::ComponentT<UiPopup_Common, UiPopup> {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> subtitle;

  PopupKind Kind() const override { return PopupKind::Common; }

 protected:
  void OnOpened(const PopupArgs& objs) override;
};

}  // namespace game

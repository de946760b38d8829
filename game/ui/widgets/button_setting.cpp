// The greyed button look.
#include "game/ui/widgets/button_setting.h"

#include "engine/core/gameobject.h"
#include "engine/ui/text.h"

namespace game {

// Switches two lists of objects in opposition and skips empty references; the label becomes plain
// white or mid grey, whatever colour it had before.
void ButtonSetting::InteractableSet(bool b) {
  for (const auto& g : img)
    if (engine::GameObject* o = g.Get()) o->SetActive(b);
  for (const auto& g : imgDimmed)
    if (engine::GameObject* o = g.Get()) o->SetActive(!b);
  if (engine::Text* t = btnTxt.Get()) t->color = b ? engine::Vec4(1.0f) : engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
}

}  // namespace game

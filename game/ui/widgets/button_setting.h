// A button's greyed look: the coloured parts show while it can be used and
// the dimmed ones while it cannot, and its label turns grey. Whether the
// button still takes taps is left to its owner.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ButtonSetting : public engine::ComponentT<ButtonSetting> {
 public:
  engine::Ref<engine::Text> btnTxt;
  std::vector<engine::Ref<engine::GameObject>> img;        // shown while interactable
  std::vector<engine::Ref<engine::GameObject>> imgDimmed;  // shown while not

  void InteractableSet(bool b);
};

}  // namespace game

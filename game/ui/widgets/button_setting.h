// A button's greyed look: the coloured parts show while it can be used and
// the dimmed ones while it cannot, its label turns grey, and its face (when
// it names one) wears its dimmed sprite. Whether the button still takes taps
// is left to its owner.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonSetting : public engine::ComponentT<ButtonSetting> {
 public:
  engine::Ref<engine::Text> btnTxt;
  std::vector<engine::Ref<engine::GameObject>> img;        // shown while interactable
  std::vector<engine::Ref<engine::GameObject>> imgDimmed;  // shown while not
  // The face: `faceSprite` while interactable, `faceDimmed` while not; left
  // as it is while either is empty.
  engine::Ref<engine::Image> face;
  std::string faceSprite;
  std::string faceDimmed;

  void InteractableSet(bool b);
};

}  // namespace game

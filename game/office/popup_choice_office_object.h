// The office's two-variant choice: a paid choice sign opens it with the
// pictures and names of the place's two variants; a variant button builds
// that variant, the close button cancels and hands the sign's points back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/ui/button_bindings.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Popup_ChoiceOfficeObject : public engine::ComponentT<Popup_ChoiceOfficeObject> {
 public:
  engine::Ref<engine::GameObject> panel;
  // The two variant boxes, each with its picture, its name and its button.
  std::vector<engine::Ref<engine::GameObject>> boxObjList;
  std::vector<engine::Ref<engine::Image>> boxPictures;
  std::vector<engine::Ref<engine::Text>> boxNames;
  std::vector<engine::Ref<engine::Button>> boxButtons;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Text> titleTxt;
  // Two pictures per place, in place order; their tints beside them.
  std::vector<std::string> objectSprites;
  std::vector<engine::Vec4> objectColors;

  // Shows the variants of place `idx`.
  void Open(int idx);
  // Variant button `selectNum` (1 or 2).
  void OnConfirm(int selectNum);
  // The close button: cancels the choice.
  void OnClose();
  bool IsOpen() const;
  int Place() const { return place_; }

  // The string-table key of variant `n` (1-based) of place `idx`.
  static std::string VariantKey(int idx, int n);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ButtonBindings buttons_;
  int place_ = -1;
};

}  // namespace game

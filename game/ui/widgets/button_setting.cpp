// The greyed button look.
#include "game/ui/widgets/button_setting.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/register_hud.h"

namespace game {

// The two lists are switched in opposite directions, so a part belongs in one of them only. Empty
// references are skipped.
void ButtonSetting::InteractableSet(bool b) {
  for (const auto& g : img)
    if (engine::GameObject* o = g.Get()) o->SetActive(b);
  for (const auto& g : imgDimmed)
    if (engine::GameObject* o = g.Get()) o->SetActive(!b);
  // Both sprite names are required, as with only one the face could change and never change back.
  if (engine::Image* f = face.Get(); f && !faceSprite.empty() && !faceDimmed.empty())
    f->SetSprite(b ? faceSprite : faceDimmed);
  // The label becomes plain white or half grey; a colour chosen in the scene is not kept.
  if (engine::Text* t = btnTxt.Get()) t->color = b ? engine::Vec4(1.0f) : engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindButtonSetting() {
  using engine::Registry;
  Registry::Component<ButtonSetting>("ButtonSetting")
      .Field("btnTxt", &ButtonSetting::btnTxt)
      .Field("img", &ButtonSetting::img)
      .Field("imgDimmed", &ButtonSetting::imgDimmed)
      .Field("face", &ButtonSetting::face)
      .Field("faceSprite", &ButtonSetting::faceSprite)
      .Field("faceDimmed", &ButtonSetting::faceDimmed);
}

}  // namespace game

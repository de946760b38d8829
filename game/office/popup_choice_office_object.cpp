// The office's two-variant choice panel.
#include "game/office/popup_choice_office_object.h"

#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/office/office_behaviour.h"
#include "game/office/register_office.h"
#include "game/ui/hud_text.h"

namespace game {

// Runs a panel that offers two variants of one office place and reports the player's pick. Open()
// remembers the place, fills both boxes from the flat sprite, colour and string tables, and shows
// the panel. A variant button leads to OnConfirm() and the close button to OnClose(); either hides
// the panel and then tells OfficeBehaviour. Whether the panel object is active is the only open
// state, so a click handled while it is hidden does nothing.
std::string Popup_ChoiceOfficeObject::VariantKey(int idx, int n) {
  return "office-object-" + std::to_string(idx + 1) + "-" + std::to_string(n);
}

// Clears first, so enabling again does not bind a button twice. Each handler goes through a Ref
// and checks it, because a click may arrive once the component is gone.
void Popup_ChoiceOfficeObject::OnEnable() {
  buttons_.Clear();
  engine::Ref<Popup_ChoiceOfficeObject> self = this;
  for (size_t i = 0; i < boxButtons.size(); ++i)
    buttons_.Bind(boxButtons[i], [self, i] {
      // Button indices start at 0 while variants are numbered from 1, so box 0 confirms variant 1.
      if (Popup_ChoiceOfficeObject* p = self.Get()) p->OnConfirm(static_cast<int>(i) + 1);
    });
  buttons_.Bind(closeBtn, [self] {
    if (Popup_ChoiceOfficeObject* p = self.Get()) p->OnClose();
  });
}

void Popup_ChoiceOfficeObject::OnDisable() { buttons_.Clear(); }

// A missing panel counts as closed, which turns OnConfirm() and OnClose() into no-ops.
bool Popup_ChoiceOfficeObject::IsOpen() const {
  const engine::GameObject* p = panel.Get();
  return p && p->ActiveSelf();
}

void Popup_ChoiceOfficeObject::Open(int idx) {
  place_ = idx;
  if (engine::Text* t = titleTxt.Get()) t->text = hud::Text("ui", "office-choose");
  for (size_t v = 0; v < 2; ++v) {
    // Two entries per place, in place order: place 3 uses entries 6 and 7, and its first name key
    // is "office-object-4-1".
    const size_t k = static_cast<size_t>(idx) * 2 + v;
    if (v < boxPictures.size())
      if (engine::Image* img = boxPictures[v].Get()) {
        if (k < objectSprites.size()) img->SetSprite(objectSprites[k]);
        if (k < objectColors.size()) img->color = objectColors[k];
      }
    if (v < boxNames.size())
      if (engine::Text* t = boxNames[v].Get()) t->text = hud::Text("ui", VariantKey(idx, static_cast<int>(v) + 1));
  }
  // Tests the second entry of the pair, so place 3 needs at least 8 sprites to avoid the warning.
  if (static_cast<size_t>(idx) * 2 + 1 >= objectSprites.size())
    engine::log::Warn("Popup_ChoiceOfficeObject", "no pictures for place {}; the boxes keep the last ones", idx);
  if (engine::GameObject* p = panel.Get()) p->SetActive(true);
}

void Popup_ChoiceOfficeObject::OnConfirm(int selectNum) {
  if (!IsOpen()) return;
  // Hidden before the office is told, so a second click finds the panel closed and cannot build
  // twice.
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
  if (OfficeBehaviour* office = OfficeBehaviour::Instance()) office->CreateObject(place_, selectNum);
}

void Popup_ChoiceOfficeObject::OnClose() {
  if (!IsOpen()) return;
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
  if (OfficeBehaviour* office = OfficeBehaviour::Instance()) office->OnChoiceCancelled();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindPopupChoiceOfficeObject() {
  // The quoted names are the keys the registry knows these fields by; renaming a member does not
  // require changing its key.
  engine::Registry::Component<Popup_ChoiceOfficeObject>("Popup_ChoiceOfficeObject")
      .Field("panel", &Popup_ChoiceOfficeObject::panel)
      .Field("boxObjList", &Popup_ChoiceOfficeObject::boxObjList)
      .Field("boxPictures", &Popup_ChoiceOfficeObject::boxPictures)
      .Field("boxNames", &Popup_ChoiceOfficeObject::boxNames)
      .Field("boxButtons", &Popup_ChoiceOfficeObject::boxButtons)
      .Field("closeBtn", &Popup_ChoiceOfficeObject::closeBtn)
      .Field("titleTxt", &Popup_ChoiceOfficeObject::titleTxt)
      .Field("objectSprites", &Popup_ChoiceOfficeObject::objectSprites)
      .Field("objectColors", &Popup_ChoiceOfficeObject::objectColors);
}

}  // namespace game

// Labels that follow the language.
#include "game/ui/localized_text.h"

#include "engine/core/gameobject.h"
#include "engine/scene/registry.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/hub/global_event.h"
#include "game/hub/localization.h"
#include "game/ui/register_hud.h"

namespace game {

void LocalizedText::Refresh() {
  engine::Text* label = gameObject().GetComponent<engine::Text>();
  if (!label || key.empty()) return;
  // The label is ours while it shows the key's words: as drawn, or as they
  // read when last looked up.
  const bool ours = label->text == lastLookup_ || label->text == EnglishText(table, key);
  lastLookup_ = Port<Localization>::Get().Localize(table, key);
  if (ours) label->SetText(lastLookup_);
}

void LocalizedText::OnEnable() {
  Refresh();
  if (listening_) return;
  engine::Ref<LocalizedText> self(this);
  settingsHandle_ = GlobalEvent::I()->eventGlobalSettingUpdated.Subscribe([self](GlobalSetting&) {
    if (LocalizedText* t = self.Get()) t->Refresh();
  });
  listening_ = true;
}

void LocalizedText::OnDisable() {
  if (listening_) GlobalEvent::I()->eventGlobalSettingUpdated.Unsubscribe(settingsHandle_);
  listening_ = false;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindLocalizedText() {
  engine::Registry::Component<LocalizedText>("LocalizedText")
      .Field("table", &LocalizedText::table)
      .Field("key", &LocalizedText::key);
}

}  // namespace game

// The fields every framework popup binds first, under the UiPopup names;
// each popup binds them at the end of its own .cpp and adds its own.
#pragma once

#include "engine/scene/registry.h"
#include "game/ui/ui_popup.h"

namespace game {

// The fields every framework popup has.
template <class P>
engine::Binder<P> PopupFields(const char* name) {
  return engine::Registry::Component<P>(name)
      .Field("dimmer", &UiPopup::dimmer)
      .Field("panel", &UiPopup::panel)
      .Field("btnConfirm", &UiPopup::btnConfirm)
      .Field("btnClose", &UiPopup::btnClose);
}

}  // namespace game

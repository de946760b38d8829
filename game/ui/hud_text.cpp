// The HUD's texts from the string tables.
#include "game/ui/hud_text.h"

#include "game/core/port.h"
#include "game/hub/localization.h"

namespace game::hud {

std::string Text(const std::string& table, const std::string& key) {
  return Port<Localization>::Get().Localize(table, key);
}

}  // namespace game::hud

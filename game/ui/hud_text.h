// The HUD's texts from the string tables: through the game's localiser when
// one runs, else the English line of assets/strings/<table>.csv, else the
// key itself.
#pragma once

#include <string>

namespace game::hud {

std::string Text(const std::string& table, const std::string& key);

}  // namespace game::hud

// The registry entries of the popup framework and the widgets.
#pragma once

namespace game {

void RegisterPopupComponents();

}  // namespace game

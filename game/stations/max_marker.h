// The MAX marker of a station's pile, shared by the machines, the clothes
// stand and the packing table.
#pragma once

#include "engine/core/gameobject.h"
#include "engine/core/object.h"

namespace game {

class Stack;

// The MAX marker of a station's pile: taken from the HUD (HudWidgets) on
// first use and parented under the station, then shown 0.5 above the pile's
// top item, or hidden. Without a HUD nothing shows.
void SetMaxUI(engine::Ref<engine::GameObject>& maxUI, engine::Transform& station, const Stack& pile, bool b);

}  // namespace game

// The registry entries of the build order. Each component is bound at the
// end of its own .cpp; RegisterMetaComponents calls them in turn.
#pragma once

namespace game {

void RegisterMetaComponents();

void BindOpeningOrder();  // opening_order.cpp

}  // namespace game

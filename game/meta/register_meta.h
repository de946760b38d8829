// The registry entries of the build order.
#pragma once

namespace game {

void RegisterMetaComponents();

}  // namespace game

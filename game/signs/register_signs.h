// The registry entries of floor signs and unlock groups.
#pragma once

namespace game {

void RegisterSignComponents();

}  // namespace game

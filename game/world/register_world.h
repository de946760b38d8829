// The registry entries of the store's waypoints. Each component is bound at
// the end of its own .cpp; RegisterWorldComponents calls them in turn.
#pragma once

namespace game {

void RegisterWorldComponents();

void BindStageTransforms();  // stage_transforms.cpp

}  // namespace game

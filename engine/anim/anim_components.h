// Registers the animation components with the scene-file registry, so that
// scenes and prefabs can hold Animators and BlendShapes. Safe to call more
// than once; call it at start-up before loading scenes.
#pragma once

namespace engine {

void RegisterAnimComponents();

}  // namespace engine

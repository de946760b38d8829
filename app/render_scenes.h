// Scenes built in code that show the renderer at work: "RenderTest" (lit
// primitives, see-through glass, effects, a billboard and a walking figure
// with its shadow, under the game's camera) and "RenderBench" (a store full
// of goods and a crowd, for the renderer's benchmark).
#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace app {

// Registers both scenes with the SceneManager.
void RegisterRenderScenes();

// Where the render test's "Marker" (a pink rounded box, never covered)
// stands, so that a test can look for it in a picture.
engine::Vec3 RenderTestMarkerPosition();

// The benchmark's store: `goods` folded garments in stacks and `figures`
// walking figures, all in the camera's view.
void BuildRenderBench(engine::Scene& scene, int goods, int figures);

}  // namespace app

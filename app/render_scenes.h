// The scenes that show the renderer at work: "RenderTest", a scene file
// (lit primitives, see-through glass, effects, a billboard and a walking
// figure with its shadow, under the game's camera), and "RenderBench", built
// in code (a store full of goods and a crowd, for the renderer's benchmark).
#pragma once

#include "engine/core/math.h"

namespace engine {
class Scene;
}

namespace app {

// Makes both scenes loadable: the engine bootstrap and the behaviours the
// render test file names, and the benchmark's builder.
void RegisterRenderScenes();

// Where the render test's "Marker" (a pink rounded box, never covered)
// stands, so that a test can look for it in a picture.
engine::Vec3 RenderTestMarkerPosition();

// The benchmark's store: `goods` folded garments in stacks and `figures`
// walking figures, all in the camera's view.
void BuildRenderBench(engine::Scene& scene, int goods, int figures);

}  // namespace app

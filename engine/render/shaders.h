// The renderer's GLSL programs, written once for both GL 3.3 core and
// GLES 3.0: the version line and precision are put in front when they are
// compiled.
#pragma once

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;

}  // namespace engine::shaders

// The registry entries of Animator and BlendShapes.
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/blend_shapes.h"
#include "engine/scene/registry.h"

namespace engine {

// Ties the scene-file names of both components and their fields to the C++ types and member
// pointers. Renaming a string here changes which key scene files must use.
void RegisterAnimComponents() {
  Registry::Component<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("unscaledTime", &Animator::unscaledTime);
  Registry::Component<BlendShapes>("BlendShapes")
      .Field("names", &BlendShapes::names)
      .Field("weights", &BlendShapes::weights);
}

}  // namespace engine

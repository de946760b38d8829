// Opacity and interactability for a whole subtree: a fading popup dims all
// of its children at once, and a closed one stops taking the pointer.
#pragma once

#include "engine/core/component.h"

namespace engine {

class CanvasGroup : public ComponentT<CanvasGroup> {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the drawing and the pointer of its children to its own rectangle
// (scroll view viewports). Masks nest by intersection.
class RectMask : public ComponentT<RectMask> {};

}  // namespace engine

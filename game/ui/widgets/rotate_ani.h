// Keeps an element spinning (loading wheels, shiny rays): half a turn per
// `duration` about each chosen local axis, on top of any other rotation.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

class RotateAni : public engine::ComponentT<RotateAni> {
 public:
  bool rotateX = false;
  bool rotateY = false;
  bool rotateZ = true;
  float duration = 0.3f;

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  engine::Tween _tween;
};

}  // namespace game

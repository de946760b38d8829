// Wiggles that draw the eye to an element while it shows: a bob up and down
// (UiWiggle), a sway sideways (UiWiggleX) and a shaking scale
// (UiWiggleScale), all looping back and forth until the element hides.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

// Moves the element's local y to `movY` (a coordinate, not an offset) and
// back, over and over.
class UiWiggle : public engine::ComponentT<UiWiggle> {
 public:
  float movY = 10.0f;
  float duration = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  engine::Tween _tween;
};

class UiWiggleX : public engine::ComponentT<UiWiggleX> {
 public:
  float movX = 10.0f;
  float duration = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  engine::Tween _tween;
};

class UiWiggleScale : public engine::ComponentT<UiWiggleScale> {
 public:
  float scale = 10.0f;  // shake strength
  float duration = 1.0f;
  int vibrato = 10;
  float randomness = 90.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }

 private:
  engine::Tween _tween;
};

}  // namespace game

// Input state changes.
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

// Holds the input of one frame and reports accepted changes as they happen. BeginFrame comes
// first: it drops the pointer events and copies the keys, so that GetKeyDown and GetKeyUp compare
// against the frame before. The feeding calls then update the state and raise onChange, but only
// for input that alters something or is a valid pointer step.
void Input::BeginFrame() {
  events_.clear();
  prevKeys_ = keys_;
  onFrameStart.Raise();
}

void Input::PushPointer(PointerPhase phase, Vec2 position) {
  // One pointer at a time: a second press while one is held is ignored,
  // and so are drags and releases without a press.
  if (phase == PointerPhase::Down) {
    if (pointerHeld_) return;
    pointerHeld_ = true;
  } else if (!pointerHeld_) {
    return;
  }
  // Cleared before onChange is raised, so a listener already sees the pointer as released.
  if (phase == PointerPhase::Up) pointerHeld_ = false;
  pointer_ = position;
  events_.push_back({phase, position});
  onChange.Raise({Change::Pointer, phase, position, Key::Count, false});
}

bool Input::PointerPressed() const {
  return std::any_of(events_.begin(), events_.end(), [](auto& e) { return e.phase == PointerPhase::Down; });
}
bool Input::PointerReleased() const {
  return std::any_of(events_.begin(), events_.end(), [](auto& e) { return e.phase == PointerPhase::Up; });
}

void Input::SetKey(Key key, bool down) {
  bool was = keys_[Index(key)];
  keys_[Index(key)] = down;
  if (was != down) onChange.Raise({Change::KeyChange, PointerPhase::Down, Vec2(0), key, down});
  // A repeated down while Escape is held does not raise onBack again.
  if (key == Key::Escape && down && !was) onBack.Raise();
}

void Input::SetGamepadStick(Vec2 s) {
  float len = glm::length(s);
  // Only sticks longer than 1 are shortened: (3, 4) becomes (0.6, 0.8), while (0.3, 0) stays.
  Vec2 v = len > 1 ? s / len : s;
  if (v == gamepad_) return;
  gamepad_ = v;
  onChange.Raise({Change::Pad, PointerPhase::Down, v, Key::Count, false});
}

void Input::SetScreenSize(int w, int h) {
  width_ = std::max(1, w);
  height_ = std::max(1, h);
}

// Opposite keys cancel out, and Right with D still counts once. Right and Up together give about
// (0.71, 0.71).
Vec2 Input::KeyboardStick() const {
  Vec2 v(0);
  if (GetKey(Key::Right) || GetKey(Key::D)) v.x += 1;
  if (GetKey(Key::Left) || GetKey(Key::A)) v.x -= 1;
  if (GetKey(Key::Up) || GetKey(Key::W)) v.y += 1;
  if (GetKey(Key::Down) || GetKey(Key::S)) v.y -= 1;
  float len = glm::length(v);
  return len > 1 ? v / len : v;
}

}  // namespace engine

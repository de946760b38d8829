// Input state for one frame: the pointer (mouse or the first finger; one
// touch at a time), keys, and a gamepad stick. The window feeds it from
// device events, a replay feeds it from a file, and the game reads it.
// Positions are window pixels with the origin at the top left.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

enum class PointerPhase : uint8_t { Down, Drag, Up };

struct PointerEvent {
  PointerPhase phase;
  Vec2 position;
};

enum class Key : uint8_t { Up, Down, Left, Right, W, A, S, D, Escape, Space, Enter, F11, F3, Count };

class Input final : public Service {
 public:
  static Input& Get() { return Runtime::Current().Get<Input>(); }

  // --- fed by the window or a replay, before the frame runs ---
  // Starts a new frame: the edges of the last one are cleared.
  void BeginFrame();
  void PushPointer(PointerPhase phase, Vec2 position);
  void SetKey(Key key, bool down);
  void SetGamepadStick(Vec2 stick);
  void SetScreenSize(int width, int height);

  // --- read by the game ---
  bool PointerHeld() const { return pointerHeld_; }
  Vec2 PointerPosition() const { return pointer_; }
  const std::vector<PointerEvent>& PointerEvents() const { return events_; }
  bool PointerPressed() const;   // went down this frame
  bool PointerReleased() const;  // went up this frame
  bool GetKey(Key k) const { return keys_[Index(k)]; }
  bool GetKeyDown(Key k) const { return keys_[Index(k)] && !prevKeys_[Index(k)]; }
  bool GetKeyUp(Key k) const { return !keys_[Index(k)] && prevKeys_[Index(k)]; }
  // Arrows and WASD as a stick, x right, y up, length at most 1.
  Vec2 KeyboardStick() const;
  Vec2 GamepadStick() const { return gamepad_; }
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }

  // Raised by BeginFrame once the last frame's edges are cleared: input
  // made by the program itself (the autoplay) goes in here, so the frame
  // sees it like a device's.
  Event<> onFrameStart;

  // Raised when Escape (the back key) goes down.
  Event<> onBack;

  // Every change the input accepted, as it happens (for recording).
  struct Change {
    enum Kind : uint8_t { Pointer, KeyChange, Pad } kind;
    PointerPhase phase;
    Vec2 value;  // pointer position or stick
    Key key;
    bool down;
  };
  Event<const Change&> onChange;

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  bool pointerHeld_ = false;
  Vec2 pointer_{0};
  std::vector<PointerEvent> events_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<size_t>(Key::Count)> prevKeys_{};
  Vec2 gamepad_{0};
  int width_ = 540, height_ = 960;
};

}  // namespace engine

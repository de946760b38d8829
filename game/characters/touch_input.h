// Touch notifiers: they turn the pointer into "OnTouchDown", "OnTouchMove"
// and "OnTouchUp" messages for the objects that subscribed, once per physics
// step. Plinth::TouchInput reads the pointer; game::TouchInput is the
// keyboard variant used for testing on the desktop (the arrow keys hold a
// touch at the pointer's position).
//
// Touch positions are in screen-width units: x is the pointer's pixel
// column over the screen width, y is 0, z is its pixel row from the bottom
// over the screen width too, so a unit is the same length on both axes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Plinth {

struct TouchInfo {
  engine::Vec3 touchPos{0};
  engine::Vec3 offset{0};
};

// Components that take touch messages implement the ones they want; the
// others are passed over.
class TouchReceiver {
 public:
  virtual ~TouchReceiver() = default;
  virtual void OnTouchDown(const TouchInfo&) {}
  virtual void OnTouchMove(const TouchInfo&) {}
  virtual void OnTouchUp(const TouchInfo&) {}
};

// Sends the message `name` to every TouchReceiver on `target`. A name no
// receiver knows, or an object without receivers, is passed over silently.
void SendTouchMessage(engine::GameObject& target, std::string_view name, const TouchInfo& info);

// The current pointer position in screen-width units.
engine::Vec3 PointerTouchPosition();

class TouchInput : public engine::ComponentT<TouchInput> {
 public:
  std::vector<engine::Ref<engine::GameObject>> subscriptionList;
  engine::Vec3 prevTouchPos{0};
  bool bPressed = false;

 protected:
  void FixedUpdate() override;
  void Update() override;

 private:
  void Send(std::string_view name, const TouchInfo& info);
  // A press is seen once per frame; it waits for the next physics step when
  // the frame it came in ran none.
  void PollFrame();
  int64_t polledFrame_ = -1;
  bool downPending_ = false;
};

}  // namespace Plinth

namespace game {

using TouchInfo = Plinth::TouchInfo;

class TouchInput : public engine::ComponentT<TouchInput> {
 public:
  std::vector<engine::Ref<engine::GameObject>> subscriptionList;
  bool bPressed = false;

 protected:
  void FixedUpdate() override;
};

}  // namespace game

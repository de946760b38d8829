// Pointer and keyboard touch notifiers.
#include "game/characters/touch_input.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "game/characters/register_characters.h"

namespace Plinth {

void SendTouchMessage(engine::GameObject& target, std::string_view name, const TouchInfo& info) {
  // A pointer to a virtual member still dispatches to the override, so one loop serves all three
  // messages, and a receiver that lacks the handler runs the empty base version.
  void (TouchReceiver::*handler)(const TouchInfo&) = nullptr;
  if (name == "OnTouchDown")
    handler = &TouchReceiver::OnTouchDown;
  else if (name == "OnTouchMove")
    handler = &TouchReceiver::OnTouchMove;
  else if (name == "OnTouchUp")
    handler = &TouchReceiver::OnTouchUp;
  if (!handler) return;
  std::vector<TouchReceiver*> receivers;
  target.GetComponents(receivers);
  for (TouchReceiver* r : receivers) (r->*handler)(info);
}

engine::Vec3 PointerTouchPosition() {
  engine::Input& in = engine::Input::Get();
  // At least 1, so a screen width of 0 cannot divide by zero.
  float width = static_cast<float>(std::max(1, in.ScreenWidth()));
  engine::Vec2 p = in.PointerPosition();
  // The input counts rows from the top; touches count them from the bottom.
  float fromBottom = static_cast<float>(in.ScreenHeight()) - p.y;
  // On a 1000 x 2000 screen, a pointer at column 500, row 500 from the top gives (0.5, 0, 1.5): z
  // exceeds 1 on a portrait screen.
  return engine::Vec3(p.x / width, 0, fromBottom / width);
}

void TouchInput::Send(std::string_view name, const TouchInfo& info) {
  // Copied: a receiver may change the list while it is told.
  std::vector<engine::Ref<engine::GameObject>> list = subscriptionList;
  for (auto& ref : list)
    if (engine::GameObject* go = ref.Get()) SendTouchMessage(*go, name, info);
}

void TouchInput::PollFrame() {
  int64_t frame = engine::Time::FrameCount();
  // Update and FixedUpdate both poll, and a frame can run several physics steps. Without this
  // check, a later step would latch the same press again and send a second OnTouchDown.
  if (frame == polledFrame_) return;
  polledFrame_ = frame;
  if (engine::Input::Get().PointerPressed()) downPending_ = true;
}

void TouchInput::Update() { PollFrame(); }

void TouchInput::FixedUpdate() {
  PollFrame();
  bool wentDown = downPending_;
  downPending_ = false;
  engine::Vec3 p = PointerTouchPosition();
  bool held = engine::Input::Get().PointerHeld();
  // The latched press counts even if the pointer is already up: a tap shorter than a step sends
  // OnTouchDown now and OnTouchUp on the next step.
  if (wentDown || (held && !bPressed)) {
    prevTouchPos = p;
    bPressed = true;
    Send("OnTouchDown", TouchInfo{p, engine::Vec3(0)});
  } else if (held) {
    // The offset is the movement since the last step that sent a message, so it must be taken
    // before prevTouchPos is overwritten: x going from 0.50 to 0.53 gives 0.03.
    TouchInfo info{p, p - prevTouchPos};
    prevTouchPos = p;
    Send("OnTouchMove", info);
  } else if (bPressed) {
    bPressed = false;
    Send("OnTouchUp", TouchInfo{p, engine::Vec3(0)});
  }
}

}  // namespace Plinth

namespace game {

void TouchInput::FixedUpdate() {
  engine::Input& in = engine::Input::Get();
  bool arrow = in.GetKey(engine::Key::Up) || in.GetKey(engine::Key::Down) || in.GetKey(engine::Key::Left) ||
               in.GetKey(engine::Key::Right);
  engine::Vec3 p = Plinth::PointerTouchPosition();
  const char* message = nullptr;
  // OnTouchDown repeats on every step while an arrow is held, and OnTouchMove is never sent;
  // releasing the last arrow sends a single OnTouchUp.
  if (arrow) {
    bPressed = true;
    message = "OnTouchDown";
  } else if (bPressed) {
    bPressed = false;
    message = "OnTouchUp";
  }
  if (!message) return;
  // Iterates over a copy, since a handler may change subscriptionList.
  std::vector<engine::Ref<engine::GameObject>> list = subscriptionList;
  for (auto& ref : list)
    if (engine::GameObject* go = ref.Get()) Plinth::SendTouchMessage(*go, message, TouchInfo{p, engine::Vec3(0)});
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindPlinthTouchInput() {
  using engine::Registry;
  // The two touch notifiers share a class name; the utility library's keeps its namespace.
  Registry::Component<Plinth::TouchInput>("Plinth.TouchInput")
      .Field("subscriptionList", &Plinth::TouchInput::subscriptionList)
      .Field("prevTouchPos", &Plinth::TouchInput::prevTouchPos)
      .Field("bPressed", &Plinth::TouchInput::bPressed);
}

void BindTouchInput() {
  using engine::Registry;
  // Unqualified, TouchInput is this namespace's keyboard class, which has no prevTouchPos to bind.
  Registry::Component<TouchInput>("TouchInput")
      .Field("subscriptionList", &TouchInput::subscriptionList)
      .Field("bPressed", &TouchInput::bPressed);
}

}  // namespace game

// Drag rotation of a preview model.
#include "game/characters/swipe_rotate_object.h"

#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "game/characters/register_characters.h"

namespace game {

// Turns a target model about the world's vertical axis while the pointer drags. Enabling stores
// the model's rotation for SetRotateInit to restore; a press stores the pointer position that the
// first drag event is compared with.
void SwipeRotateObject::OnEnable() {
  if (engine::Transform* t = targetObject.Get()) firstAngle = t->Rotation();
}

void SwipeRotateObject::SetRotateInit() {
  if (engine::Transform* t = targetObject.Get()) t->SetRotation(firstAngle);
}

void SwipeRotateObject::OnPointerDown(const engine::PointerEventData& e) { lastTouchPosition = e.position; }

// The turn depends on direction, not distance: x going from 100 to 101 or to 180 gives the same
// -rotationSpeed step.
void SwipeRotateObject::OnDrag(const engine::PointerEventData& e) {
  if (engine::Transform* t = targetObject.Get()) {
    // Dragging right turns the model's front to follow the finger.
    float step = e.position.x > lastTouchPosition.x ? -rotationSpeed : rotationSpeed;
    t->Rotate(engine::Vec3(0, step, 0), engine::Space::World);
  }
  // Moves the reference on, so a reversal mid-drag turns the model back at once.
  lastTouchPosition = e.position;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindSwipeRotateObject() {
  using engine::Registry;
  // A firstAngle set here lasts only until OnEnable finds a target.
  Registry::Component<SwipeRotateObject>("SwipeRotateObject")
      .Field("targetObject", &SwipeRotateObject::targetObject)
      .Field("firstAngle", &SwipeRotateObject::firstAngle)
      .Field("rotationSpeed", &SwipeRotateObject::rotationSpeed)
      .Field("lastTouchPosition", &SwipeRotateObject::lastTouchPosition);
}

}  // namespace game

// A HUD element that sits over a point of the store: a fixed world point, or
// a point in the local space of a moving object (a customer's order bubble,
// a tutorial arrow over a sign). It is placed again after every frame so it
// stays over its point while the camera moves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class WorldFollow : public engine::ComponentT<WorldFollow> {
 public:
  // The store camera; empty: the main camera.
  engine::Ref<engine::Camera> worldCamera;
  // Kept whole on the screen, below a band of `topInset` canvas units at the
  // top (the HUD's top bar) and above `bottomInset` at the bottom: a bubble
  // over a customer near the edge stays readable and never slides under the
  // money counter.
  bool stayOnScreen = false;
  float topInset = 0;
  float bottomInset = 0;

  // Sits over a fixed world point.
  void FollowPoint(const engine::Vec3& world);
  // Sits over `local` in the space of `target`, as if parented under it.
  void FollowTransform(engine::Transform& target, const engine::Vec3& local);
  // Lets go of the object; the element stays where the object was last.
  void Unfollow();
  bool IsFollowing(const engine::Transform* t) const;
  // The world point it sits over now.
  engine::Vec3 WorldPoint() const;
  // Puts the element over its point at once.
  void Place();

 protected:
  void LateUpdate() override { Place(); }

 private:
  engine::Vec2 KeptOnScreen(const engine::Canvas& canvas, const engine::RectTransform& rt, engine::Vec2 p) const;

  engine::Ref<engine::Transform> target_;
  engine::Vec3 local_{0};
  engine::Vec3 world_{0};
};

}  // namespace game

// Small lookups shared by the customer's source files (customer*.cpp, and
// the order customers built on it): the stage's points, its contents, the
// tutorial and the camera. Internal to game/characters.
#pragma once

#include "engine/core/transform.h"
#include "game/characters/follow_camera.h"
#include "game/core/enums.h"
#include "game/stations/store_directory.h"

namespace game::customer_detail {

inline engine::Transform* Point(Trans kind) {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage ? stage->GetTransform(kind) : nullptr;
}

inline bool IsPoint(const engine::Transform* t, Trans kind) { return t && t == Point(kind); }

inline StoreContents* Stage() {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage ? stage->Store() : nullptr;
}

inline bool InTutorial() {
  StoreDirectory* stage = StoreDirectory::Current();
  return stage && stage->isTutorial();
}

// A camera focus move on `target` for `seconds`.
inline void Focus(engine::Transform& target, float seconds) {
  if (Plinth::FollowCamera* cam = Plinth::FollowCamera::Instance()) cam->CameraMoveTarget(&target, seconds, 0);
}

}  // namespace game::customer_detail

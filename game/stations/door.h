// Door: the store's entrance. Walkers open it by stepping into one of its
// opening volumes ("Door_in" on the store side, "Door_out" on the street
// side) and close it by leaving its closing volume ("Door_close"). A double
// door swings its two leaves away from the side the walker came from; an
// automatic door slides them apart. Whoever leaves the closing volume closes
// the door, even with another walker still inside it; the next one to step
// into an opening volume opens it again.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/enums.h"

namespace game {

class Door : public engine::ComponentT<Door> {
 public:
  // Local Euler angles of the closed double door's leaves.
  static constexpr float kLeafPitch = -90;
  static constexpr float kLeafRoll = 90;  // left leaf −90, right leaf +90
  // A double door swings its leaves to ±90° in kSwingTime and counts as
  // opening for kOpenedAfter more; it swings shut in kShutTime.
  static constexpr float kSwingAngle = 90;
  static constexpr float kSwingTime = 0.3f;
  static constexpr float kOpenedAfter = 0.2f;
  static constexpr float kShutTime = 0.4f;
  // Automatic doors slide each leaf this far out along local x.
  static constexpr float kAutoSlide = 0.8f;
  static constexpr float kMainAutoSlide = 1.2f;
  static constexpr float kSlideTime = 0.3f;

  DoorType Type = DoorType::Double;
  bool isDoorOpen = false;
  engine::Ref<engine::GameObject> leftObj;
  engine::Ref<engine::GameObject> rigntObj;
  // What the camera looks at in the door's opening scene, and the burst
  // shown there.
  engine::Ref<engine::Transform> zoomTarget;
  engine::Ref<engine::GameObject> fx_doorOpen;
  // 0: the walker came through the "Door_in" side; 1: any other side.
  int32_t singDoorType = 0;
  bool isOpenning = false;
  bool isCanOpen = true;
  bool isClosing = false;
  engine::Sequence openSeq;
  // The pending close, killed by a new opening.
  engine::Sequence isMainDoorCloseSeq;

  // `str` is the tag of the opening volume the walker stepped into.
  void OpenDoor(std::string_view str);
  void CloseDoor();
  void SetOpen(bool b) { isCanOpen = b; }

  // The door an opening volume opens: among the children of the volume's
  // parent. Null when there is none.
  static Door* OfOpeningVolume(const engine::GameObject& volume);
  // The door a closing volume closes: on the volume's parent.
  static Door* OfClosingVolume(const engine::GameObject& volume);
  // What every walker does at a door's volumes: opens on entering "Door_in"
  // or "Door_out", closes on leaving "Door_close" (and "SingleDoor" with
  // withSingleDoor, as staff and customers do). True when `volume` was one.
  static bool WalkerEnter(const engine::GameObject& volume);
  static bool WalkerExit(const engine::GameObject& volume, bool withSingleDoor);

  void RemapRefs(const engine::RefRemap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OpenMyDoor();
  void OpenAutoDoor();
  void KillLeafTweens();
};

}  // namespace game

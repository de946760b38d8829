// The door: opening towards the side a walker is not on, closing behind it.
#include "game/stations/door.h"

#include "engine/scene/registry.h"
#include "engine/tween/tweens.h"
#include "game/core/port.h"
#include "game/core/tags.h"
#include "game/data/sound.h"
#include "game/stations/register_stations.h"
#include "game/stations/stack_links.h"

namespace game {

namespace {

// The yaw is the only angle that moves: 0 is the shut pose, and pitch and roll stay at the leaf's
// resting values. The two helpers differ in the sign of the roll, so a caller that wants the
// leaves to mirror each other must also pass yaws of opposite sign.
engine::Vec3 LeftLeaf(float yaw) { return {Door::kLeafPitch, yaw, -Door::kLeafRoll}; }
engine::Vec3 RightLeaf(float yaw) { return {Door::kLeafPitch, yaw, Door::kLeafRoll}; }

}  // namespace

// Each Ref member of the door has its line here, after the base class has remapped its own. A Ref
// added to the class needs one too.
void Door::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(leftObj);
  map.Apply(rigntObj);
  map.Apply(zoomTarget);
  map.Apply(fx_doorOpen);
}

// Puts flags and leaves back to shut together. This matters after a switch-off in mid-movement:
// the sequences are killed then, so the callbacks that would have cleared isOpenning or isClosing
// no longer run, and a flag left set would make OpenDoor or CloseDoor return early.
void Door::OnEnable() {
  isDoorOpen = false;
  isOpenning = false;
  isClosing = false;
  engine::GameObject* left = leftObj.Get();
  engine::GameObject* right = rigntObj.Get();
  if (Type == DoorType::Double) {
    if (left) left->transform().SetLocalEulerAngles(LeftLeaf(0));
    if (right) right->transform().SetLocalEulerAngles(RightLeaf(0));
  } else {
    // A door switched off half open comes back shut.
    if (left) left->transform().SetLocalPosition(left->transform().LocalPosition() * engine::Vec3(0, 1, 1));
    if (right) right->transform().SetLocalPosition(right->transform().LocalPosition() * engine::Vec3(0, 1, 1));
  }
  if (engine::GameObject* fx = fx_doorOpen.Get()) fx->SetActive(false);
}

void Door::OnDisable() {
  openSeq.Kill();
  isMainDoorCloseSeq.Kill();
  KillLeafTweens();
}

// Called before new leaf tweens are built, so that an older tween does not keep writing to the
// same transform.
void Door::KillLeafTweens() {
  if (engine::GameObject* left = leftObj.Get()) engine::tween::Kill(left->transform());
  if (engine::GameObject* right = rigntObj.Get()) engine::tween::Kill(right->transform());
}

// ------------------------------------------------------------------ opening

void Door::OpenDoor(std::string_view str) {
  // isDoorOpen turns true when an opening starts and false when a close starts, so a walker
  // arriving during a close gets past this check and turns the door round. The side is stored only
  // after the check: a second walker cannot change the direction of a swing under way.
  if (isOpenning || isDoorOpen) return;
  singDoorType = str == tags::kDoor_in ? 0 : 1;
  if (Type == DoorType::Double)
    OpenMyDoor();
  else
    OpenAutoDoor();
}

void Door::OpenMyDoor() {
  KillLeafTweens();
  // Coming through "Door_in" gives singDoorType 0 and goal +90, so the left leaf turns to yaw 90
  // and the right leaf to -90. From any other side both signs flip.
  const float goal = singDoorType == 1 ? -kSwingAngle : kSwingAngle;
  // An opening cuts a close short: the door is no longer closing.
  isMainDoorCloseSeq.Kill();
  isClosing = false;
  // Set at once, so that a second walker in the same frame finds it opening.
  isDoorOpen = true;
  isOpenning = true;
  engine::Ref<Door> self(this);
  engine::Sequence seq = engine::tween::NewSequence();
  if (engine::GameObject* left = leftObj.Get())
    seq.Insert(0, engine::tween::LocalRotate(left->transform(), LeftLeaf(goal), kSwingTime));
  if (engine::GameObject* right = rigntObj.Get())
    seq.Insert(0, engine::tween::LocalRotate(right->transform(), RightLeaf(-goal), kSwingTime));
  // Both leaf tweens start at 0, so the interval is appended behind them: 0.3 s of swing plus 0.2
  // s makes isOpenning last 0.5 s. The callback goes through a Ref because it runs later, when the
  // door may be gone.
  seq.AppendInterval(kOpenedAfter).AppendCallback([self] {
    if (Door* d = self.Get()) d->isOpenning = false;
  });
  seq.SetLink(gameObject(), engine::LinkBehaviour::KillOnDisable);
  openSeq = seq;
}

void Door::OpenAutoDoor() {
  KillLeafTweens();
  // Every type other than Double comes here; MainAuto slides each leaf 1.2 along local x, the
  // others 0.8. The left leaf moves to +goal and the right one to -goal, whichever side the walker
  // came from.
  const float goal = Type == DoorType::MainAuto ? kMainAutoSlide : kAutoSlide;
  isMainDoorCloseSeq.Kill();
  isClosing = false;
  isDoorOpen = true;
  isOpenning = true;
  if (Type == DoorType::Auto) Port<Sound>::Get().PlaySound("door_auto");
  engine::Ref<Door> self(this);
  engine::Sequence seq = engine::tween::NewSequence();
  if (engine::GameObject* left = leftObj.Get())
    seq.Insert(0, engine::tween::LocalMoveX(left->transform(), goal, kSlideTime));
  if (engine::GameObject* right = rigntObj.Get())
    seq.Insert(0, engine::tween::LocalMoveX(right->transform(), -goal, kSlideTime));
  seq.AppendInterval(kOpenedAfter).AppendCallback([self] {
    if (Door* d = self.Get()) d->isOpenning = false;
  });
  seq.SetLink(gameObject(), engine::LinkBehaviour::KillOnDisable);
  openSeq = seq;
}

// ------------------------------------------------------------------ closing

void Door::CloseDoor() {
  // A repeated exit during a close must not restart the movement.
  if (isClosing) return;
  const bool swing = Type == DoorType::Double;
  // A double door lets its swing finish first.
  if (swing && isOpenning) return;
  // A sliding door closes at once, cutting its opening short.
  openSeq.Kill();
  // Cleared by hand, because the killed opening sequence no longer reaches the callback that would
  // do it.
  isOpenning = false;
  KillLeafTweens();
  isDoorOpen = false;
  isClosing = true;
  engine::Ref<Door> self(this);
  engine::Sequence seq = engine::tween::NewSequence();
  engine::GameObject* left = leftObj.Get();
  engine::GameObject* right = rigntObj.Get();
  // OutBack carries the leaves slightly past the shut pose before they settle, which a sliding
  // door does without.
  if (swing) {
    if (left)
      seq.Insert(0,
                 engine::tween::LocalRotate(left->transform(), LeftLeaf(0), kShutTime).SetEase(engine::Ease::OutBack));
    if (right)
      seq.Insert(
          0, engine::tween::LocalRotate(right->transform(), RightLeaf(0), kShutTime).SetEase(engine::Ease::OutBack));
  } else {
    if (left) seq.Insert(0, engine::tween::LocalMoveX(left->transform(), 0, kSlideTime));
    if (right) seq.Insert(0, engine::tween::LocalMoveX(right->transform(), 0, kSlideTime));
  }
  // Appended after the inserted tweens, so it runs when they end: after 0.4 s for a double door,
  // 0.3 s for a sliding one. If an opening kills the sequence first, that opening clears isClosing
  // itself.
  seq.AppendCallback([self] {
    if (Door* d = self.Get()) d->isClosing = false;
  });
  seq.SetLink(gameObject(), engine::LinkBehaviour::KillOnDisable);
  isMainDoorCloseSeq = seq;
}

// ------------------------------------------------------------------ walkers

Door* Door::OfOpeningVolume(const engine::GameObject& volume) {
  const engine::Transform* parent = volume.transform().Parent();
  return parent ? parent->gameObject().GetComponentInChildren<Door>(true) : nullptr;
}

// Unlike an opening volume, which searches below its parent, a closing volume needs the Door on
// the parent object itself.
Door* Door::OfClosingVolume(const engine::GameObject& volume) {
  const engine::Transform* parent = volume.transform().Parent();
  return parent ? parent->gameObject().GetComponent<Door>() : nullptr;
}

// The result depends on the tag alone: a door volume with no door around it still returns true, so
// the caller can treat the contact as dealt with.
bool Door::WalkerEnter(const engine::GameObject& volume) {
  const std::string& tag = volume.Tag();
  if (tag != tags::kDoor_in && tag != tags::kDoor_out) return false;
  if (Door* d = OfOpeningVolume(volume)) d->OpenDoor(tag);
  return true;
}

bool Door::WalkerExit(const engine::GameObject& volume, bool withSingleDoor) {
  const std::string& tag = volume.Tag();
  if (tag != tags::kDoor_close && !(withSingleDoor && tag == tags::kSingleDoor)) return false;
  if (Door* d = OfClosingVolume(volume)) d->CloseDoor();
  return true;
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindDoor() {
  using engine::Registry;
  // The strings are the keys used in scene files, so they keep the members' spelling. Values
  // loaded for isDoorOpen, isOpenning and isClosing do not outlast OnEnable, which resets them;
  // the two sequences exist only at run time and are not bound.
  Registry::Component<Door>("Door")
      .Field("Type", &Door::Type)
      .Field("isDoorOpen", &Door::isDoorOpen)
      .Field("leftObj", &Door::leftObj)
      .Field("rigntObj", &Door::rigntObj)
      .Field("zoomTarget", &Door::zoomTarget)
      .Field("fx_doorOpen", &Door::fx_doorOpen)
      .Field("singDoorType", &Door::singDoorType)
      .Field("isOpenning", &Door::isOpenning)
      .Field("isCanOpen", &Door::isCanOpen)
      .Field("isClosing", &Door::isClosing);
}

}  // namespace game

// The animation layer of the walking figures and the sway of their piles.
#include "game/characters/moving_character.h"

#include "engine/core/transform.h"
#include "engine/scene/registry.h"
#include "game/characters/moving_character_fields.h"
#include "game/characters/register_characters.h"
#include "game/stations/my_object.h"
#include "game/stations/stack.h"

namespace game {

namespace {

// An animator on the body itself wins over one further down its children. A null body gives null,
// so TakeAnimator can pass on an unset model.
engine::Animator* AnimatorOf(engine::GameObject* body) {
  if (!body) return nullptr;
  if (auto* a = body->GetComponent<engine::Animator>()) return a;
  return body->GetComponentInChildren<engine::Animator>(true);
}

}  // namespace

// TakeAnimator runs before the two pose calls so that a cleared pose goes to the state machine of
// the present body, not to one held from before.
void MovingCharacter::Init() {
  myPool = GetComponent<PoolBehaviour>();
  TakeAnimator();
  isStopWork = false;
  IsPutOn = false;
  IsFastRun = false;
  PickUp(false);
  Move(false);
}

void MovingCharacter::InitInfo() {
  IsPutOn = false;
  isPickUp = false;
  IsCheer = false;
}

// With no model both references become null. The pose calls then change only the mirrors.
void MovingCharacter::TakeAnimator() {
  engine::GameObject* body = model.Get();
  animator = AnimatorOf(body);
  femaleData = body ? body->GetComponentInChildren<HairAnimation>(true) : nullptr;
}

// The mirror is written before the animator is looked up, so a figure without a body still answers
// correctly.
void MovingCharacter::SetPose(bool& mirror, const char* parameter, bool b) {
  if (mirror == b) return;
  mirror = b;
  if (engine::Animator* a = animator.Get()) a->SetBool(parameter, b);
}

// The comparison has to come before SetPose, which overwrites the mirror; afterwards a change
// could no longer be told, and the hair would not be informed.
void MovingCharacter::Move(bool b) {
  bool changed = IsMove != b;
  SetPose(IsMove, kRun, b);
  if (changed)
    if (HairAnimation* hair = femaleData.Get()) hair->Move(b);
}

void MovingCharacter::FastMove(bool b) {
  bool changed = IsFastRun != b;
  SetPose(IsFastRun, kFastRun, b);
  if (changed)
    if (HairAnimation* hair = femaleData.Get()) hair->Move(b);
}

void MovingCharacter::PickUp(bool b) { SetPose(isPickUp, kPickUp, b); }
void MovingCharacter::PickAni(bool b) { SetPose(isPick, kPick, b); }
void MovingCharacter::PutOnAni(bool b) { SetPose(IsPutOn, kPutOn, b); }
void MovingCharacter::CallAni(bool b) { SetPose(IsCalling, kCall, b); }
void MovingCharacter::DozeAni(bool b) { SetPose(IsDozing, kDoze, b); }
void MovingCharacter::AngryAni(bool b) { SetPose(IsAngry, kAngry, b); }
void MovingCharacter::CheerAni(bool b) { SetPose(IsCheer, kCheer, b); }
void MovingCharacter::DanceAni(bool b) { SetPose(isDance, kDance, b); }
void MovingCharacter::CartAni(bool b) { SetPose(isCart, kCart, b); }

void MovingCharacter::PackingAnimation() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(kPacking);
}

// A time of 1 gives an animator speed of 2, a time of 2 gives 1, and 0.5 gives 4. The speed stays
// on the animator after the gesture until something sets it again.
void MovingCharacter::SellingAnimation(float speed) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  a->SetTrigger(kSelling);
  // `speed` is the till's time per sale: a slower till, a slower gesture.
  if (speed > 0) a->speed = (1.0f / speed) * 2.0f;
}

void MovingCharacter::SetAnimationSpeed(float s) {
  if (engine::Animator* a = animator.Get()) a->speed = s;
}

float MovingCharacter::AnimationSpeed() const {
  engine::Animator* a = animator.Get();
  return a ? a->speed : 1.0f;
}

// No mirror is involved here, so each call is sent on, repeated or not.
void MovingCharacter::PlayAni(std::string_view name, bool b) {
  if (engine::Animator* a = animator.Get()) a->SetBool(name, b);
  if (HairAnimation* hair = femaleData.Get()) hair->PlayAni(name, b);
}

// The bottom item stays at zero, since its index is a factor. In a pile of five the top item has
// index 4 and height 0.8; with a curve value of 1 and a sway of 0.3 it moves to 4 × -0.1 × 0.3 =
// -0.12.
void MovingCharacter::UpdateStackGradient(Stack& stack) {
  const int n = stack.Count();
  if (n <= kSwayFrom) return;
  for (int i = 0; i < n; ++i) {
    MyObject* item = stack.stackList[static_cast<size_t>(i)].Get();
    // An item still flying in lands on its slot first.
    if (!item || !item->isMovedone) continue;
    const float height = static_cast<float>(i) / static_cast<float>(n);
    engine::Transform& t = item->transform();
    engine::Vec3 p = t.LocalPosition();
    p.z = static_cast<float>(i) * kSwayStep * stackGradientCurve.Evaluate(height) * stackGradient;
    t.SetLocalPosition(p);
  }
}

// Each call keeps nine tenths of the sway, so 0.3 becomes 0.27, then 0.243. A pile of three or
// fewer returns first and leaves the sway as it is.
void MovingCharacter::StackGradient(Stack& stack) {
  if (stack.Count() <= kSwayFrom) return;
  UpdateStackGradient(stack);
  stackGradient *= kSwayDecay;
}

// Without a stored pool entry the figure despawns through its own base class.
void MovingCharacter::ReleasePool() {
  if (PoolBehaviour* p = myPool.Get()) {
    p->Despawn();
  } else {
    Despawn();
  }
}

void MovingCharacter::RemapRefs(const engine::RefRemap& map) {
  Component::RemapRefs(map);
  map.Apply(model);
  map.Apply(myPool);
  map.Apply(animator);
  map.Apply(femaleData);
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindMovingCharacter() {
  using engine::Registry;
  auto character = Registry::Component<MovingCharacter>("MovingCharacter");
  MovingCharacterFields(character);
}

}  // namespace game

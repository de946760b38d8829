// The handle calls: each finds its slot in the current Runtime's manager and
// does nothing when the tween is gone.
#include "engine/tween/tween.h"

#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

using tween_internal::Slot;

namespace {

// Result of a lookup. Only the slot decides whether it counts as found, and a slot is set only
// through a non-null manager, so callers that tested it may use both pointers.
struct Found {
  TweenManager* manager = nullptr;
  Slot* slot = nullptr;
  explicit operator bool() const { return slot != nullptr; }
};

// Runs afresh on every call, because a handle holds no pointer. With no active manager the result
// is empty, the same as for a stale handle.
Found Lookup(const Tween& t) {
  Found f;
  f.manager = TweenManager::Active();
  if (f.manager) f.slot = f.manager->Resolve(t);
  return f;
}

// Timing settings of a tween inside a sequence are fixed once it is placed.
bool Placed(const Slot& s, const char* what) {
  // Returns true when the setter must leave the slot alone; `what` is the setter's name for the
  // warning.
  if (!s.parent) return false;
  log::Warn("tween", "{}: a tween inside a sequence keeps the timing it was placed with", what);
  return true;
}

}  // namespace

bool Tween::IsActive() const { return static_cast<bool>(Lookup(*this)); }

// False for a stale handle, a paused tween, and a completed one that is still alive even if its
// playing flag is set.
bool Tween::IsPlaying() const {
  Found f = Lookup(*this);
  return f && f.slot->playing && !f.slot->complete;
}

// A stale handle gives false, so a tween that finished and was recycled cannot be told from a
// killed one here. Use OnComplete to learn of the end.
bool Tween::IsComplete() const {
  Found f = Lookup(*this);
  return f && f.slot->complete;
}

float Tween::Duration(bool includeLoops) const {
  Found f = Lookup(*this);
  if (!f) return 0;
  if (!includeLoops) return f.slot->duration;
  // Has to come before the product, since endless loops are stored as −1 and would give a negative
  // length. Three loops of 0.5 s give 1.5.
  if (f.slot->loops < 0) return std::numeric_limits<float>::infinity();
  return f.slot->duration * static_cast<float>(f.slot->loops);
}

float Tween::Elapsed(bool includeLoops) const {
  Found f = Lookup(*this);
  if (!f) return 0;
  const Slot& s = *f.slot;
  // Once complete, the time comes from the duration and loop settings, not from loop and pos.
  if (s.complete) return includeLoops ? s.duration * static_cast<float>(s.loops) : s.duration;
  // With a duration of 2, one finished loop and pos 0.5, this gives 2.5, or 0.5 without loops.
  return includeLoops ? s.duration * static_cast<float>(s.loop) + s.pos : s.pos;
}

int Tween::CompletedLoops() const {
  Found f = Lookup(*this);
  return f ? f.slot->loop : 0;
}

// Has no Placed check, so it also works on a tween inside a sequence. All three values are
// replaced: a later call without shape parameters puts them back to NaN, which EvaluateEase reads
// as the default.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (Found f = Lookup(*this)) {
    f.slot->ease = ease;
    f.slot->overshoot = overshootOrAmplitude;
    f.slot->period = period;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  Found f = Lookup(*this);
  // The handle test must come first, as Placed reads the slot.
  if (f && !Placed(*f.slot, "SetDelay")) {
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    f.slot->delay = seconds;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  Found f = Lookup(*this);
  if (f && !Placed(*f.slot, "SetLoops")) {
    // Normalises the count: −5 becomes −1 (endless), 0 becomes 1, and 3 stays 3. Duration relies
    // on negative meaning endless.
    f.slot->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    f.slot->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (Found f = Lookup(*this)) f.slot->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Found f = Lookup(*this)) f.slot->relative = relative;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Found f = Lookup(*this)) f.slot->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetId(int id) {
  if (Found f = Lookup(*this)) f.slot->id = id;
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  // Keeps the id and not a pointer, so the slot never holds a dangling reference to the target.
  if (Found f = Lookup(*this)) f.slot->target = target.Id();
  return *this;
}

Tween& Tween::SetLink(const GameObject& object, LinkBehaviour behaviour) {
  if (Found f = Lookup(*this)) {
    // There is one link per tween; a second call replaces both the object and the behaviour.
    f.slot->link = object.Id();
    f.slot->linkBehaviour = behaviour;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Each event holds a single callback, so setting it again replaces the earlier one. This goes
  // for the other four setters too.
  if (Found f = Lookup(*this)) f.slot->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (Found f = Lookup(*this)) f.slot->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (Found f = Lookup(*this)) f.slot->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Found f = Lookup(*this)) f.slot->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  // On a stale handle the callback is dropped and never runs, so set it before the tween can end.
  if (Found f = Lookup(*this)) f.slot->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // The manager gets the handle, not the slot found here. There is no ResolveRoot check, since a
  // tween inside a sequence may be killed.
  if (Found f = Lookup(*this)) f.manager->KillTween(*this, complete);
}

void Tween::Complete() {
  if (Found f = Lookup(*this)) f.manager->CompleteTween(*this);
}

void Tween::Pause() {
  Found f = Lookup(*this);
  // ResolveRoot gets the call's name and must succeed before the flag changes. Only the flag is
  // touched; the position stays.
  if (f && f.manager->ResolveRoot(*this, "Pause")) f.slot->playing = false;
}

void Tween::Play() {
  Found f = Lookup(*this);
  // Does not clear the complete flag, so a finished tween that is kept alive still reports
  // IsPlaying as false; Restart is the way to run it again.
  if (f && f.manager->ResolveRoot(*this, "Play")) f.slot->playing = true;
}

void Tween::Restart() {
  if (Found f = Lookup(*this)) f.manager->RestartTween(*this);
}

void Tween::Goto(float position, bool play) {
  if (Found f = Lookup(*this)) f.manager->GotoTween(*this, position, play);
}

// ---------------------------------------------------------------- Sequence

Sequence& Sequence::Append(Tween tween) {
  // Only the sequence is looked up here; the added tween goes on as a handle. If the sequence is
  // stale, the tween is left untouched. The 0 is a filler time, as the mode decides the place and
  // only the insert calls pass a real one.
  if (Found f = Lookup(*this)) f.manager->AddToSequence(*this, tween, 0, TweenManager::kAppend);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (Found f = Lookup(*this)) f.manager->AddToSequence(*this, tween, 0, TweenManager::kJoin);
  return *this;
}

Sequence& Sequence::Insert(float at, Tween tween) {
  if (Found f = Lookup(*this)) f.manager->AddToSequence(*this, tween, at, TweenManager::kInsert);
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (Found f = Lookup(*this)) f.manager->AddToSequence(*this, tween, 0, TweenManager::kPrepend);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The flag picks the end of the timeline: false adds the gap at the end, true at the start.
  if (Found f = Lookup(*this)) f.manager->AddInterval(*this, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Found f = Lookup(*this)) f.manager->AddInterval(*this, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  // Callbacks use the same placement modes as tweens, though no call here offers kJoin for them.
  // With a stale sequence the callback is discarded.
  if (Found f = Lookup(*this)) f.manager->AddCallback(*this, std::move(callback), 0, TweenManager::kAppend);
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  if (Found f = Lookup(*this)) f.manager->AddCallback(*this, std::move(callback), 0, TweenManager::kPrepend);
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (Found f = Lookup(*this)) f.manager->AddCallback(*this, std::move(callback), at, TweenManager::kInsert);
  return *this;
}

}  // namespace engine

// Tween handles. A Tween names one running tween or sequence in the current
// Runtime's TweenManager by slot and generation; it is a small value that is
// copied freely. Once its tween has been killed or completed (and recycled),
// a handle is stale: every call on it is ignored and it reports inactive, so
// holding on to an old handle is always safe.
//
//   Tween t = tween::Scale(tr, 1.0f, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Done(); });
//   ...
//   t.Kill();  // stops where it is; OnComplete does not run, OnKill does
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class TweenManager;

enum class LoopType {
  Restart,      // every loop plays from the start value again
  Yoyo,         // loops play forwards and backwards in turn
  Incremental,  // every loop goes on from where the previous one ended
};

// What a linked GameObject does to a tween (SetLink).
enum class LinkBehaviour {
  KillOnDestroy,   // killed when the object is destroyed
  KillOnDisable,   // killed when the object is destroyed or inactive
  PauseOnDisable,  // held while the object is inactive, killed when it is destroyed
};

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds without the delay; infinite for endless loops.
  float Duration(bool includeLoops = true) const;
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault);
  Tween& SetDelay(float seconds);
  // loops: how many times it plays; -1 plays without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: advances by real (unscaled) time, so it runs while the time scale is 0.
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value becomes start + value, with the start read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // False keeps a completed tween alive (and restartable) until it is killed.
  Tween& SetAutoKill(bool autoKill);
  Tween& SetId(int id);
  // tween::Kill(target) finds it; the tween dies quietly when the target is destroyed.
  Tween& SetTarget(const Object& target);
  Tween& SetLink(const GameObject& object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);

  Tween& OnStart(std::function<void()> callback);         // once, when it first starts (after its delay)
  Tween& OnUpdate(std::function<void()> callback);        // after every step that moved it
  Tween& OnStepComplete(std::function<void()> callback);  // at the end of every loop
  Tween& OnComplete(std::function<void()> callback);      // at the end of the last loop
  Tween& OnKill(std::function<void()> callback);          // when it goes away, whatever the reason

  // Without `complete` it stops where it is and OnComplete does not run;
  // with it, it first jumps to its end as Complete does.
  void Kill(bool complete = false);
  // Jumps to the end (for endless loops: the end of the current loop),
  // running OnStepComplete, OnComplete and a sequence's callbacks on the way.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values and the delay, and playing.
  void Restart();
  // Jumps to `position` seconds (loops included, delay excluded) without
  // running callbacks; it plays on from there only with `play`.
  void Goto(float position, bool play = false);

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: an empty handle
};

// A timeline of tweens, intervals and callbacks. Tweens put into a sequence
// belong to it: the sequence drives them and they cannot be paused, completed
// or restarted on their own (killing one only removes it from the timeline).
// Only tweens that have not started yet can be put in. The timeline runs at
// an even pace unless SetEase gives it an ease. Callbacks run when the
// timeline crosses them, in time order, also when one frame spans several,
// and again each loop (a Yoyo loop crosses them on the way back too).
// Restart loops put every tween back to its start values before the next
// loop, so relative tweens never drift.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start of the tween appended, joined or inserted last.
  Sequence& Join(Tween tween);
  // At `at` seconds from the start of the timeline.
  Sequence& Insert(float at, Tween tween);
  // At the start, pushing everything else back by its length.
  Sequence& Prepend(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

  // The settings of Tween, returning the sequence for chaining.
  Sequence& SetEase(Ease ease, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault) {
    Tween::SetEase(ease, overshootOrAmplitude, period);
    return *this;
  }
  Sequence& SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
  }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    Tween::SetLoops(loops, type);
    return *this;
  }
  Sequence& SetUpdate(bool ignoreTimeScale) {
    Tween::SetUpdate(ignoreTimeScale);
    return *this;
  }
  Sequence& SetAutoKill(bool autoKill) {
    Tween::SetAutoKill(autoKill);
    return *this;
  }
  Sequence& SetId(int id) {
    Tween::SetId(id);
    return *this;
  }
  Sequence& SetTarget(const Object& target) {
    Tween::SetTarget(target);
    return *this;
  }
  Sequence& SetLink(const GameObject& object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    Tween::SetLink(object, behaviour);
    return *this;
  }
  Sequence& OnStart(std::function<void()> callback) {
    Tween::OnStart(std::move(callback));
    return *this;
  }
  Sequence& OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
  }
  Sequence& OnStepComplete(std::function<void()> callback) {
    Tween::OnStepComplete(std::move(callback));
    return *this;
  }
  Sequence& OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
  }
  Sequence& OnKill(std::function<void()> callback) {
    Tween::OnKill(std::move(callback));
    return *this;
  }

 private:
  friend class TweenManager;
  Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine

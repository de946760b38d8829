// The tween engine of one Runtime: a Service that owns the pools of tweens
// and sequences, and the System that advances them once a frame, after the
// routines and before LateUpdate. Scaled tweens advance by the scaled frame
// time (and stand still while the time scale is 0), unscaled ones by the real
// frame time.
//
// Pools are preallocated (200 tweeners and 50 sequences until SetCapacity
// asks for more), so that starting a tween allocates nothing in the common
// case; a full pool doubles, with one log line each time.
// Tweens may be created, killed and completed from inside tween callbacks:
// a killed slot is recycled only once no callback is running.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_slot.h"

namespace engine {

class TweenManager final : public Service, public System {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current Runtime's manager, made on first use.
  static TweenManager& Get() { return Runtime::Current().Get<TweenManager>(); }
  // The current Runtime's manager if it has one.
  static TweenManager* Active();

  // Grows the pools to at least this many tweeners and sequences.
  void SetCapacity(int tweeners, int sequences);
  int TweenerCapacity() const { return tweenerCapacity_; }
  int SequenceCapacity() const { return sequenceCapacity_; }
  // Live tweens and sequences, nested ones included.
  int TotalActive() const { return active_; }

  int KillAll(bool complete);
  int Kill(ObjectId target, bool complete);
  int KillById(int id, bool complete);

  // First of the systems' Update phase, so that animation, navigation and
  // rendering see this frame's tweened transforms.
  int Order() const override { return -100; }
  void Update(float dt, float unscaledDt) override;

  // --- used by the handles and the tween factories ---
  using Slot = tween_internal::Slot;
  Slot* Resolve(const Tween& t);
  Tween NewTweener(tween_internal::Prop prop, float duration, ObjectId subject, Slot*& out);
  Sequence NewSequence();
  void KillTween(const Tween& t, bool complete);
  void CompleteTween(const Tween& t);
  void RestartTween(const Tween& t);
  void GotoTween(const Tween& t, float position, bool play);
  // For the controls that only a root tween takes; logs and returns null otherwise.
  Slot* ResolveRoot(const Tween& t, const char* operation);
  void AddToSequence(const Sequence& s, Tween child, float at, int placement);
  void AddCallback(const Sequence& s, std::function<void()> callback, float at, int placement);
  void AddInterval(const Sequence& s, float seconds, bool prepend);

  // Placement of a child in AddToSequence / AddCallback.
  enum Placement { kAppend, kJoin, kInsert, kPrepend };

 private:
  using Handle = tween_internal::Handle;
  struct Dispatch;

  Slot* Resolve(Handle h);
  Handle HandleOf(const Slot& s) const { return {IndexOf(s), s.generation}; }
  uint32_t IndexOf(const Slot& s) const;
  Slot& Spawn(bool sequence, Handle& out);
  void Grow(bool sequence, int add, bool logIt);
  void Recycle(uint32_t index);
  void FlushRecycle();

  // All of these return false when the slot they work on was killed on the way.
  bool Fire(Slot& s, std::function<void()>& callback);
  bool CheckLifetime(Slot& s);
  void KillSlot(Slot& s, bool callbacks = true);
  void CompleteSlot(Slot& s);
  bool Advance(Slot& s, float dt);
  bool Begin(Slot& s, bool silent);
  bool MoveForward(Slot& s, int newLoop, float newPos, bool silent);
  bool MoveBackward(Slot& s, int newLoop, float newPos, bool silent);
  bool Render(Slot& s, int loopIndex, float pos, bool silent);
  void BeginLoop(Slot& s);
  void Rewind(Slot& s);
  bool SeqMove(Slot& s, float to, bool silent);
  bool SeqSegment(Slot& s, float from, float to, bool forward, bool inclusive, bool silent);
  bool ChildGoto(Slot& c, float local, bool atEnd, bool silent);
  float Span(const Slot& c) const;
  bool PrepareChild(Slot& seq, const Tween& child, Slot*& out, const char* operation);
  void InsertItem(Slot& seq, tween_internal::SeqItem item, bool front);
  void ShiftItems(Slot& seq, float by);

  Runtime* runtime_ = nullptr;
  std::deque<Slot> slots_;  // a deque, so that growing never moves a slot
  std::vector<uint32_t> freeTweeners_;
  std::vector<uint32_t> freeSequences_;
  std::vector<Handle> roots_;      // creation order
  std::vector<uint32_t> pending_;  // killed while callbacks ran; recycled after
  int tweenerCapacity_ = 0;
  int sequenceCapacity_ = 0;
  int active_ = 0;
  int depth_ = 0;
  bool tearingDown_ = false;
};

}  // namespace engine

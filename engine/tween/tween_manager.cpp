// The tween engine's clock and bookkeeping: the pools, the advance of every
// frame, loops, the timelines of sequences, completing and killing.
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"

namespace engine {

using namespace tween_internal;

namespace {

// Moves tweens along their loops and calls their callbacks. Spawn takes a slot from a pool and
// lists it as a root; Update hands each playing root a time step, which Advance turns into a loop
// and position for MoveForward, and Render then writes a value or moves a sequence's timeline.
// SeqMove and SeqSegment drive children through ChildGoto, which leads back to the same
// MoveForward and MoveBackward. User code can run at nearly every step, so slots are recycled only
// when the outermost Dispatch ends, and a changed epoch tells an interrupted move to stop.
constexpr int kDefaultTweeners = 200;
constexpr int kDefaultSequences = 50;
// Up to eight items fit in a sequence before its list allocates; a list that grew larger keeps its
// capacity through Recycle.
constexpr size_t kItemsPerSequence = 8;
// A frame that spans more loops than this skips the oldest ones.
constexpr int kMaxLoopsPerStep = 64;
constexpr const char* kLog = "tween";

// Generations are unique across every manager of the process, so a handle
// kept from an earlier Runtime never names a tween of a later one.
uint32_t g_generation = 0;
// Zero is skipped on wrap-around because Resolve takes generation 0 for an empty handle: after
// 4294967295 comes 1.
uint32_t NextGeneration() {
  if (++g_generation == 0) ++g_generation;
  return g_generation;
}

// The pair is set and cleared together. Active compares only the Runtime, so a stale entry would
// hand out a destroyed manager.
TweenManager* g_cached = nullptr;
Runtime* g_cachedRuntime = nullptr;

// A position strictly inside a loop of `duration` seconds.
float InsideLoop(double pos, float duration) {
  // The narrowing cast can round up to the duration itself: with a duration of 1, 0.99999999999
  // becomes 1.0f and is brought back to the largest float below 1. A position equal to the
  // duration would belong to the next loop.
  float p = static_cast<float>(pos);
  float last = std::nextafter(duration, 0.0f);
  return p < 0 ? 0 : (p > last ? last : p);
}

float Sanitized(float v, const char* what) {
  // NaN needs its own test, since every comparison with it is false and it would pass `v < 0`.
  if (std::isnan(v) || v < 0) {
    log::Warn(kLog, "Tween {} {} is not valid; 0 is used", what, v);
    return 0;
  }
  return v;
}

}  // namespace

// Counts the calls in progress; slots killed meanwhile are recycled when the
// outermost one ends, so no callback ever runs on a recycled slot.
struct TweenManager::Dispatch {
  explicit Dispatch(TweenManager& m) : m(m) { ++m.depth_; }
  ~Dispatch() {
    if (--m.depth_ == 0) m.FlushRecycle();
  }
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;
  TweenManager& m;
};

TweenManager::TweenManager() : runtime_(&Runtime::Current()) {
  Grow(false, kDefaultTweeners, false);
  Grow(true, kDefaultSequences, false);
  runtime_->AddSystem(this);
  g_cached = this;
  g_cachedRuntime = runtime_;
}

TweenManager::~TweenManager() {
  // The world is going away: nothing is called back, the slots simply go.
  tearingDown_ = true;
  runtime_->RemoveSystem(this);
  // Another Runtime's manager may hold the cache by now; only this manager's own entry is dropped.
  if (g_cached == this) {
    g_cached = nullptr;
    g_cachedRuntime = nullptr;
  }
}

TweenManager* TweenManager::Active() {
  if (!Runtime::HasCurrent()) return nullptr;
  Runtime* rt = &Runtime::Current();
  if (rt == g_cachedRuntime) return g_cached;
  TweenManager* m = rt->Find<TweenManager>();
  // A miss is not cached, because the manager may still be made later for the same Runtime.
  if (m) {
    g_cached = m;
    g_cachedRuntime = rt;
  }
  return m;
}

// ---------------------------------------------------------------- pools

void TweenManager::Grow(bool sequence, int add, bool logIt) {
  if (add <= 0) return;
  auto& free = sequence ? freeSequences_ : freeTweeners_;
  int& capacity = sequence ? sequenceCapacity_ : tweenerCapacity_;
  // Both pools share slots_, so their index ranges alternate as they grow; sequencePool records
  // which free list a slot goes back to.
  auto first = static_cast<uint32_t>(slots_.size());
  for (int i = 0; i < add; ++i) {
    Slot& s = slots_.emplace_back();
    s.index = first + static_cast<uint32_t>(i);
    s.sequencePool = sequence;
    if (sequence) s.items.reserve(kItemsPerSequence);
  }
  capacity += add;
  // Room for the whole pool, so that returning a slot in Recycle never has to allocate.
  free.reserve(static_cast<size_t>(capacity));
  // Lowest first.
  for (int i = add - 1; i >= 0; --i) free.push_back(first + static_cast<uint32_t>(i));
  auto total = static_cast<size_t>(tweenerCapacity_ + sequenceCapacity_);
  roots_.reserve(total);
  pending_.reserve(total);
  if (logIt) log::Warn(kLog, "Tween pool of {} is full; grown to {}", sequence ? "sequences" : "tweeners", capacity);
}

void TweenManager::SetCapacity(int tweeners, int sequences) {
  if (tweeners > tweenerCapacity_) Grow(false, tweeners - tweenerCapacity_, false);
  if (sequences > sequenceCapacity_) Grow(true, sequences - sequenceCapacity_, false);
}

TweenManager::Slot& TweenManager::Spawn(bool sequence, Handle& out) {
  auto& free = sequence ? freeSequences_ : freeTweeners_;
  // Adding the present capacity doubles the pool, 200 to 400 for instance, and by at least 16
  // slots when it is small.
  if (free.empty()) Grow(sequence, std::max(sequence ? sequenceCapacity_ : tweenerCapacity_, 16), true);
  uint32_t index = free.back();
  free.pop_back();
  Slot& s = slots_[index];
  s.generation = NextGeneration();
  s.isSequence = sequence;
  ++active_;
  out = {index, s.generation};
  // Every new tween starts as a root. One that is put into a sequence later stays listed until
  // Update compacts the list, so users of roots_ must also test parent.
  roots_.push_back(out);
  return s;
}

void TweenManager::Recycle(uint32_t index) {
  Slot& s = slots_[index];
  // The list is taken out before the slot is reset, since assigning a fresh Slot would throw its
  // storage away. Index and pool are put back for the same reason.
  std::vector<SeqItem> items = std::move(s.items);
  items.clear();
  bool pool = s.sequencePool;
  s = Slot{};
  s.index = index;
  s.sequencePool = pool;
  s.items = std::move(items);  // keeps its capacity
  (pool ? freeSequences_ : freeTweeners_).push_back(index);
}

void TweenManager::FlushRecycle() {
  for (size_t i = 0; i < pending_.size(); ++i) Recycle(pending_[i]);
  pending_.clear();
}

TweenManager::Slot* TweenManager::Resolve(Handle h) {
  if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
  Slot& s = slots_[h.index];
  // A killed slot stops resolving at once, although its memory stays untouched until the flush.
  // Code further up the call stack can therefore still read `killed` through its reference.
  return s.generation == h.generation && !s.killed ? &s : nullptr;
}

TweenManager::Slot* TweenManager::Resolve(const Tween& t) { return Resolve(Handle{t.index_, t.generation_}); }

uint32_t TweenManager::IndexOf(const Slot& s) const { return s.index; }

TweenManager::Slot* TweenManager::ResolveRoot(const Tween& t, const char* operation) {
  Slot* s = Resolve(t);
  if (s && s->parent) {
    log::Warn(kLog, "{}: a tween inside a sequence is run by its sequence", operation);
    return nullptr;
  }
  return s;
}

Tween TweenManager::NewTweener(Prop prop, float duration, ObjectId subject, Slot*& out) {
  Handle h;
  Slot& s = Spawn(false, h);
  s.prop = prop;
  s.duration = Sanitized(duration, "duration");
  s.subject = subject;
  // The subject is the object the tween writes to; the target is what Kill matches. They start out
  // equal but may differ later, so CheckLifetime looks at both.
  s.target = subject;
  out = &s;
  return Tween(h.index, h.generation);
}

Sequence TweenManager::NewSequence() {
  Handle h;
  Spawn(true, h);
  return Sequence(h.index, h.generation);
}

// ---------------------------------------------------------------- the frame

void TweenManager::Update(float dt, float unscaledDt) {
  {
    Dispatch d(*this);
    // Tweens made by callbacks during this pass start next frame.
    size_t n = roots_.size();
    // Indexed rather than iterated, because a callback that makes a tween appends to roots_ and
    // may reallocate it.
    for (size_t i = 0; i < n; ++i) {
      Slot* s = Resolve(roots_[i]);
      if (!s || s->parent) continue;
      // A silent Goto can complete a tween without killing it, so it is collected here on the next
      // frame. Without autoKill it stays listed and can be restarted.
      if (s->complete) {
        if (s->autoKill) KillSlot(*s);
        continue;
      }
      // The lifetime comes first, so that a paused tween is also killed once its object is gone.
      if (!CheckLifetime(*s) || !s->playing) continue;
      float step = s->ignoreTimeScale ? unscaledDt : dt;
      if (step > 0) Advance(*s, step);
    }
  }
  // Compacts in place and keeps creation order, dropping killed tweens and those a sequence has
  // taken over. This waits until the pass is over, since it would shift the indices the loop above
  // uses.
  size_t w = 0;
  for (size_t r = 0; r < roots_.size(); ++r) {
    Slot* s = Resolve(roots_[r]);
    if (s && !s->parent) roots_[w++] = roots_[r];
  }
  roots_.resize(w);
}

bool TweenManager::Fire(Slot& s, std::function<void()>& callback) {
  if (!callback) return !s.killed;
  // Complete, Restart and Goto raise the epoch. If the callback did one of these to its own tween,
  // the result is false and the caller drops its now outdated move, even though the tween is
  // alive.
  uint32_t epoch = s.epoch;
  // Moved out while it runs, so that it may replace itself or kill its tween.
  std::function<void()> call = std::move(callback);
  callback = nullptr;
  call();
  // Put back only if the callback did not install a successor, and not on a killed slot.
  if (!callback && !s.killed) callback = std::move(call);
  return !s.killed && s.epoch == epoch;
}

// False does not always mean killed: PauseOnDisable also gives false, with the slot alive and
// merely held where it is.
bool TweenManager::CheckLifetime(Slot& s) {
  // A transform tween's target is usually its subject: look it up once.
  bool gone = (s.target && !Object::Find(s.target)) || (s.subject != s.target && s.subject && !Object::Find(s.subject));
  if (!gone && s.link) {
    auto* go = static_cast<GameObject*>(Object::Find(s.link));
    if (!go) {
      gone = true;
    } else if (!go->ActiveInHierarchy()) {
      if (s.linkBehaviour == LinkBehaviour::KillOnDisable) gone = true;
      if (s.linkBehaviour == LinkBehaviour::PauseOnDisable) return false;
    }
  }
  if (gone) KillSlot(s);
  return !gone;
}

bool TweenManager::Advance(Slot& s, float dt) {
  // Time left over from the delay goes into the first loop: with a delay of 0.5, 0.45 elapsed and
  // a step of 0.1, the tween starts 0.05 seconds in.
  if (s.delayElapsed < s.delay) {
    s.delayElapsed += dt;
    if (s.delayElapsed < s.delay) return true;
    dt = s.delayElapsed - s.delay;
    s.delayElapsed = s.delay;
  }
  int newLoop = s.loop;
  float newPos = 0;
  bool endless = s.loops < 0;
  if (s.duration <= 0) {
    // Without a duration there is no time to divide by: a finite tween finishes at once, an
    // endless one runs one loop per step.
    newLoop = endless ? s.loop + 1 : s.loops;
  } else {
    double p = static_cast<double>(s.pos) + dt;
    double k = std::floor(p / s.duration);
    // With a duration of 1 and 3 loops, at loop 1 and position 0.5, a step of 0.7 gives p = 1.2
    // and k = 1, so loop 2 at 0.2. A step of 1.7 gives k = 2, which uses up the two loops left and
    // completes.
    if (!endless && k >= s.loops - s.loop) {
      newLoop = s.loops;
    } else {
      // Bounds k before the conversion to int, which is undefined for values out of range.
      k = std::min(k, 1e6);
      newLoop = s.loop + static_cast<int>(k);
      newPos = InsideLoop(p - k * s.duration, s.duration);
    }
  }
  if (!MoveForward(s, newLoop, newPos, false)) return false;
  if (s.complete && s.autoKill) KillSlot(s);
  return !s.killed;
}

// ---------------------------------------------------------------- moving

bool TweenManager::Begin(Slot& s, bool silent) {
  // Set before any user code, so that an onStart that moves this tween does not begin it again.
  // Start values are read here and not at creation, so they include what happened during the delay
  // or earlier in a sequence.
  s.started = true;
  if (!s.isSequence) CaptureStart(s);
  return silent ? !s.killed : Fire(s, s.onStart);
}

bool TweenManager::MoveForward(Slot& s, int newLoop, float newPos, bool silent) {
  if (s.complete) return true;
  if (!s.started && !Begin(s, silent)) return false;
  bool completing = s.loops >= 0 && newLoop >= s.loops;
  if (completing) newLoop = s.loops;
  // From loop 0 to loop 100, for example, the counter jumps to 36 and the last 64 loops are run.
  if (newLoop - s.loop > kMaxLoopsPerStep) s.loop = newLoop - kMaxLoopsPerStep;
  while (s.loop < newLoop) {
    bool last = completing && s.loop + 1 == newLoop;
    // Each loop passed is rendered at its very end, so end values are written and a sequence's
    // remaining events run even when a frame steps over them.
    if (!Render(s, s.loop, s.duration, silent)) return false;
    if (last && !silent && !Fire(s, s.onUpdate)) return false;
    // The counter moves on before onStepComplete, so that a callback that moves the tween starts
    // from the new loop.
    ++s.loop;
    s.pos = 0;
    if (!silent && !Fire(s, s.onStepComplete)) return false;
    if (!last) BeginLoop(s);
  }
  if (completing) {
    s.complete = true;
    if (silent) return !s.killed;
    // A delayed call keeps its function in `access`; it runs once on completion, ahead of
    // onComplete, and not at all in a silent move.
    if (auto* call = std::get_if<std::function<void()>>(&s.access); call && s.prop == Prop::Call) {
      if (!Fire(s, *call)) return false;
    }
    return Fire(s, s.onComplete);
  }
  s.pos = newPos;
  if (!Render(s, s.loop, newPos, silent)) return false;
  return silent ? !s.killed : Fire(s, s.onUpdate);
}

bool TweenManager::MoveBackward(Slot& s, int newLoop, float newPos, bool silent) {
  // A tween that never started has written nothing, so there is nothing to take back.
  if (!s.started) return true;
  s.complete = false;
  s.loop = newLoop;
  s.pos = newPos;
  if (!Render(s, newLoop, newPos, silent)) return false;
  return silent ? !s.killed : Fire(s, s.onUpdate);
}

bool TweenManager::Render(Slot& s, int loopIndex, float pos, bool silent) {
  // Odd loops of a Yoyo run in reverse: with a duration of 2, position 0.5 of loop 1 gives t =
  // 0.75. The ease is applied after mirroring, so the way back passes through the same values.
  bool mirrored = s.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
  if (s.isSequence) {
    float tl = mirrored ? s.duration - pos : pos;
    // A timeline runs at an even pace unless it was given an ease of its own.
    if (s.ease != Ease::Unset && s.ease != Ease::Linear && s.duration > 0)
      tl = std::clamp(s.duration * EvaluateEase(s.ease, tl / s.duration, s.overshoot, s.period), 0.0f, s.duration);
    return SeqMove(s, tl, silent);
  }
  float t = s.duration > 0 ? pos / s.duration : 1.0f;
  if (mirrored) t = 1 - t;
  // Incremental loops add the whole change once per finished loop: a tween from 0 to 10 at loop 2
  // with an eased 0.5 writes 25.
  Apply(s, EvaluateEase(s.ease, t, s.overshoot, s.period), s.loopType == LoopType::Incremental ? loopIndex : 0);
  return !s.killed;
}

void TweenManager::BeginLoop(Slot& s) {
  if (s.loopType == LoopType::Yoyo) {
    // The timeline turns round at its end; what is there has just run.
    s.timelineInclusive = false;
    return;
  }
  if (s.isSequence) {
    // Children go back last first, as in Rewind, so that where several drive one property the
    // earliest one's start value remains. The timeline is inclusive again so that events at time 0
    // run in the new loop.
    for (size_t k = s.items.size(); k-- > 0;)
      if (Slot* c = Resolve(s.items[k].child)) Rewind(*c);
    s.timeline = 0;
    s.timelineInclusive = true;
  } else if (s.prop == Prop::BlendRotation) {
    s.qApplied = QuatIdentity();  // keep the turn so far and add the next one
  }
}

void TweenManager::Rewind(Slot& s) {
  if (s.isSequence) {
    // Last first, so that the earliest tween of a property sets it last.
    for (size_t k = s.items.size(); k-- > 0;)
      if (Slot* c = Resolve(s.items[k].child)) Rewind(*c);
    s.timeline = 0;
    s.timelineInclusive = true;
  } else if (s.started) {
    Apply(s, EvaluateEase(s.ease, 0, s.overshoot, s.period), 0);
  }
  s.loop = 0;
  s.pos = 0;
  s.complete = false;
  // No real local time is negative, so the next SeqSegment cannot mistake this child for one
  // already in place. `started` is left set: the start values are kept and onStart does not run
  // again.
  s.seqLocal = -1;
}

// ---------------------------------------------------------------- sequences

// The timeline moves from event to event (starts and ends of its tweens and
// its callbacks), so that everything happens in time order even when one
// frame spans several of them.
bool TweenManager::SeqMove(Slot& s, float to, bool silent) {
  float pos = s.timeline;
  bool inclusive = s.timelineInclusive;
  if (to == pos && !inclusive) return true;
  bool forward = to >= pos;
  for (;;) {
    // Finds the nearest start or end beyond pos. Going from 0.2 to 1.0 past a tween at 0.5 with a
    // span of 0.3 takes the segments 0.2–0.5, 0.5–0.8 and 0.8–1.0. The list is scanned anew each
    // time because callbacks may have changed it.
    float seg = to;
    for (const SeqItem& it : s.items) {
      float a = it.at, b = it.at + it.span;
      if (forward) {
        if (a > pos && a < seg) seg = a;
        if (b > pos && b < seg) seg = b;
      } else {
        if (a < pos && a > seg) seg = a;
        if (b < pos && b > seg) seg = b;
      }
    }
    if (!SeqSegment(s, pos, seg, forward, inclusive, silent)) return false;
    if (seg == to) return true;
    pos = seg;
    inclusive = false;
  }
}

bool TweenManager::SeqSegment(Slot& s, float from, float to, bool forward, bool inclusive, bool silent) {
  uint32_t epoch = s.epoch;
  // Set first: a callback that moves this sequence again starts from here.
  s.timeline = to;
  s.timelineInclusive = false;
  for (size_t k = 0; k < s.items.size(); ++k) {
    // Backward moves visit the items in reverse, so simultaneous events are undone in the opposite
    // order.
    size_t i = forward ? k : s.items.size() - 1 - k;
    uint32_t version = s.itemsVersion;
    uint32_t uid = s.items[i].uid;
    // After user code ran, find the item again: the timeline may have changed.
    auto relocate = [&]() -> SeqItem* {
      if (s.itemsVersion != version) {
        for (size_t j = 0; j < s.items.size(); ++j) {
          if (s.items[j].uid == uid) {
            i = j;
            k = forward ? j : s.items.size() - 1 - j;
            return &s.items[j];
          }
        }
        return nullptr;
      }
      return &s.items[i];
    };
    SeqItem& it = s.items[i];
    if (it.child.generation == 0) {
      // An event exactly at `from` ran when the previous segment ended there, so it counts again
      // only if the timeline is inclusive. A callback at 0.5 runs in 0.2–0.5 and not in 0.5–0.8.
      bool due = forward ? ((it.at > from || (inclusive && it.at == from)) && it.at <= to)
                         : ((it.at < from || (inclusive && it.at == from)) && it.at >= to);
      if (!due || silent || !it.callback) continue;
      std::function<void()> call = std::move(it.callback);
      it.callback = nullptr;
      call();
      // The reference `it` may dangle once the call has returned, because an insertion can
      // reallocate the list. The item is found by uid, which also corrects i and k so that the
      // loop goes on from its new place.
      if (SeqItem* again = relocate(); again && !again->callback) again->callback = std::move(call);
      if (s.killed || s.epoch != epoch) return false;
      continue;
    }
    Slot* c = Resolve(it.child);
    // Going forward, children that begin later are left alone; going backward, those that never
    // started are.
    if (!c || (forward ? it.at > to : !c->started)) continue;
    bool atEnd = to >= it.at + it.span;
    // At the end the stored span is used instead of `to - it.at`, so rounding cannot leave a child
    // short of its end, and the comparison below skips children already finished.
    float local = atEnd ? it.span : (to <= it.at ? 0.0f : to - it.at);
    if (c->seqLocal == local) continue;
    if (CheckLifetime(*c)) ChildGoto(*c, local, atEnd, silent);
    relocate();
    if (s.killed || s.epoch != epoch) return false;
  }
  return true;
}

// Completing a child never kills it here, whatever its autoKill: the sequence needs it for later
// loops and rewinds, and KillSlot takes it down with its parent.
bool TweenManager::ChildGoto(Slot& c, float local, bool atEnd, bool silent) {
  c.seqLocal = local;
  int loops = c.loops < 0 ? 1 : c.loops;
  double e = static_cast<double>(local) - c.delay;
  if (!atEnd && e < 0) {
    // Back inside its delay.
    if (c.started && (c.loop > 0 || c.pos > 0 || c.complete)) return MoveBackward(c, 0, 0, silent);
    return true;
  }
  int newLoop = loops;
  float newPos = 0;
  // With a delay of 0.5, a duration of 1 and 2 loops, a local time of 1.75 leaves e = 1.25, which
  // is loop 1 at 0.25. Otherwise newLoop stays at the loop count, which means complete.
  if (!atEnd && c.duration > 0 && e < static_cast<double>(c.duration) * loops) {
    double k = std::floor(e / c.duration);
    newLoop = static_cast<int>(k);
    newPos = InsideLoop(e - k * c.duration, c.duration);
  }
  if (c.complete && newLoop >= loops) return true;
  bool ahead = !c.started || (!c.complete && (newLoop > c.loop || (newLoop == c.loop && newPos >= c.pos)));
  if (ahead) return MoveForward(c, newLoop, newPos, silent);
  return MoveBackward(c, newLoop, newPos, silent);
}

float TweenManager::Span(const Slot& c) const {
  // A delay of 0.5 and two loops of 1 second take 2.5 seconds. AddToSequence stores this once, so
  // the item does not follow later changes to the child.
  return c.delay + c.duration * static_cast<float>(c.loops < 0 ? 1 : c.loops);
}

bool TweenManager::PrepareChild(Slot& seq, const Tween& child, Slot*& out, const char* operation) {
  // Nested sequences must be filled before they are added: the outer one has already stored their
  // span. This also rules out cycles.
  if (seq.parent) {
    log::Warn(kLog, "{}: a sequence inside another sequence cannot be changed", operation);
    return false;
  }
  Slot* c = Resolve(child);
  const char* problem = nullptr;
  if (!c)
    problem = "the tween is not active";
  else if (c == &seq)
    problem = "a sequence cannot hold itself";
  else if (c->parent)
    problem = "the tween is already in a sequence";
  else if (c->started || c->delayElapsed > 0)
    problem = "the tween has already started";
  if (problem) {
    log::Warn(kLog, "{}: {}", operation, problem);
    return false;
  }
  if (c->loops < 0) {
    log::Warn(kLog, "{}: an endless tween plays once inside a sequence", operation);
    c->loops = 1;
  }
  out = c;
  return true;
}

void TweenManager::InsertItem(Slot& seq, SeqItem item, bool front) {
  // upper_bound places an item after those with the same time, so simultaneous events run in the
  // order they were added; a prepended one goes ahead of all. The search relies on the list being
  // sorted by time.
  auto where = front ? seq.items.begin()
                     : std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                        [](float at, const SeqItem& other) { return at < other.at; });
  seq.items.insert(where, std::move(item));
  ++seq.itemsVersion;
}

void TweenManager::ShiftItems(Slot& seq, float by) {
  for (SeqItem& it : seq.items) it.at += by;
  ++seq.itemsVersion;
}

void TweenManager::AddToSequence(const Sequence& sequence, Tween child, float at, int placement) {
  // Indexed by Placement, so the order must match the enum.
  static const char* const kNames[] = {"Append", "Join", "Insert", "Prepend"};
  Slot* s = Resolve(sequence);
  if (!s || !s->isSequence) return;
  Slot* c = nullptr;
  if (!PrepareChild(*s, child, c, kNames[placement])) return;
  SeqItem item;
  item.span = Span(*c);
  item.child = HandleOf(*c);
  item.uid = ++s->nextUid;
  // Stored as index + 1, because 0 means no parent and slot 0 is a valid index.
  c->parent = s->index + 1;
  c->playing = true;
  bool front = false;
  switch (placement) {
    case kAppend:
      item.at = s->duration;
      break;
    case kJoin:
      item.at = s->lastInsert;
      break;
    case kInsert:
      item.at = Sanitized(at, "insert time");
      break;
    default:
      ShiftItems(*s, item.span);
      s->duration += item.span;
      item.at = 0;
      front = true;
      break;
  }
  // Join starts where the last tween was placed. In a sequence of 3 seconds, appending 2 seconds
  // puts it at 3 and makes the length 5; joining 4 seconds then also starts at 3 and makes it 7.
  s->lastInsert = item.at;
  s->duration = std::max(s->duration, item.at + item.span);
  InsertItem(*s, std::move(item), front);
}

void TweenManager::AddCallback(const Sequence& sequence, std::function<void()> callback, float at, int placement) {
  Slot* s = Resolve(sequence);
  if (!s || !s->isSequence || !callback) return;
  if (s->parent) {
    log::Warn(kLog, "Callback: a sequence inside another sequence cannot be changed");
    return;
  }
  SeqItem item;
  item.uid = ++s->nextUid;
  item.callback = std::move(callback);
  // Callbacks take no time and leave lastInsert alone, so a Join after one still pairs with the
  // last tween. Prepending shifts nothing.
  item.at = placement == kAppend ? s->duration : placement == kPrepend ? 0.0f : Sanitized(at, "callback time");
  s->duration = std::max(s->duration, item.at);
  InsertItem(*s, std::move(item), placement == kPrepend);
}

void TweenManager::AddInterval(const Sequence& sequence, float seconds, bool prepend) {
  Slot* s = Resolve(sequence);
  if (!s || !s->isSequence) return;
  if (s->parent) {
    log::Warn(kLog, "Interval: a sequence inside another sequence cannot be changed");
    return;
  }
  seconds = Sanitized(seconds, "interval");
  if (prepend) {
    ShiftItems(*s, seconds);
    s->lastInsert += seconds;
  }
  // An interval adds no item, only length: the next Append starts after the gap, and at the end it
  // becomes a pause.
  s->duration += seconds;
}

// ---------------------------------------------------------------- control

void TweenManager::KillSlot(Slot& s, bool callbacks) {
  if (s.killed) return;
  Dispatch d(*this);
  // Marked before children or onKill run, so a kill from inside them returns at once. The Dispatch
  // above keeps the slot from being recycled before it reaches pending_.
  s.killed = true;
  s.playing = false;
  --active_;
  for (size_t i = 0; i < s.items.size(); ++i)
    if (Slot* c = Resolve(s.items[i].child)) KillSlot(*c, callbacks);
  if (callbacks && !tearingDown_) Fire(s, s.onKill);
  pending_.push_back(s.index);
}

void TweenManager::CompleteSlot(Slot& s) {
  // Makes a move of this tween that is still on the call stack give up when control returns to it.
  ++s.epoch;
  if (!s.complete) {
    bool gone = (s.target && !Object::Find(s.target)) || (s.subject && !Object::Find(s.subject));
    if (gone) {
      KillSlot(s);
      return;
    }
    // Any delay left is skipped. MoveForward begins the tween if needed, so onStart still runs
    // before the completion callbacks.
    s.delayElapsed = s.delay;
    // An endless tween ends with its current loop.
    if (s.loops < 0) s.loops = s.loop + 1;
    if (!MoveForward(s, s.loops, 0, false)) return;
  }
  if (s.complete && s.autoKill) KillSlot(s);
}

void TweenManager::KillTween(const Tween& t, bool complete) {
  Dispatch d(*this);
  Slot* s = Resolve(t);
  if (!s) return;
  // A child is killed without completing, since its sequence decides its position. If completing
  // already killed the tween, the KillSlot below does nothing.
  if (complete && !s->parent) CompleteSlot(*s);
  KillSlot(*s);
}

void TweenManager::CompleteTween(const Tween& t) {
  Dispatch d(*this);
  if (Slot* s = ResolveRoot(t, "Complete")) CompleteSlot(*s);
}

void TweenManager::RestartTween(const Tween& t) {
  Dispatch d(*this);
  Slot* s = ResolveRoot(t, "Restart");
  if (!s) return;
  ++s->epoch;
  Rewind(*s);
  // The delay is waited out again after a restart.
  s->delayElapsed = 0;
  s->playing = true;
}

void TweenManager::GotoTween(const Tween& t, float position, bool play) {
  Dispatch d(*this);
  Slot* s = ResolveRoot(t, "Goto");
  if (!s) return;
  ++s->epoch;
  if (std::isnan(position) || position < 0) position = 0;
  if (!s->started && !Begin(*s, true)) return;
  s->delayElapsed = s->delay;
  int newLoop = 0;
  float newPos = 0;
  bool endless = s->loops < 0;
  // The position counts from the end of the delay across all loops: with a duration of 2 and 3
  // loops, 5 is loop 2 at 1, and 6 or more completes.
  if (!endless && (s->duration <= 0 || position >= s->duration * static_cast<float>(s->loops))) {
    newLoop = s->loops;
  } else if (s->duration > 0) {
    double k = std::min(std::floor(static_cast<double>(position) / s->duration), 1e9);
    newLoop = static_cast<int>(k);
    newPos = InsideLoop(position - k * s->duration, s->duration);
  }
  bool ahead = !s->complete && (newLoop > s->loop || (newLoop == s->loop && newPos >= s->pos));
  // Both moves are silent, so jumping runs no callbacks, not even those on a sequence's timeline.
  bool ok = ahead ? MoveForward(*s, newLoop, newPos, true) : MoveBackward(*s, newLoop, newPos, true);
  if (ok) s->playing = play && !s->complete;
}

int TweenManager::KillAll(bool complete) {
  Dispatch d(*this);
  // Works on a copy, so tweens made by onKill callbacks survive. Only roots are counted; children
  // die with their sequence.
  std::vector<Handle> roots;
  roots.reserve(roots_.size());
  for (const Handle& h : roots_)
    if (Slot* s = Resolve(h); s && !s->parent) roots.push_back(h);
  int n = 0;
  for (const Handle& h : roots) {
    Slot* s = Resolve(h);
    if (!s) continue;
    ++n;
    if (complete) CompleteSlot(*s);
    KillSlot(*s);
  }
  return n;
}

int TweenManager::Kill(ObjectId target, bool complete) {
  if (!target) return 0;
  Dispatch d(*this);
  std::vector<Handle> found;
  // Searches the slots and not the roots, so children of sequences are found too. Handles are
  // collected first because callbacks may add slots during the killing.
  for (const Slot& s : slots_)
    if (s.generation && !s.killed && s.target == target) found.push_back(HandleOf(s));
  int n = 0;
  for (const Handle& h : found) {
    Slot* s = Resolve(h);
    // An earlier kill in this loop may already have taken this one along, as a child or through a
    // callback; it is then not counted.
    if (!s) continue;
    ++n;
    if (complete && !s->parent) CompleteSlot(*s);
    KillSlot(*s);
  }
  return n;
}

int TweenManager::KillById(int id, bool complete) {
  Dispatch d(*this);
  std::vector<Handle> found;
  for (const Slot& s : slots_)
    if (s.generation && !s.killed && s.id == id) found.push_back(HandleOf(s));
  int n = 0;
  for (const Handle& h : found) {
    Slot* s = Resolve(h);
    if (!s) continue;
    ++n;
    // As in Kill, a child with this id is killed without being completed.
    if (complete && !s->parent) CompleteSlot(*s);
    KillSlot(*s);
  }
  return n;
}

}  // namespace engine

// Routine waits and the scheduler that resumes them.
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

// Suspends routines on timed or conditional waits and resumes them from the scheduler. Each
// await_suspend stores a WaitState in the waiting coroutine's promise; Run then visits the entries
// once per phase, and Advance resumes those whose wait is over. Stopping a routine only marks its
// entry dead, and Compact destroys the frames once no pass is running. An exception that escapes a
// routine is logged and ends that routine alone.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::Error("Routine", "routine ended by an exception: {}", e.what());
  } catch (...) {
    log::Error("Routine", "routine ended by an unknown exception");
  }
}

namespace {
WaitState Begin(WaitKind kind) {
  const TimeState& t = Time::State();
  WaitState w;
  w.kind = kind;
  // Between frames the wait belongs to the frame just finished, so that
  // "next frame" is the coming one.
  w.frame = t.inFrame ? t.frameCount : t.frameCount - 1;
  w.fixedStep = t.fixedStepCount;
  return w;
}
}  // namespace

void Routine::await_suspend(Handle parent) const noexcept {
  WaitState w = Begin(WaitKind::Child);
  w.child = h_;
  parent.promise().wait = std::move(w);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  WaitState w = Begin(WaitKind::Seconds);
  // The deadline is absolute: 5 seconds awaited at time 10 end in the first AfterUpdate pass at or
  // past 15.
  w.until = Time::State().time + seconds;
  h.promise().wait = std::move(w);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  WaitState w = Begin(WaitKind::SecondsRealtime);
  w.until = Time::State().unscaledTime + seconds;
  h.promise().wait = std::move(w);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Begin(WaitKind::NextFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Begin(WaitKind::FixedStep);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = Begin(WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
  WaitState w = Begin(WaitKind::Until);
  w.predicate = predicate;
  h.promise().wait = std::move(w);
}
void WaitWhile::await_suspend(Routine::Handle h) const noexcept {
  WaitState w = Begin(WaitKind::While);
  w.predicate = predicate;
  h.promise().wait = std::move(w);
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineId RoutineScheduler::Start(Routine&& routine, ObjectId owner) {
  // A routine that finished in its eager first step gets the empty id, and its frame stays with
  // the caller's Routine. Otherwise Release hands the frame to the entry.
  if (routine.Done()) return {};
  entries_.push_back({++nextId_, owner, routine.Release(), false});
  return {nextId_};
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  // A frame that is running cannot be destroyed; Compact does it later.
  if (running_ == 0) Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id.value) Kill(e);
}

void RoutineScheduler::StopAll(ObjectId owner) {
  bool any = false;
  for (auto& e : entries_) {
    if (e.owner == owner && !e.dead) {
      e.dead = true;
      any = true;
    }
  }
  // All matching entries are marked before the one Compact, which would shift the list under the
  // loop.
  if (any && running_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
  for (auto& e : entries_) e.dead = true;
  if (running_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (auto& e : entries_)
    if (e.id == id.value && !e.dead) return true;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e.dead;
  return n;
}

void RoutineScheduler::Compact() {
  // Destroying a frame can run destructors that stop other routines, so take
  // the dead entries out before destroying them.
  std::vector<Routine::Handle> dead;
  std::erase_if(entries_, [&](const Entry& e) {
    if (e.dead) dead.push_back(e.top);
    return e.dead;
  });
  // Destroying the outermost frame also destroys the Routine objects it holds, and with them their
  // child frames.
  for (auto h : dead) h.destroy();
}

static bool Ready(WaitState& w, RoutinePhase phase) {
  const TimeState& t = Time::State();
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::Child: return w.child.done();
    // A wait begun in frame 7 is ready in frame 8. One begun between frames, with the count at 8,
    // stores 7 and so is ready in frame 8 too.
    case WaitKind::NextFrame: return phase == RoutinePhase::AfterUpdate && t.frameCount > w.frame;
    case WaitKind::Seconds:
      return phase == RoutinePhase::AfterUpdate && t.frameCount > w.frame && t.time >= w.until;
    case WaitKind::SecondsRealtime:
      return phase == RoutinePhase::AfterUpdate && t.frameCount > w.frame && t.unscaledTime >= w.until;
    case WaitKind::FixedStep: return phase == RoutinePhase::AfterFixedStep && t.fixedStepCount > w.fixedStep;
    case WaitKind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
    case WaitKind::Until:
      return phase == RoutinePhase::AfterUpdate && t.frameCount > w.frame && w.predicate && w.predicate();
    case WaitKind::While:
      // The phase and frame tests come first, so the predicate runs only when they pass. An empty
      // predicate ends this wait at the next frame, whereas Until would go on waiting.
      return phase == RoutinePhase::AfterUpdate && t.frameCount > w.frame && !(w.predicate && w.predicate());
  }
  return false;
}

bool RoutineScheduler::Advance(size_t index, RoutinePhase phase) {
  // entries_ may grow (and move) while a routine runs, so index it afresh.
  while (true) {
    if (entries_[index].dead) return false;
    Routine::Handle top = entries_[index].top;
    Routine::Handle leaf = top;
    // Only the innermost unfinished routine can move on, so follow the children down to it. The
    // child handle is stored untyped and must be converted back to reach its promise.
    while (leaf.promise().wait.kind == WaitKind::Child && !leaf.promise().wait.child.done())
      leaf = Routine::Handle::from_address(leaf.promise().wait.child.address());
    if (!Ready(leaf.promise().wait, phase)) return true;
    // Clear the wait before resuming: the routine stores its next wait during resume(), and
    // clearing afterwards would erase it.
    leaf.promise().wait = {};
    leaf.resume();
    // Final suspension keeps a finished frame alive, so done() can still be asked here.
    if (top.done()) return false;
    if (!leaf.done()) return true;  // waiting again
    // A child finished: its parent may go on at once.
  }
}

void RoutineScheduler::Run(RoutinePhase phase) {
  ++running_;
  // Routines started during this pass wait for the next one.
  size_t n = entries_.size();
  // Entries are only appended while running_ is above 0, so the first n indexes stay valid even if
  // a routine starts or stops others.
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead) continue;
    if (!Advance(i, phase)) entries_[i].dead = true;
  }
  // A counter, not a flag, lets only the outermost of nested passes remove dead entries.
  if (--running_ == 0) Compact();
}

}  // namespace engine

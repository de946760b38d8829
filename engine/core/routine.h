// Routines: timed behaviour written as C++20 coroutines, owned by a
// component. A routine starts eagerly (its first step runs before the call
// that creates it returns) and then waits for game seconds, real seconds,
// one frame, one fixed step, the end of the frame, a condition, or another
// routine. Routines stop when their owner is disabled or destroyed.
//
//   Routine Spawner::SpawnIE() {
//     while (true) {
//       Spawn();
//       co_await WaitForSeconds(5);
//     }
//   }
//   ... StartCoroutine(SpawnIE());
//
// A member routine keeps `this`; arguments should be taken by value, since a
// routine outlives the call that created it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

enum class WaitKind : uint8_t { None, NextFrame, FixedStep, EndOfFrame, Seconds, SecondsRealtime, Until, While, Child };

struct WaitState {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;      // frame in which the wait began
  int64_t fixedStep = 0;  // fixed steps done when the wait began
  double until = 0;       // clock value to reach
  std::function<bool()> predicate;
  std::coroutine_handle<> child;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  bool Done() const { return !h_ || h_.done(); }
  Handle Release() { return std::exchange(h_, {}); }

  // Awaiting a routine from another routine waits until it has finished.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(Handle parent) const noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Game seconds (scaled time; paused while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Real seconds (unscaled time; runs while the time scale is 0).
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Until the next frame, after its updates.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Until after the next fixed step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Until the end of this frame.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Checked once a frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

enum class RoutinePhase { AfterFixedStep, AfterUpdate, EndOfFrame };

// The Runtime's list of running routines.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Routine&& routine, ObjectId owner);
  void Stop(RoutineId id);
  void StopAll(ObjectId owner);
  void StopEverything();
  void Run(RoutinePhase phase);
  bool IsRunning(RoutineId id) const;
  size_t Count() const;

 private:
  struct Entry {
    uint64_t id;
    ObjectId owner;
    Routine::Handle top;
    bool dead;
  };
  // Resumes the entry as far as its waits allow; false when it has ended.
  bool Advance(size_t index, RoutinePhase phase);
  void Kill(Entry& e);
  void Compact();

  std::vector<Entry> entries_;
  uint64_t nextId_ = 0;
  int running_ = 0;
};

}  // namespace engine

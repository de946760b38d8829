// Multicast events. Subscribe returns a handle; Unsubscribe with that handle
// removes exactly the handler that was added. Handlers may subscribe and
// unsubscribe while the event is being raised: a handler removed during a
// raise is not called afterwards, one added is called from the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventHandle&) const = default;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventHandle Subscribe(Handler h) {
    if (!h) return {};
    EventHandle handle{NextId()};
    handlers_.push_back({handle.id, std::move(h)});
    return handle;
  }

  // Returns true when the handler was found.
  bool Unsubscribe(EventHandle& handle) {
    if (!handle) return false;
    for (auto& e : handlers_) {
      if (e.id == handle.id) {
        e.id = 0;
        e.fn = nullptr;
        handle = {};
        if (raising_ == 0) Compact();
        return true;
      }
    }
    handle = {};
    return false;
  }

  void Raise(Args... args) {
    ++raising_;
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].id == 0) continue;
      Handler fn = handlers_[i].fn;  // keep it alive if it unsubscribes itself
      fn(args...);
    }
    if (--raising_ == 0) Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e.id != 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    for (auto& e : handlers_) {
      e.id = 0;
      e.fn = nullptr;
    }
    if (raising_ == 0) handlers_.clear();
  }

 private:
  struct Entry {
    uint64_t id;
    Handler fn;
  };
  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
  }
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
  }

  std::vector<Entry> handlers_;
  int raising_ = 0;
};

// Unsubscribes on destruction or Reset; for members that subscribe once.
template <class... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Args...>& ev, typename Event<Args...>::Handler h)
      : event_(&ev), handle_(ev.Subscribe(std::move(h))) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& o) noexcept { *this = std::move(o); }
  Subscription& operator=(Subscription&& o) noexcept {
    Reset();
    event_ = std::exchange(o.event_, nullptr);
    handle_ = std::exchange(o.handle_, {});
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (event_) event_->Unsubscribe(handle_);
    event_ = nullptr;
  }
  explicit operator bool() const { return event_ != nullptr; }

 private:
  Event<Args...>* event_ = nullptr;
  EventHandle handle_;
};

}  // namespace engine

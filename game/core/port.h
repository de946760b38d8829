// Ports: how a lower part of the game reaches a higher one. The lower part
// declares a small interface with a do-nothing default; the higher part
// implements it and registers itself for as long as it lives; callers ask
// `Port<I>::Get()` and always get something to call, the real part or the
// default. Reaching down needs no port: include the lower part and call it.
//
//   struct HudPort { static constexpr const char* kPortName = "hud"; ... };
//   Port<HudPort>::Get().OnSpeech(13, 2.0f);
//
//   class UIManager : public HudPort {
//     void Awake() override { hud_ = Port<HudPort>::Register(*this); }
//     Port<HudPort>::Registration hud_;
//   };
//
// A registration removes only itself: when the next store's HUD registers
// before the last one goes, the new one stays. The latest registration that
// still stands answers.
//
// StandingPorts() lists every registration still standing, of any port, by
// its port's name: the tests check that none outlives the test that made it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace detail {
// Every port used so far, with how many registrations it holds now. Never
// destroyed: a part registered in a process-wide record may drop its
// registration while the program's statics are torn down.
struct PortEntry {
  const char* name;
  size_t (*standing)();
};
inline std::vector<PortEntry>& PortEntries() {
  static auto* entries = new std::vector<PortEntry>();
  return *entries;
}
}  // namespace detail

// The port name of every standing registration, grouped by port.
inline std::vector<std::string> StandingPorts() {
  std::vector<std::string> names;
  for (const detail::PortEntry& e : detail::PortEntries()) names.insert(names.end(), e.standing(), e.name);
  return names;
}

template <class I>
class Port {
 public:
  // Kept by the implementing part; dropping it (or destroying it) removes
  // exactly this registration.
  class Registration {
   public:
    Registration() = default;
    explicit Registration(I* impl) : impl_(impl) {
      if (impl_) Stack().push_back(impl_);
    }
    Registration(Registration&& o) noexcept : impl_(o.impl_) { o.impl_ = nullptr; }
    Registration& operator=(Registration&& o) noexcept {
      if (this != &o) {
        Reset();
        impl_ = o.impl_;
        o.impl_ = nullptr;
      }
      return *this;
    }
    // A copied component (a clone of a template) does not inherit the
    // registration of its original: the copy starts unregistered and
    // registers itself when it wakes.
    Registration(const Registration&) {}
    Registration& operator=(const Registration& o) {
      if (this != &o) Reset();
      return *this;
    }
    ~Registration() { Reset(); }

    void Reset() {
      if (!impl_) return;
      auto& s = Stack();
      auto it = std::find(s.rbegin(), s.rend(), impl_);
      if (it != s.rend()) s.erase(std::next(it).base());
      impl_ = nullptr;
    }
    bool Active() const { return impl_ != nullptr; }

   private:
    I* impl_ = nullptr;
  };

  [[nodiscard]] static Registration Register(I& impl) { return Registration(&impl); }

  // The part registered last, or the do-nothing default.
  static I& Get() {
    auto& s = Stack();
    return s.empty() ? Default() : *s.back();
  }
  // The registered part; null when none is.
  static I* Find() {
    auto& s = Stack();
    return s.empty() ? nullptr : s.back();
  }
  static bool Has() { return !Stack().empty(); }
  static const char* Name() { return I::kPortName; }

 private:
  // Never destroyed, like the list of ports; listed there on first use.
  static std::vector<I*>& Stack() {
    static auto* s = [] {
      detail::PortEntries().push_back({I::kPortName, [] { return Stack().size(); }});
      return new std::vector<I*>();
    }();
    return *s;
  }
  static I& Default() {
    static I* d = new I();
    return *d;
  }
};

}  // namespace game

// The clicks a screen component takes from its own buttons: bound when the
// component is enabled and removed, handler by handler, when it is disabled.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace game {

class ButtonBindings {
 public:
  ButtonBindings() = default;
  // A copy (a component copied by Instantiate) binds nothing until it is enabled.
  ButtonBindings(const ButtonBindings&) {}
  ButtonBindings& operator=(const ButtonBindings&) = delete;
  ~ButtonBindings() { Clear(); }

  // An empty button binds nothing.
  void Bind(const engine::Ref<engine::Button>& button, std::function<void()> onClick) {
    engine::Button* b = button.Get();
    if (!b) return;
    bindings_.push_back({button, b->onClick.Subscribe(std::move(onClick))});
  }
  void Clear() {
    for (Binding& x : bindings_)
      if (engine::Button* b = x.button.Get()) b->onClick.Unsubscribe(x.handle);
    bindings_.clear();
  }

 private:
  struct Binding {
    engine::Ref<engine::Button> button;
    engine::EventHandle handle;
  };
  std::vector<Binding> bindings_;
};

}  // namespace game

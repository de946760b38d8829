// The global UI as the hub sees it: toasts and the popups every scene
// shares. The global UI (game/ui) implements it and registers itself while
// it lives; without it the calls do nothing. The global UI has no
// clear-jewel popup yet, so that call does nothing even while it is there.
#pragma once

#include <functional>
#include <string>

namespace game {

class GlobalPopups {
 public:
  static constexpr const char* kPortName = "global popups";
  virtual ~GlobalPopups() = default;

  // A toast with `text` for `seconds`.
  virtual void ShowToast(const std::string& /*text*/, float /*seconds*/) {}
  // The two-line notice; `ok` runs when it is confirmed.
  virtual void OpenNotice(const std::string& /*title*/, const std::string& /*text*/, std::function<void()> /*ok*/) {}
  virtual void OpenPopupSetting() {}
  virtual void OpenPopupShop() {}
  virtual void OpenClearJewelPopup() {}
};

}  // namespace game

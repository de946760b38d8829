// GlobalUi: the persistent root of the screens every scene shares — the
// two-line message popup, the toasts, the settings popup, the shop and the
// currency bar. It survives scene changes; other code opens these popups
// only through its operations, and an operation whose popup is not in the
// root does nothing. The back key asks whether to leave the game.
//
// The root is the screen file "ui/GlobalUi", made at start-up by Spawn().
// While it lives it is the hub's GlobalPopups: the toast, settings and shop
// requests reach it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/object.h"
#include "game/core/port.h"
#include "game/core/singletons.h"
#include "game/hub/global_popups.h"
#include "game/ui/ui_popup.h"

namespace game {

class GlobalUi : public engine::ComponentT<GlobalUi, BehaviourSingleton<GlobalUi>>, public GlobalPopups {
 public:
  static constexpr const char* kScreenPath = "ui/GlobalUi";

  engine::Ref<engine::GameObject> dev;       // the developer panel: dev builds only
  std::vector<engine::Ref<UiPopup>> popups;  // the shared popups

  // Makes the root from its screen file unless one exists already; logs and
  // returns null when the file cannot be read.
  static GlobalUi* Spawn(const std::string& path = kScreenPath);
  // The live root, or null; unlike I() it never makes one.
  static GlobalUi* Current();

  void OpenPopup(const std::string& main, const std::string& sub, std::function<void()> ok = {});
  void OpenToast(const std::string& desc, float duration = 3.0f);
  void OpenPopupSetting() override;
  void OpenPopupShop() override;
  void ShowToast(const std::string& text, float seconds) override { OpenToast(text, seconds); }
  void OpenNotice(const std::string& title, const std::string& text, std::function<void()> ok) override {
    OpenPopup(title, text, std::move(ok));
  }
  void OpenPopupCurrency();
  void ClosePopupCurrency();

  // The first popup of that kind in `popups`, or null.
  UiPopup* First(PopupKind kind) const;

 protected:
  void OnInitialized() override;
  void OnAwake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Port<GlobalPopups>::Registration popupsPort_;
};

}  // namespace game

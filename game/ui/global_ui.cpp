// The persistent UI root and its shared popups.
#include "game/ui/global_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/application.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/registry.h"
#include "game/data/global_setting.h"
#include "game/ui/hud_text.h"
#include "game/ui/register_hud.h"

namespace game {

// Builds the persistent UI root from its screen file and turns each popup request into an Open or
// Close on the popup that First finds for the wanted kind. The root registers itself as the
// GlobalPopups port on awake and drops the registration on destroy, so the port leads here only
// between the two. Update feeds the escape key into the same OpenPopup that callers use.
GlobalUi* GlobalUi::Current() { return HasInstance() ? I() : nullptr; }

GlobalUi* GlobalUi::Spawn(const std::string& path) {
  // A live root wins: `path` is then ignored, even if it names another screen.
  if (GlobalUi* g = Current()) return g;
  engine::GameObject* tpl = engine::Prefabs::Load(path);
  if (!tpl) {
    engine::log::Error("GlobalUi", "GlobalUi ] screen '{}' ERROR", path);
    return nullptr;
  }
  engine::GameObject* root = engine::GameObject::Instantiate(*tpl);
  root->SetName("GlobalUi");
  return root->GetComponent<GlobalUi>();
}

void GlobalUi::OnInitialized() {
  // With no GlobalSetting the build counts as not dev, so the panel is hidden.
  const GlobalSetting* setting = GlobalSetting::I();
  const bool devBuild = setting && setting->Buildtype() == BuildType::dev;
  if (engine::GameObject* d = dev.Get()) d->SetActive(devBuild);
}

void GlobalUi::OnAwake() { popupsPort_ = Port<GlobalPopups>::Register(*this); }

void GlobalUi::OnDestroy() { popupsPort_.Reset(); }

UiPopup* GlobalUi::First(PopupKind kind) const {
  // List order decides between two popups of one kind; empty references are skipped.
  for (const auto& p : popups)
    if (UiPopup* u = p.Get(); u && u->Kind() == kind) return u;
  return nullptr;
}

void GlobalUi::OpenPopup(const std::string& main, const std::string& sub, std::function<void()> ok) {
  if (UiPopup* p = First(PopupKind::Common)) p->Open({main, sub}, std::move(ok));
}

void GlobalUi::OpenToast(const std::string& desc, float duration) {
  if (UiPopup* p = First(PopupKind::Toast)) p->Open({desc, duration});
}

void GlobalUi::OpenPopupSetting() {
  if (UiPopup* p = First(PopupKind::Setting)) p->Open();
}

void GlobalUi::OpenPopupShop() {
  if (UiPopup* p = First(PopupKind::Shop)) p->Open();
}

void GlobalUi::OpenPopupCurrency() {
  if (UiPopup* p = First(PopupKind::Currency)) p->Open();
}

void GlobalUi::ClosePopupCurrency() {
  if (UiPopup* p = First(PopupKind::Currency)) p->Close();
}

void GlobalUi::Update() {
  if (!engine::Input::Get().GetKeyDown(engine::Key::Escape)) return;
  // Nothing quits here: Quit runs only if the popup calls the callback it was handed.
  OpenPopup(hud::Text("ui", "notice"), hud::Text("ui", "exitgame"), [] { engine::Application::Get().Quit(); });
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindGlobalUi() {
  using engine::Registry;
  Registry::Component<GlobalUi>("GlobalUi").Field("dev", &GlobalUi::dev).Field("popups", &GlobalUi::popups);
}

}  // namespace game

// The settings popup.
#include "game/ui/ui_popup_setting.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/platform/open_url.h"
#include "engine/platform/preferences.h"
#include "engine/render/application.h"
#include "engine/scene/registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/core/zr_util.h"
#include "game/data/game_info.h"
#include "game/data/global_setting.h"
#include "game/hub/localization.h"
#include "game/ui/hud_text.h"
#include "game/ui/popup_fields.h"
#include "game/ui/register_hud.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widgets/toggle_event.h"

namespace game {

namespace {

// Runs the settings popup: opening it subscribes to the language list, the two switches, the
// application's pause event and the link buttons, then draws everything; closing or disabling it
// drops those listeners. Switch changes are written to GlobalSetting, while a language choice goes
// to Localization, which calls back into Redraw. The link buttons end in OpenLink, whose bits in
// one integer preference decide both the reward and, through RefreshLinks, which of a link's two
// objects shows. Callbacks hold a Ref to the popup and test it before use, since they may run
// after it is gone.
constexpr char kSettingLog[] = "UiPopup_Setting";
// The links in button order, with their bits.
constexpr int kLinkFlags[] = {UiPopup_Setting::YOUTUBE_FLAG, UiPopup_Setting::TIKTOK_FLAG,
                              UiPopup_Setting::INSTAGRAM_FLAG};

// With nothing stored the result is 0, no link opened. A stored 5 is 1 | 4: the YouTube and
// Instagram bits are set and the TikTok bit is not.
int OpenedLinks() { return engine::platform::Preferences::Get().GetInt(UiPopup_Setting::kOpenLinkPref, 0); }

}  // namespace

bool UiPopup_Setting::IsYoutubeOpened() { return (OpenedLinks() & YOUTUBE_FLAG) != 0; }
bool UiPopup_Setting::IsTiktokOpened() { return (OpenedLinks() & TIKTOK_FLAG) != 0; }
bool UiPopup_Setting::IsInstagramOpened() { return (OpenedLinks() & INSTAGRAM_FLAG) != 0; }

std::string UiPopup_Setting::VersionText() {
  const GlobalSetting* s = GlobalSetting::I();
  return fmt::format("v{} - {} - {}", s->BuildVersion(), EnumName(s->Buildtype()), s->PlatformType());
}

void UiPopup_Setting::OnOpened(const PopupArgs& objs) {
  UiPopup::OnOpened(objs);
  // A second opening without a close in between would overwrite the handles and leave the old
  // listeners subscribed, so those are dropped first.
  Unlisten();
  GlobalSetting* setting = GlobalSetting::I();
  engine::Ref<UiPopup_Setting> self = this;
  // The switches take their stored state before their change events are subscribed below, so this
  // cannot come back as a call to soundchanged or hapticchanged.
  if (ToggleEvent* t = sound.Get()) t->SetIsOn(setting->Sound());
  if (ToggleEvent* t = haptic.Get()) t->SetIsOn(setting->Haptic());
  if (engine::Dropdown* d = language.Get())
    languageHandle_ = d->onValueChanged.Subscribe([self](int i) {
      if (UiPopup_Setting* p = self.Get()) p->languageselected(i);
    });
  if (ToggleEvent* t = sound.Get())
    soundHandle_ = t->ontogglechanged.Subscribe([self](bool b) {
      if (UiPopup_Setting* p = self.Get()) p->soundchanged(b);
    });
  if (ToggleEvent* t = haptic.Get())
    hapticHandle_ = t->ontogglechanged.Subscribe([self](bool b) {
      if (UiPopup_Setting* p = self.Get()) p->hapticchanged(b);
    });
  // Back from the browser: the links may have been opened meanwhile.
  pauseHandle_ = engine::Application::Get().onPause.Subscribe([self](bool paused) {
    if (UiPopup_Setting* p = self.Get(); p && !paused) p->RefreshLinks();
  });
  linkButtons_.Clear();
  auto bindLink = [&](size_t i, std::function<void()> f) {
    // The scene may list fewer buttons than there are links; a link without a slot stays unbound.
    if (i < siteButtons.size()) linkButtons_.Bind(siteButtons[i], std::move(f));
  };
  bindLink(0, [self] {
    if (UiPopup_Setting* p = self.Get()) p->OnYoutube();
  });
  bindLink(1, [self] {
    if (UiPopup_Setting* p = self.Get()) p->OnTiktok();
  });
  // Only this link names its own button as the place the reward starts from. The button is looked
  // up at the tap, and null makes OpenLink fall back to moneyUIAnchor.
  bindLink(2, [self] {
    if (UiPopup_Setting* p = self.Get())
      p->OnInstagram(p->siteButtons.size() > 2 && p->siteButtons[2] ? &p->siteButtons[2]->transform() : nullptr);
  });
  // From here on Unlisten has something to undo, and a finished language change may redraw the
  // popup.
  listening_ = true;
  Redraw();
}

void UiPopup_Setting::OnClosed() {
  Unlisten();
  UiPopup::OnClosed();
}

// Covers a popup that is switched off without being closed. When both happen, the second call of
// Unlisten finds the flag down and returns.
void UiPopup_Setting::OnDisable() {
  Unlisten();
  UiPopup::OnDisable();
}

// The flag keeps the handles from being unsubscribed twice. Each widget is tested again because it
// may have gone since OnOpened.
void UiPopup_Setting::Unlisten() {
  if (!listening_) return;
  listening_ = false;
  if (engine::Dropdown* d = language.Get()) d->onValueChanged.Unsubscribe(languageHandle_);
  if (ToggleEvent* t = sound.Get()) t->ontogglechanged.Unsubscribe(soundHandle_);
  if (ToggleEvent* t = haptic.Get()) t->ontogglechanged.Unsubscribe(hapticHandle_);
  engine::Application::Get().onPause.Unsubscribe(pauseHandle_);
  linkButtons_.Clear();
}

void UiPopup_Setting::Redraw() {
  // Labels and keys pair up by index and the shorter list sets the end: with five labels and four
  // keys the fifth label keeps its scene text.
  for (size_t i = 0; i < labels.size() && i < labelKeys.size(); ++i)
    if (engine::Text* t = labels[i].Get()) t->SetText(hud::Text("ui", labelKeys[i]));
  if (engine::Text* t = version.Get()) t->SetText(VersionText());
  FillLanguages();
  RefreshLinks();
}

void UiPopup_Setting::FillLanguages() {
  engine::Dropdown* d = language.Get();
  if (!d) return;
  // Redraw comes through here again after a language switch; without the clear the list would grow
  // by a full set of names each time.
  d->options.clear();
  // Every language but NONE, in the order of their values.
  for (int mode = ToInt(Languagemode::CHINESE_S); mode <= ToInt(Languagemode::SPANISH); ++mode)
    d->options.push_back(GetLanguageTableName(mode));
  // The option index doubles as the locale id, here and in languageselected. Index 0 is CHINESE_S,
  // so the order of the options must stay in step with the ids Localization uses.
  d->SetValue(Port<Localization>::Get().LocaleCurID(), false);
  d->RefreshShownValue();
}

void UiPopup_Setting::languageselected(int i) {
  engine::Ref<UiPopup_Setting> self = this;
  // The callback may arrive when the popup is already closed. Then listening_ is false and the
  // redraw is skipped; the next OnOpened draws the words anyway.
  Port<Localization>::Get().ChangeLocale(i, [self] {
    // Every word of the popup in the new language, the list included.
    if (UiPopup_Setting* p = self.Get(); p && p->listening_) p->Redraw();
  });
}

void UiPopup_Setting::soundchanged(bool b) {
  GlobalSetting* setting = GlobalSetting::I();
  if (setting->Sound() != b) setting->SetSound(b);
}

// Only a real change from off to on is answered with a buzz; switching off, or an event that
// repeats the stored value, stays silent.
void UiPopup_Setting::hapticchanged(bool b) {
  GlobalSetting* setting = GlobalSetting::I();
  const bool was = setting->Haptic();
  if (was == b) return;
  setting->SetHaptic(b);
  if (b) zrUtil::Vibrate(VibrateLevel::Heavy);
}

// Shows one object of each pair: the normal one until the link's bit is set, the dimmed one
// afterwards. With 5 stored, links 0 and 2 are dimmed and link 1 is normal. Either list may be
// shorter than the links.
void UiPopup_Setting::RefreshLinks() {
  const int opened = OpenedLinks();
  for (size_t i = 0; i < std::size(kLinkFlags); ++i) {
    const bool done = (opened & kLinkFlags[i]) != 0;
    if (i < SiteObjects.size())
      if (engine::GameObject* g = SiteObjects[i].Get()) g->SetActive(!done);
    if (i < SiteDimmedObject.size())
      if (engine::GameObject* g = SiteDimmedObject[i].Get()) g->SetActive(done);
  }
}

void UiPopup_Setting::OnYoutube() { OpenLink(YOUTUBE_FLAG, GlobalSetting::I()->youtubeAddress, nullptr); }

void UiPopup_Setting::OnTiktok() { OpenLink(TIKTOK_FLAG, GlobalSetting::I()->tiktokAddress, nullptr); }

void UiPopup_Setting::OnInstagram(engine::Transform* clickObject) {
  OpenLink(INSTAGRAM_FLAG, GlobalSetting::I()->instagramAddress, clickObject);
}

void UiPopup_Setting::OpenLink(int flag, const std::string& address, engine::Transform* from) {
  // Returning before the bit is set keeps the first-time reward available for when an address
  // exists.
  if (address.empty()) {
    engine::log::Warn(kSettingLog, "the settings have no address for link {}; nothing opens and nothing is paid", flag);
    return;
  }
  engine::platform::OpenUrl(address);
  auto& prefs = engine::platform::Preferences::Get();
  const int opened = prefs.GetInt(kOpenLinkPref, 0);
  if ((opened & flag) == 0) {
    // The OR keeps the other links' bits, so 1 with flag 4 becomes 5. The bit is saved before the
    // money is paid, so that a stop between the two does not leave a paid link still marked as
    // unopened.
    prefs.SetInt(kOpenLinkPref, opened | flag);
    prefs.Save();
    if (UIManager* ui = UIManager::Instance()) {
      ui->PlayTakeMoneyFrom(REWARDVALUE, false, from ? from : moneyUIAnchor.Get());
    } else {
      // No store under the popup (the office): the reward arrives at once.
      engine::Summary::Add("money_rewards", REWARDVALUE);
      GameInfo::SetMoney(GameInfo::Money() + REWARDVALUE);
    }
    engine::log::Info(kSettingLog, "link {} opened for the first time: {} money", flag, REWARDVALUE);
  }
  RefreshLinks();
}

}  // namespace game

// ---- scene file binding

namespace game {

void BindUiPopupSetting() {
  PopupFields<UiPopup_Setting>("UiPopup_Setting")
      .Field("sound", &UiPopup_Setting::sound)
      .Field("haptic", &UiPopup_Setting::haptic)
      .Field("language", &UiPopup_Setting::language)
      .Field("version", &UiPopup_Setting::version)
      .Field("SiteObjects", &UiPopup_Setting::SiteObjects)
      .Field("SiteDimmedObject", &UiPopup_Setting::SiteDimmedObject)
      .Field("siteButtons", &UiPopup_Setting::siteButtons)
      .Field("moneyUIAnchor", &UiPopup_Setting::moneyUIAnchor)
      .Field("tempTransform", &UiPopup_Setting::tempTransform)
      .Field("labels", &UiPopup_Setting::labels)
      .Field("labelKeys", &UiPopup_Setting::labelKeys);
}

}  // namespace game

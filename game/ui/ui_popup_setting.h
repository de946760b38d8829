// UiPopup_Setting: the settings popup of the persistent UI root — the sound
// and vibration switches, the language list, the version line and the three
// links to the maker's pages (the video channel, the short-video page, the
// photo page). Each link opens its address (a settings value) in the system
// browser; the first time each is opened it pays REWARDVALUE money once,
// which the bits of the preference "IsOpenLink" remember, and from then on
// its button shows dimmed.
//
// Its listeners exist only while it is open. Every word on it comes from the
// string tables and is drawn again after a language switch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/ui/ui_popup.h"

namespace engine {
class Dropdown;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ToggleEvent;

class UiPopup_Setting : public engine::ComponentT<UiPopup_Setting, UiPopup> {
 public:
  static constexpr int YOUTUBE_FLAG = 1;
  static constexpr int TIKTOK_FLAG = 2;
  static constexpr int INSTAGRAM_FLAG = 4;
  static constexpr int REWARDVALUE = 500;
  static constexpr int kRewardIcons = 10;
  static constexpr const char* kOpenLinkPref = "IsOpenLink";

  engine::Ref<ToggleEvent> sound;
  engine::Ref<ToggleEvent> haptic;
  engine::Ref<engine::Dropdown> language;
  engine::Ref<engine::Text> version;
  // One per link, in the order video channel, short-video page, photo page.
  std::vector<engine::Ref<engine::GameObject>> SiteObjects;
  std::vector<engine::Ref<engine::GameObject>> SiteDimmedObject;
  std::vector<engine::Ref<engine::Button>> siteButtons;
  engine::Ref<engine::Transform> moneyUIAnchor;
  engine::Ref<engine::Transform> tempTransform;
  // The popup's own words and their keys in the "ui" table.
  std::vector<engine::Ref<engine::Text>> labels;
  std::vector<std::string> labelKeys;

  PopupKind Kind() const override { return PopupKind::Setting; }

  void OnYoutube();
  void OnTiktok();
  void OnInstagram(engine::Transform* clickObject);
  static bool IsYoutubeOpened();
  static bool IsTiktokOpened();
  static bool IsInstagramOpened();

  // The version line: "v{0} - {1} - {2}" with the build version, the build
  // type and the platform.
  static std::string VersionText();

  // The drop-down's choice, the switches' changes.
  void languageselected(int i);
  void soundchanged(bool b);
  void hapticchanged(bool b);

 protected:
  void OnOpened(const PopupArgs& objs) override;
  void OnClosed() override;
  void OnDisable() override;

 private:
  void FillLanguages();
  void RefreshLinks();
  void Redraw();
  void OpenLink(int flag, const std::string& address, engine::Transform* from);
  void Unlisten();

  engine::EventHandle languageHandle_, soundHandle_, hapticHandle_, pauseHandle_;
  ButtonBindings linkButtons_;
  bool listening_ = false;
};

}  // namespace game

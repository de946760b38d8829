// The settings record: build settings authored in the "GlobalSetting" asset
// (build flavour and version, advertisement interval, online-only play, the
// save pass phrase, the back-end address), the result of the connectivity
// check, and the player's choices (language, sound, haptics) kept in
// "GlobalSetting.json" through a half-second debounce on unscaled time.
#pragma once

#include <functional>
#include <string>

#include "engine/tween/tween.h"
#include "game/core/enums.h"
#include "game/core/singletons.h"
#include "game/data/debounced_save.h"
#include "game/data/serializer.h"

namespace game {

class GlobalSetting : public ScriptableSingleton<GlobalSetting>, public JsonFields {
 public:
  static constexpr AssetPath kAssetPath{"GlobalSetting"};
  static constexpr float kSaveDelay = 0.5f;
  static constexpr int kConnectTimeoutMs = 2000;

  ~GlobalSetting() override;

  // Authored.
  BuildType buildtype = BuildType::dev;
  std::string buildversion;  // "1.2.3"
  float adInterval = 1.5f;   // least seconds between interstitials
  bool onlyOnlinePlay = true;
  std::string passPhrase;      // the key of the saved store records
  std::string connectAddress;  // the back-end, "host:port" or a URL; empty: offline
  // The maker's pages the settings link to: the video channel, the
  // short-video page and the photo page.
  std::string youtubeAddress;
  std::string tiktokAddress;
  std::string instagramAddress;

  // Run-time.
  game::PlatformType platformtype = game::PlatformType::EDITOR;
  bool isconnect = false;

  // Persisted.
  Languagemode language = Languagemode::NONE;
  bool sound = true;
  bool haptic = true;

  // Reads the file and applies it, then runs `oncomplete`. Without a
  // readable file: Reset, and `oncomplete` does not run.
  void Load(std::function<void()> oncomplete = {});
  // Schedules the debounced save (at once when no game world runs).
  void Save();
  void FlushPendingSave();
  bool HasPendingSave() const;
  // Defaults applied and saved; the file deleted first.
  void Reset();
  // Puts the settings into effect: platform, volume and music, haptics,
  // developer tools, then the hub's settings update.
  void Apply();

  Languagemode Language() const { return language; }
  void SetLanguage(Languagemode v);
  bool Sound() const { return sound; }
  void SetSound(bool v);
  // Reads the haptic switch of the preferences (and remembers it).
  bool Haptic();
  void SetHaptic(bool v);
  BuildType Buildtype() const { return buildtype; }
  const std::string& BuildVersion() const { return buildversion; }
  float AdInterval() const { return adInterval; }
  bool OnlyOnlinePlay() const { return onlyOnlinePlay; }
  // The platform's name ("EDITOR", "ANDROID", "IPHONE").
  std::string PlatformType() const;
  bool IsConnected() const { return isconnect; }
  // A TCP connection to connectAddress; sets and returns isconnect.
  bool CheckConnected();
  const std::string& PassPhrase() const { return passPhrase; }

  bool Read(const nlohmann::json& data) override;
  nlohmann::ordered_json ToJson() const override;
  bool FromJson(const nlohmann::json& data, std::string& error) override;

 private:
  void SaveNow();

  DebouncedSave pendingSave_{kSaveDelay};
};

}  // namespace game

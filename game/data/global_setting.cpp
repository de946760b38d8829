// GlobalSetting: build settings, connectivity and the player's choices.
#include "game/data/global_setting.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/connectivity.h"
#include "engine/tween/tweens.h"
#include "game/core/port.h"
#include "game/core/zr_util.h"
#include "game/data/data_events.h"
#include "game/data/developer_tools.h"
#include "game/data/json_fields.h"
#include "game/data/sound.h"

namespace game {

namespace {

// Joins settings authored in an asset with the player's language, sound and haptic choices, which
// alone are written to the JSON file. Read takes both kinds from the asset, and Load then overlays
// the saved choices. Setters store a value, call Apply to push the settings out to audio,
// vibration, developer tools and listeners, and then call Save, which requests a delayed write.
// Reset follows the same path after restoring the defaults.
constexpr const char* kGlobalSettingFile = "GlobalSetting";

// Enumerations in the asset may be written by name ("dev") or number.
template <class E>
void ReadEnum(FieldReader& r, const char* name, E& out) {
  const nlohmann::json* v = r.Find(name);
  if (!v) return;
  if (v->is_string()) {
    // An unknown name fails the whole read instead of falling back to a default, and the message
    // quotes the offending value.
    if (!EnumParse(v->get<std::string>(), out)) r.Fail(std::string("field '") + name + "' has no value " + v->dump());
    return;
  }
  r.Enum(name, out);
}

}  // namespace

// The requested save captures `this`, so it is cancelled before the object goes away; the
// destructor itself doesn't write it.
GlobalSetting::~GlobalSetting() { pendingSave_.Cancel(); }

bool GlobalSetting::Read(const nlohmann::json& data) {
  FieldReader r(data);
  // Everything is read into copies first. FromJson runs only if these fields were sound, and it
  // changes nothing when it fails, so one bad field leaves the entire record as it was.
  BuildType bt = buildtype;
  std::string version = buildversion, phrase = passPhrase, address = connectAddress;
  std::string youtube = youtubeAddress, tiktok = tiktokAddress, instagram = instagramAddress;
  float interval = adInterval;
  bool onlineOnly = onlyOnlinePlay;
  ReadEnum(r, "buildtype", bt);
  r.Text("buildversion", version);
  r.Float("adInterval", interval);
  r.Bool("onlyOnlinePlay", onlineOnly);
  r.Text("passPhrase", phrase);
  r.Text("connectAddress", address);
  r.Text("youtubeAddress", youtube);
  r.Text("tiktokAddress", tiktok);
  r.Text("instagramAddress", instagram);
  std::string error;
  if (!r.Ok() || !FromJson(data, error)) {
    engine::log::Error("GlobalSetting", "the GlobalSetting asset is broken: {}", r.Ok() ? error : r.Error());
    return false;
  }
  buildtype = bt;
  buildversion = version;
  adInterval = interval;
  onlyOnlinePlay = onlineOnly;
  passPhrase = phrase;
  connectAddress = address;
  youtubeAddress = youtube;
  tiktokAddress = tiktok;
  instagramAddress = instagram;
  return true;
}

nlohmann::ordered_json GlobalSetting::ToJson() const {
  // Only the player's choices are written. Build settings and addresses stay out of the file, so a
  // changed asset takes effect without an old save overriding it.
  nlohmann::ordered_json j;
  j["language"] = ToInt(language);
  j["sound"] = sound;
  j["haptic"] = haptic;
  return j;
}

bool GlobalSetting::FromJson(const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  // Starting from the current values lets a file without, say, "haptic" keep the setting already
  // in memory.
  Languagemode lang = language;
  bool s = sound, h = haptic;
  r.Enum("language", lang);
  r.Bool("sound", s);
  r.Bool("haptic", h);
  if (!r.Ok()) {
    error = r.Error();
    return false;
  }
  language = lang;
  sound = s;
  haptic = h;
  return true;
}

void GlobalSetting::Load(std::function<void()> oncomplete) {
  if (!Serializer::LoadJson(kGlobalSettingFile, *this)) {
    // Reset calls Apply itself, so the settings take effect on this path as well. A caller that
    // has to continue in either case can't rely on `oncomplete` alone.
    Reset();
    return;
  }
  Apply();
  if (oncomplete) oncomplete();
}

void GlobalSetting::Save() {
  pendingSave_.Request([this] { SaveNow(); });
}

void GlobalSetting::FlushPendingSave() {
  if (pendingSave_.Cancel()) SaveNow();
}

bool GlobalSetting::HasPendingSave() const { return pendingSave_.Pending(); }

void GlobalSetting::SaveNow() {
  // Tells the debounce that its request has been served, on the timed path as well as from
  // FlushPendingSave.
  pendingSave_.Done();
  Serializer::SaveJson(kGlobalSettingFile, *this);
}

void GlobalSetting::Reset() {
  Serializer::DeleteFile(kGlobalSettingFile);
  language = Languagemode::NONE;
  sound = true;
  haptic = true;
  Apply();
  // The file was deleted above, and this request writes a fresh one holding the defaults.
  Save();
  engine::log::Info("GlobalSetting", "GlobalSetting - RESET");
}

void GlobalSetting::Apply() {
#if defined(__ANDROID__)
  platformtype = game::PlatformType::ANDROID;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE)
  platformtype = game::PlatformType::IPHONE;
#else
  platformtype = game::PlatformType::EDITOR;
#endif
  // The engine's audio is touched only while a runtime exists, so Apply can also run without one;
  // the calls through the ports below are made either way.
  if (engine::Runtime::HasCurrent()) engine::Audio::Get().SetMasterVolume(sound ? 1.0f : 0.0f);
  Port<game::Sound>::Get().SoundVolume(sound ? 1.0f : 0.0f);
  Port<game::Sound>::Get().Music(sound);
  if (haptic) {
    zrUtil::VibrateOn();
  } else {
    zrUtil::VibrateOff();
  }
  Port<DeveloperTools>::Get().Apply(buildtype);
  // Comes last, so listeners find volume, vibration and developer tools already matching the new
  // settings.
  Port<DataEvents>::Get().GlobalSettingUpdated();
}

void GlobalSetting::SetLanguage(Languagemode v) {
  language = v;
  // Apply reads the members, so the new value has to be stored first. It puts all the settings
  // into effect again, not just the one that changed.
  Apply();
  Save();
}

void GlobalSetting::SetSound(bool v) {
  sound = v;
  Apply();
  Save();
}

bool GlobalSetting::Haptic() {
  // The vibration switch wins over the member here. Only the copy in memory is refreshed: no save
  // is requested and no update is raised.
  haptic = zrUtil::IsVibrateOn();
  return haptic;
}

void GlobalSetting::SetHaptic(bool v) {
  haptic = v;
  Apply();
  Save();
}

std::string GlobalSetting::PlatformType() const { return std::string(EnumName(platformtype)); }

bool GlobalSetting::CheckConnected() {
  // The result is remembered, so IsConnected answers from the last check without touching the
  // network. The check is given a limit of kConnectTimeoutMs, 2000 ms.
  isconnect = engine::platform::Connectivity::Check(connectAddress, kConnectTimeoutMs);
  return isconnect;
}

}  // namespace game

// Encrypted and plain records in the preference store.
#include "game/data/player_prefs_ext.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/data/corrupt_save.h"
#include "game/data/global_setting.h"
#include "game/data/save_batch.h"

namespace game {

namespace {
engine::platform::Preferences& PrefsStore() { return engine::platform::Preferences::Get(); }
}  // namespace

const AES128& PlayerPrefsExt::Cipher() {
  // Made once and kept for the rest of the run. The GlobalSetting asset must therefore be loaded
  // before the first encrypted access; a phrase set later has no effect.
  static std::unique_ptr<AES128> cipher;
  if (!cipher) {
    std::string phrase;
    if (GlobalSetting* gs = GlobalSetting::I()) phrase = gs->PassPhrase();
    if (phrase.empty())
      engine::log::Error("PlayerPrefsExt",
                         "the save pass phrase is missing from the GlobalSetting asset; saved stores cannot be read");
    cipher = std::make_unique<AES128>(phrase);
  }
  return *cipher;
}

std::string PlayerPrefsExt::StoredKey(const std::string& key, bool encryption) {
  // Finding an entry again depends on Encrypt giving the same text for the same key each time.
  return encryption ? Cipher().Encrypt(key) : key;
}

bool PlayerPrefsExt::HasKey(const std::string& key, bool encryption) {
  return PrefsStore().HasKey(StoredKey(key, encryption));
}

void PlayerPrefsExt::DeleteKey(const std::string& key, bool encryption) {
  std::string stored = StoredKey(key, encryption);
  SaveBatch::DropPreference(stored);
  SaveBatch::DropUnsavedPreference(stored);
  PrefsStore().DeleteKey(stored);
}

void PlayerPrefsExt::SetText(const std::string& key, std::string_view json, bool encryption) {
  std::string stored = StoredKey(key, encryption);
  std::string value = encryption ? Cipher().Encrypt(json) : std::string(json);
  // The purse's every save carries the store's record: an unchanged one is
  // not written again (the store keeps its entries in memory, so the look
  // costs no disk).
  if (PrefsStore().HasKey(stored) && PrefsStore().GetString(stored, "") == value) {
    SaveBatch::DropPreference(stored);
    return;
  }
  if (SaveBatch::IsOpen())
    SaveBatch::TakePreference(stored, std::move(value));
  else
    PrefsStore().SetString(stored, value);
}

std::optional<std::string> PlayerPrefsExt::GetText(const std::string& key, bool encryption) {
  std::string stored = StoredKey(key, encryption);
  if (!PrefsStore().HasKey(stored)) return std::nullopt;
  std::string text = PrefsStore().GetString(stored, "");
  if (!encryption || text.empty()) return text;
  std::string error;
  std::optional<std::string> plain = Cipher().Decrypt(text, &error);
  if (!plain) Unreadable(key, encryption, error);
  return plain;
}

bool PlayerPrefsExt::ParseJson(const std::string& text, nlohmann::json& out, std::string& error) {
  // The library reports bad text by throwing; here that becomes false plus a message, and `out`
  // keeps its value.
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
    return false;
  }
}

void PlayerPrefsExt::Unreadable(const std::string& key, bool encryption, std::string_view reason) {
  std::string stored = StoredKey(key, encryption);
  // The copy holds the text exactly as stored, so that it can be put back
  // under the same key.
  std::string text = PrefsStore().GetString(stored, "");
  if (CorruptSave::KeepText(key, text, reason).empty()) return;  // keep the entry: the copy failed
  PrefsStore().DeleteKey(stored);
}

}  // namespace game

// Records stored as JSON in the preference store, optionally encrypted:
// with encryption both the key and the text are AES128 cipher texts, so the
// plain key "Stage1" and the encrypted one never meet.
//
// A stored text that cannot be read back (bad Base64, bad padding, no JSON,
// a field of the wrong type) is copied aside into the data folder with a
// warning, its entry is removed, and the default is returned.
#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/aes128.h"

namespace game {

// What PlayerPrefsExt stores: T::ToJson() and T::FromJson(json, error).
template <class T>
concept PrefsRecord = requires(const T& t, const nlohmann::json& j, std::string& e) {
  { t.ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
  { T::FromJson(j, e) } -> std::same_as<std::optional<T>>;
};

class PlayerPrefsExt {
 public:
  template <PrefsRecord T>
  static void SetObject(const std::string& key, const T& value, bool encryption) {
    SetText(key, nlohmann::ordered_json(value.ToJson()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            encryption);
  }

  template <PrefsRecord T>
  static std::optional<T> GetObject(const std::string& key, std::optional<T> defaultValue, bool encryption) {
    std::optional<std::string> text = GetText(key, encryption);
    if (!text || text->empty()) return defaultValue;
    std::string error;
    nlohmann::json doc;
    if (!ParseJson(*text, doc, error)) {
      Unreadable(key, encryption, error);
      return defaultValue;
    }
    std::optional<T> value = T::FromJson(doc, error);
    if (!value) {
      Unreadable(key, encryption, error);
      return defaultValue;
    }
    return value;
  }

  static bool HasKey(const std::string& key, bool encryption);
  static void DeleteKey(const std::string& key, bool encryption);

  // The key as it is stored.
  static std::string StoredKey(const std::string& key, bool encryption);
  // The cipher, made at first use from the pass phrase of the GlobalSetting
  // asset.
  static const AES128& Cipher();

  // The plain text stored under `key` (decrypted when encryption is on).
  // Nothing when absent or unreadable (then kept aside).
  static std::optional<std::string> GetText(const std::string& key, bool encryption);
  static void SetText(const std::string& key, std::string_view json, bool encryption);

 private:
  static bool ParseJson(const std::string& text, nlohmann::json& out, std::string& error);
  static void Unreadable(const std::string& key, bool encryption, std::string_view reason);
};

}  // namespace game

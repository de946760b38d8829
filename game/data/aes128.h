// The cipher of the per-store save records and of their preference keys:
// AES-128-CBC with PKCS7 padding, Base64 text. Key and vector are the same
// 16 bytes derived from the pass phrase, so equal texts give equal cipher
// texts — which is what lets an encrypted key name be looked up.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class AES128 {
 public:
  using Key = std::array<uint8_t, 16>;

  explicit AES128(std::string_view passPhrase);

  // UTF-8 text → AES → Base64 with padding.
  std::string Encrypt(std::string_view text) const;
  // Base64 → AES → UTF-8 text; nothing (with `error`) for bad Base64 or bad
  // padding.
  std::optional<std::string> Decrypt(std::string_view text, std::string* error = nullptr) const;

  // The MD5 of the phrase's UTF-8 bytes, read as UTF-8 (ill-formed parts
  // become U+FFFD), written as UTF-8 again, first 16 bytes, zero-padded.
  static Key DeriveKey(std::string_view passPhrase);
  const Key& KeyBytes() const { return key_; }

  // `bytes` as well-formed UTF-8: every maximal ill-formed part becomes
  // U+FFFD (EF BF BD), as decoders that follow Unicode's practice do.
  static std::string ToWellFormedUtf8(std::string_view bytes);

 private:
  Key key_;
};

}  // namespace game

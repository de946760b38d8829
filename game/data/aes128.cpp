// Key derivation and the AES-128 round trip of save texts.
#include "game/data/aes128.h"

#include <algorithm>

#include "engine/platform/crypto.h"

namespace game {

namespace crypto = engine::platform::crypto;

namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or the
// length of its maximal ill-formed prefix as a negative number.
int SequenceAt(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t lead = b(0);
  if (lead < 0x80) return 1;
  int need;
  uint8_t lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead == 0xE0) {
    need = 2;
    lo = 0xA0;
  } else if (lead >= 0xE1 && lead <= 0xEC) {
    need = 2;
  } else if (lead == 0xED) {
    need = 2;
    hi = 0x9F;  // no surrogates
  } else if (lead >= 0xEE && lead <= 0xEF) {
    need = 2;
  } else if (lead == 0xF0) {
    need = 3;
    lo = 0x90;
  } else if (lead >= 0xF1 && lead <= 0xF3) {
    need = 3;
  } else if (lead == 0xF4) {
    need = 3;
    hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;  // a continuation byte alone, C0, C1, F5 … FF
  }
  for (int i = 1; i <= need; ++i) {
    if (static_cast<size_t>(i) >= s.size()) return -i;
    uint8_t c = b(static_cast<size_t>(i));
    uint8_t min = i == 1 ? lo : 0x80, max = i == 1 ? hi : 0xBF;
    if (c < min || c > max) return -i;
  }
  return need + 1;
}

}  // namespace

std::string AES128::ToWellFormedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    int n = SequenceAt(bytes);
    if (n > 0) {
      out.append(bytes.substr(0, static_cast<size_t>(n)));
      bytes.remove_prefix(static_cast<size_t>(n));
    } else {
      out.append("\xEF\xBF\xBD");
      bytes.remove_prefix(static_cast<size_t>(-n));
    }
  }
  return out;
}

AES128::Key AES128::DeriveKey(std::string_view passPhrase) {
  crypto::Block digest = crypto::Md5(passPhrase);
  std::string text = ToWellFormedUtf8(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
  Key key{};
  std::copy_n(text.begin(), std::min(text.size(), key.size()), key.begin());
  return key;
}

AES128::AES128(std::string_view passPhrase) : key_(DeriveKey(passPhrase)) {}

std::string AES128::Encrypt(std::string_view text) const {
  return crypto::Base64Encode(crypto::Aes128CbcEncrypt(text, key_, key_));
}

std::optional<std::string> AES128::Decrypt(std::string_view text, std::string* error) const {
  std::string bytes, plain, why;
  if (!crypto::Base64Decode(text, bytes, why) || !crypto::Aes128CbcDecrypt(bytes, key_, key_, plain, why)) {
    if (error) *error = why;
    return std::nullopt;
  }
  return ToWellFormedUtf8(plain);
}

}  // namespace game

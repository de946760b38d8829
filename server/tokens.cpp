// Tokens from OpenSSL's generator, hashed with SHA-256.
#include "server/tokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {

namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
  static const char* kDigits = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    // High half first, in lower case: 0xAF becomes "af". LooksLikeToken accepts only these digits,
    // so changing the case here would make it refuse new tokens.
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("the random generator failed");
  return Hex(buf.data(), bytes);
}

}  // namespace

std::string NewToken() { return RandomHex(32); }
std::string NewPlayerId() { return RandomHex(16); }

std::string HashToken(std::string_view token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // The buffer fits the largest OpenSSL digest; `len` comes back as 32 for SHA-256, giving 64
  // digits.
  if (EVP_Digest(token.data(), token.size(), digest, &len, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, len);
}

bool SameHash(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp needs equal lengths. Returning early here reveals only the length, which is 64
  // for every HashToken result.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool LooksLikeToken(std::string_view token) {
  // NewToken's 32 bytes give 64 digits.
  if (token.size() != 64) return false;
  for (char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace server

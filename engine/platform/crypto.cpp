// MD5, AES-128-CBC and Base64 through OpenSSL's EVP interface.
#include "engine/platform/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace engine::platform::crypto {

namespace {

// Wraps OpenSSL calls so that callers deal only in byte strings and 16-byte blocks. The cipher
// functions own their context through a smart pointer, so early returns release it too. Output
// buffers are first made large enough for the worst case and then cut to the length the call
// reports. Decryption and decoding work in a local buffer and fill the caller's string only on
// success; otherwise they return false with a reason.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

std::string OpenSslError(const char* what) {
  // Takes the oldest queued error, then empties the queue so that a later failure does not report
  // leftovers of this one.
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return what;
  char buf[256];
  ERR_error_string_n(code, buf, sizeof buf);
  return std::string(what) + ": " + buf;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Block Md5(std::string_view data) {
  Block out{};
  unsigned int n = 0;
  EVP_Digest(data.data(), data.size(), out.data(), &n, EVP_md5(), nullptr);
  return out;
}

std::string Aes128CbcEncrypt(std::string_view plain, const Block& key, const Block& iv) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  // The padding adds 1 to 16 bytes: 20 bytes become 32, and 16 also become 32, because a full last
  // block is followed by a whole block of padding.
  std::string out(plain.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  // Encrypting cannot fail for valid parameters; a failure here means
  // libcrypto itself is broken, and an empty result is then the safest.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), o, &n1, Bytes(plain), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    ERR_clear_error();
    return {};
  }
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

bool Aes128CbcDecrypt(std::string_view cipher, const Block& key, const Block& iv, std::string& out,
                      std::string& error) {
  if (cipher.empty() || cipher.size() % 16 != 0) {
    error = "the data is not whole 16-byte blocks (" + std::to_string(cipher.size()) + " bytes)";
    return false;
  }
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  std::string buf(cipher.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(buf.data());
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), o, &n1, Bytes(cipher), static_cast<int>(cipher.size())) != 1) {
    error = OpenSslError("decryption failed");
    return false;
  }
  // DecryptUpdate holds the last block back until its padding is checked here. For 32 bytes that
  // carry 20, n1 is 16 and n2 is 4.
  if (EVP_DecryptFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    error = OpenSslError("bad padding");
    return false;
  }
  buf.resize(static_cast<size_t>(n1 + n2));
  out = std::move(buf);
  return true;
}

std::string Base64Encode(std::string_view bytes) {
  // The extra byte is for the NUL that EVP_EncodeBlock writes: 5 bytes give 8 characters, so 9 are
  // reserved and n is 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool Base64Decode(std::string_view text, std::string& out, std::string& error) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsBlank(c)) clean.push_back(c);
  if (clean.size() % 4 != 0) {
    error = "Base64 text of " + std::to_string(clean.size()) + " characters is not whole groups of four";
    return false;
  }
  // At most two "=" count as padding; a third is caught below as an invalid character.
  size_t pad = 0;
  while (pad < clean.size() && pad < 2 && clean[clean.size() - 1 - pad] == '=') ++pad;
  for (size_t i = 0; i + pad < clean.size(); ++i) {
    char c = clean[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!ok) {
      error = "Base64 text has an invalid character at " + std::to_string(i);
      return false;
    }
  }
  std::string buf(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(buf.data()), Bytes(clean), static_cast<int>(clean.size()));
  if (n < 0) {
    error = "Base64 text could not be decoded";
    return false;
  }
  // EVP_DecodeBlock counts padding as zero bytes: for "TQ==" n is 3 and pad is 2, which leaves the
  // single byte "M".
  buf.resize(static_cast<size_t>(n) - pad);
  out = std::move(buf);
  return true;
}

}  // namespace engine::platform::crypto

// The few cryptographic building blocks the save records need: MD5, AES-128
// in CBC mode with PKCS7 padding, and standard Base64 with padding. Backed by
// OpenSSL's libcrypto.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::platform::crypto {

using Block = std::array<uint8_t, 16>;

Block Md5(std::string_view data);

// Bytes in, bytes out (std::string as a byte buffer).
std::string Aes128CbcEncrypt(std::string_view plain, const Block& key, const Block& iv);
// False with `error` when the input is not whole blocks or its padding is
// wrong (which is also what a wrong key usually gives).
bool Aes128CbcDecrypt(std::string_view cipher, const Block& key, const Block& iv, std::string& out, std::string& error);

std::string Base64Encode(std::string_view bytes);
// Strict standard alphabet; blanks (space, tab, CR, LF) are ignored, the
// rest must be whole groups of four with "=" padding only at the end.
bool Base64Decode(std::string_view text, std::string& out, std::string& error);

}  // namespace engine::platform::crypto

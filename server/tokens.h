// Bearer tokens and player ids. A token is 32 random bytes written as hex;
// the store keeps only its SHA-256, so a copy of the database signs nobody
// in. Hashes are compared in constant time.
#pragma once

#include <string>
#include <string_view>

namespace server {

// 32 bytes from the system's random generator, as 64 hex digits.
std::string NewToken();
// 16 random bytes as 32 hex digits.
std::string NewPlayerId();
// SHA-256 of the token, as 64 hex digits.
std::string HashToken(std::string_view token);
// Equal texts, compared without an early exit.
bool SameHash(std::string_view a, std::string_view b);
// Whether `token` has the form NewToken makes (so junk never reaches the
// store).
bool LooksLikeToken(std::string_view token);

}  // namespace server

// The save cipher: key derivation, round trips, known answers and the
// failures a damaged cipher text must produce.
#include "game/data/aes128.h"

#include <gtest/gtest.h>

namespace {

using game::AES128;

constexpr const char* kPhrase = "!QuArTzHaRbOuRsKyE72";

// The key of kPhrase, derived outside the game:
//   printf '%s' '!QuArTzHaRbOuRsKyE72' | openssl dgst -md5 -binary
//     → a1 11 84 f8 24 a7 9c 1f 43 5e 52 40 0a be 0c 62
// read as UTF-8 with U+FFFD for a1, 84, f8, a7, 9c and be, written again as
// UTF-8 and cut to 16 bytes.
constexpr AES128::Key kKey = {0xef, 0xbf, 0xbd, 0x11, 0xef, 0xbf, 0xbd, 0xef,
                              0xbf, 0xbd, 0x24, 0xef, 0xbf, 0xbd, 0xef, 0xbf};

TEST(AES128, DerivesTheKeyFromThePassPhrase) { EXPECT_EQ(AES128::DeriveKey(kPhrase), kKey); }

// Cipher texts made with
//   K=efbfbd11efbfbdefbfbd24efbfbdefbf
//   printf '%s' TEXT | openssl enc -aes-128-cbc -K $K -iv $K -base64 -A
TEST(AES128, MatchesOpenSslCommandLine) {
  struct Case {
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"", "x4Fg26VApaIlzDZo8QS6Jw=="},
      {"Stage1", "Ltbl3c7aWorWyULVRNPKOg=="},
      {"Stage2", "kdrV+eoBBnF66Tz4R7qahw=="},
      {R"({"Point":25,"Player_position":{"x":7.5,"y":0.0,"z":-3.25}})",
       "jv8hYmUl0nB1Uj22eu1nQq9hjLEFRMINLmaRRydH5/U4EIWgGthZ2/E9U25Ppy6JsaJe9qc8nOucGmQzxi795g=="},
      {"Kasse 1 \u2013 100 \u20ac \u2713", "q9iICebr/k6Ld9p4Erlz6+TRqL338ECw465gklUHDyI="},
  };
  AES128 aes(kPhrase);
  for (const Case& c : cases) {
    EXPECT_EQ(aes.Encrypt(c.plain), c.cipher) << c.plain;
    EXPECT_EQ(aes.Decrypt(c.cipher), std::optional<std::string>(c.plain)) << c.cipher;
  }
}

TEST(AES128, RoundTripsAndIsDeterministic) {
  AES128 aes(kPhrase);
  std::string longText(1000, 'x');
  for (std::string text : {std::string(), std::string("a"), std::string(15, 'q'), std::string(16, 'q'),
                           std::string("\xed\x95\x9c\xea\xb8\x80 \xf0\x9f\x91\x95"), longText}) {
    std::string once = aes.Encrypt(text);
    EXPECT_EQ(aes.Encrypt(text), once) << "same text, same cipher text";
    EXPECT_EQ(aes.Decrypt(once), std::optional<std::string>(text));
  }
  EXPECT_NE(AES128("another phrase").Encrypt("Stage1"), aes.Encrypt("Stage1"));
}

TEST(AES128, RejectsDamagedCipherTexts) {
  AES128 aes(kPhrase);
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"characters outside Base64", "Ltbl3c7a!orWyULVRNPKOg=="},
      {"Base64 cut short", "Ltbl3c7aWorWyULVRNPKOg="},
      {"not whole blocks", "QUJD"},  // "ABC"
      // made with key and vector 00112233…eeff, so our padding check fails
      {"another key's padding", "qFyvkq81fPZcQ+OAP9HSlzk7yN4XiD5/QAZbR+0VWjw="},
      {"one block dropped", "jv8hYmUl0nB1Uj22eu1nQq9hjLEFRMINLmaRRydH5/U4EIWgGthZ2/E9U25Ppy6J"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(aes.Decrypt(c.text, &error), std::nullopt) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

// Each maximal ill-formed part becomes one U+FFFD.
TEST(AES128, WellFormedUtf8ReplacesMaximalIllFormedParts) {
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9", "\xC3\xA9"},                  // é stays
      {"\xF0\x9F\x91\x95", "\xF0\x9F\x91\x95"},  // a four-byte character stays
      {"\xA1", R},                               // a lone continuation byte
      {"\xE2\x82", R},                           // a three-byte character cut short
      {"\xF0\x9F\x91"
       "a",
       R + "a"},                            // cut short, then ASCII
      {"\xC0\xAF", R + R},                  // an overlong lead never starts a character
      {"\xED\xA0\x80", R + R + R},          // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
      {"\xF8\x24", R + "$"},
  };
  for (const Case& c : cases) EXPECT_EQ(AES128::ToWellFormedUtf8(c.in), c.out);
}

}  // namespace

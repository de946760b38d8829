// Feeds any bytes to the readers of a store's save record, the way the
// preference store hands them over: as the cipher text (Base64 → AES →
// UTF-8) and as the plain JSON inside it. A record that reads must write
// back a record that reads as the same one (the range clamps leave nothing
// for a second read to change), and the cipher must give back what it got.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/aes128.h"
#include "game/data/user_data.h"

namespace {

const game::AES128& Cipher() {
  static const game::AES128 cipher("coastique fuzz phrase");
  return cipher;
}

void ReadRecord(std::string_view text) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return;
  std::string error;
  std::optional<game::UserData> first = game::UserData::FromJson(doc, error);
  if (!first) {
    if (error.empty()) std::abort();  // a refusal must say why
    return;
  }
  std::string again = first->ToJson().dump();
  std::optional<game::UserData> second = game::UserData::FromJson(nlohmann::json::parse(again), error);
  if (!second || !(*second == *first)) std::abort();  // what was saved does not read back as itself
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The stored text as it stands: most are refused, as a damaged entry is.
  std::string error;
  if (std::optional<std::string> plain = Cipher().Decrypt(bytes, &error))
    ReadRecord(*plain);
  else if (error.empty())
    std::abort();
  // The input as the record inside: through the cipher and back.
  std::string sealed = Cipher().Encrypt(bytes);
  std::optional<std::string> opened = Cipher().Decrypt(sealed, &error);
  if (!opened || *opened != game::AES128::ToWellFormedUtf8(bytes)) std::abort();
  ReadRecord(*opened);
  return 0;
}

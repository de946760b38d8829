// Feeds any text to the table reader: it must never crash, and every row it
// gives must be keyed by the header's columns only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/csv_reader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<game::CsvRow> rows = game::CSVReader::Parse(text);
  if (rows.empty()) return 0;
  std::string_view body = text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
  std::vector<std::string_view> header = game::CSVReader::SplitFields(game::CSVReader::SplitLines(body)[0]);
  std::set<std::string, std::less<>> columns(header.begin(), header.end());
  for (const game::CsvRow& row : rows)
    for (const auto& [key, value] : row)
      if (!columns.count(key)) std::abort();  // a row holds a column the header does not name
  return 0;
}

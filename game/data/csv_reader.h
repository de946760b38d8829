// The reader of the named tables: a comma-separated text asset becomes a list
// of rows, each a map from the header's column names to a cell. A cell is an
// integer when its text reads as one, else a float when it reads as one, else
// the text itself. A field between double quotes may hold commas.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

using CsvValue = std::variant<int32_t, float, std::string>;
using CsvRow = std::map<std::string, CsvValue, std::less<>>;

// The cell as an integer; nothing for a float or a text.
std::optional<int32_t> CsvInt(const CsvValue& v);
// The cell as a float only when it was written as one ("2.0", not "2").
std::optional<float> CsvFloat(const CsvValue& v);
// The cell as a number, integer or float.
std::optional<float> CsvNumber(const CsvValue& v);

class CSVReader {
 public:
  // Reads the text asset "tables/<name>". A missing table logs
  // "<name> 파일이 없음" and gives no rows.
  static std::vector<CsvRow> Read(std::string_view name);
  // The same for a table's text already in hand.
  static std::vector<CsvRow> Parse(std::string_view text);

  // Any line break ends a line: "\r\n", "\n\r", "\n" or "\r", tried in that
  // order, so "\n\r" is one break.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // Splits at every comma that stands outside double quotes.
  static std::vector<std::string_view> SplitFields(std::string_view line);
  // Quotes trimmed from both ends, backslashes removed, then integer, float
  // or text.
  static CsvValue ParseValue(std::string_view field);
};

}  // namespace game

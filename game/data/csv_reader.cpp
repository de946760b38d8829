// Reading the named tables.
#include "game/data/csv_reader.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace game {

namespace {

// Turns comma-separated text into typed rows. Read loads the asset and hands its text to Parse,
// which takes the first line as column names and splits and types the fields of the others. The
// splitters return views into the caller's text, which must outlive them, while the rows own their
// strings. Lines are cut before quotes are looked at, so a quoted field cannot span lines.
constexpr char kCsvReaderLog[] = "CSVReader";

std::string_view TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(kBlank);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlank) - b + 1);
}

// Blanks around the number and a leading plus sign are allowed, as the
// tables are typed by hand.
std::string_view NumberBody(std::string_view s) {
  s = TrimBlanks(s);
  // from_chars accepts no leading plus, so "+5" loses it here; "+-5" keeps it, fails to parse and
  // stays text.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

bool ParseInt(std::string_view s, int32_t& out) {
  s = NumberBody(s);
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up, so "2.0" is refused here and left to ParseFloat. An integer
  // beyond int32, such as 3000000000, fails too and ends up as a float.
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
  s = NumberBody(s);
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  // "nan" and "inf" are words in a table, not numbers.
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::optional<int32_t> CsvInt(const CsvValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  return std::nullopt;
}

std::optional<float> CsvFloat(const CsvValue& v) {
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::nullopt;
}

std::optional<float> CsvNumber(const CsvValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::nullopt;
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\n' && c != '\r') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    bool pair = i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c;
    i += pair ? 2 : 1;
    start = i;
  }
  // Text that ends in a break gives a last empty line, which Parse skips.
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
  // A comma splits when an even number of quotes follows it on the line.
  std::vector<bool> evenAfter(line.size() + 1);
  int quotes = 0;
  // Walking from the right gives each position the parity of the quotes after it in one pass. In
  // a,"b,c" the first comma has two quotes after it and splits; the second has one and stays.
  for (size_t i = line.size(); i-- > 0;) {
    evenAfter[i] = quotes % 2 == 0;
    if (line[i] == '"') ++quotes;
  }
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',' && evenAfter[i]) {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(line.substr(start));
  return fields;
}

CsvValue CSVReader::ParseValue(std::string_view field) {
  size_t b = field.find_first_not_of('"');
  field = b == std::string_view::npos ? std::string_view{} : field.substr(b, field.find_last_not_of('"') - b + 1);
  std::string text;
  text.reserve(field.size());
  for (char c : field)
    if (c != '\\') text.push_back(c);
  int32_t i = 0;
  // The integer goes first because ParseFloat would accept "2" as well.
  if (ParseInt(text, i)) return i;
  float f = 0;
  if (ParseFloat(text, f)) return f;
  return text;
}

std::vector<CsvRow> CSVReader::Parse(std::string_view text) {
  // A byte order mark would otherwise stick to the first column's name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRow> rows;
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.size() <= 1) return rows;
  std::vector<std::string_view> headerFields = SplitFields(lines[0]);
  std::vector<std::string> header(headerFields.begin(), headerFields.end());
  rows.reserve(lines.size() - 1);
  for (size_t n = 1; n < lines.size(); ++n) {
    std::vector<std::string_view> fields = SplitFields(lines[n]);
    // This drops blank lines and also lines that start with a comma. A first field written as ""
    // still holds its quotes here, so its row is kept.
    if (fields.empty() || fields[0].empty()) continue;
    CsvRow& row = rows.emplace_back();
    // A short line leaves its missing columns out of the row, and fields beyond the header are
    // ignored. When a column name repeats, the later field wins.
    for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
      row.insert_or_assign(header[j], ParseValue(fields[j]));
  }
  return rows;
}

std::vector<CsvRow> CSVReader::Read(std::string_view name) {
  std::optional<std::string> text = engine::Resources::LoadText("tables/" + std::string(name));
  if (!text) {
    engine::log::Error(kCsvReaderLog, "{} 파일이 없음", name);
    return {};
  }
  return Parse(*text);
}

}  // namespace game

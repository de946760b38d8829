// The named-table reader: line breaks, quoted fields, and how a cell becomes
// an integer, a float or a text.
#include "game/data/csv_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "support/temp_folder.h"

namespace {

using game::CSVReader;
using game::CsvValue;

// The whole field has to read as a number: "12abc" stays text, and so does "nan". Quotes and
// backslashes are dropped, and 3000000000 becomes a float because it is past the int32_t maximum
// of 2147483647.
TEST(CsvReaderTest, CellsBecomeIntegersFloatsOrText) {
  struct Case {
    std::string field;
    CsvValue expected;
  };
  const Case cases[] = {
      {"12", int32_t{12}},
      {"-3", int32_t{-3}},
      {" 7 ", int32_t{7}},
      {"0.5", 0.5f},
      {"2.0", 2.0f},  // written with a point: a float, not the integer 2
      {"1e3", 1000.0f},
      {"3000000000", 3e9f},  // too large for an integer
      {"\"1,5\"", std::string("1,5")},
      {"\"12\"", int32_t{12}},  // quotes go before the number is read
      {"\"\"hi\"\"", std::string("hi")},
      {"a\\b\\", std::string("ab")},
      {"nan", std::string("nan")},
      {"12abc", std::string("12abc")},
      {"", std::string("")},
  };
  for (const Case& c : cases) {
    CsvValue v = CSVReader::ParseValue(c.field);
    // Comparing the index first shows a wrong kind, such as integer 2 for float 2.0, apart from a
    // wrong value.
    EXPECT_EQ(v.index(), c.expected.index()) << c.field;
    EXPECT_EQ(v, c.expected) << c.field;
  }
}

// Splitting leaves the quotes in the fields; ParseValue takes them off later. Each comma outside
// quotes adds a field, so "a,," gives three and an empty line gives one empty field.
TEST(CsvReaderTest, CommasInsideQuotesDoNotSplit) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,\"1,5\",c", {"a", "\"1,5\"", "c"}},
      {"\"x,y\",\"z\"", {"\"x,y\"", "\"z\""}},
      {"a,,", {"a", "", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    auto got = CSVReader::SplitFields(c.line);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.fields) << c.line;
  }
}

// "\r\n" and "\n\r" each count as one break, while "\n\n" is two with an empty line between. A
// break at the end leaves an empty last line.
TEST(CsvReaderTest, AnyLineBreakEndsALine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a\nb", {"a", "b"}},       {"a\r\nb", {"a", "b"}},     {"a\n\rb", {"a", "b"}},
      {"a\rb\r", {"a", "b", ""}}, {"a\n\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    auto got = CSVReader::SplitLines(c.text);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines);
  }
}

TEST(CsvReaderTest, RowsMapHeaderNamesToCells) {
  // The text opens with a UTF-8 byte order mark, which must not stick to the first header name, or
  // the lookup of "NAME" would fail.
  auto rows = CSVReader::Parse(
      "\xEF\xBB\xBFNAME,PRICE,SPEED\r\n"
      "shirt,\"1,5\",0.5\r\n"
      ",ignored,1\r\n"  // no first field: not a row
      "hat,12\r\n"      // short: the row lacks SPEED
      "coat,3,1.5,extra\r\n");
  // Fatal, because the checks below index into the rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("NAME"), CsvValue(std::string("shirt")));
  EXPECT_EQ(rows[0].at("PRICE"), CsvValue(std::string("1,5")));
  EXPECT_EQ(rows[0].at("SPEED"), CsvValue(0.5f));
  EXPECT_EQ(rows[1].at("PRICE"), CsvValue(int32_t{12}));
  EXPECT_FALSE(rows[1].contains("SPEED"));
  // The fourth cell, "extra", has no header to go under and is dropped.
  EXPECT_EQ(rows[2].size(), 3u);
  EXPECT_TRUE(CSVReader::Parse("ONLY,HEADER").empty());
}

// CsvInt and CsvFloat take only their own kind and convert nothing; CsvNumber accepts an integer
// as a float but still refuses text.
TEST(CsvReaderTest, TypedReadsOfACell) {
  EXPECT_EQ(game::CsvInt(CsvValue(int32_t{4})), 4);
  EXPECT_EQ(game::CsvInt(CsvValue(4.0f)), std::nullopt);
  EXPECT_EQ(game::CsvFloat(CsvValue(int32_t{2})), std::nullopt);  // "2" fails a float read
  EXPECT_EQ(game::CsvFloat(CsvValue(2.0f)), 2.0f);
  EXPECT_EQ(game::CsvNumber(CsvValue(int32_t{2})), 2.0f);
  EXPECT_EQ(game::CsvNumber(CsvValue(std::string("x"))), std::nullopt);
}

TEST(CsvReaderTest, ReadsATableAssetAndNamesAMissingOne) {
  const testing_support::TempFolder folder("csv");
  ASSERT_TRUE(folder);
  const auto& root = folder.path();
  std::filesystem::create_directories(root / "tables");
  // The temporary stream closes at the end of the statement, so the table is on disk before it is
  // read. Its last line has no line break and must still count as a row.
  std::ofstream(root / "tables" / "lvTable.csv") << "MIN,MAX\n0,19\n20,49";
  auto old = engine::Resources::Root();
  engine::Resources::SetRoot(root);
  engine::log::Capture log;
  auto rows = CSVReader::Read("lvTable");
  auto none = CSVReader::Read("nosuchTable");
  // The root is shared by the whole program, so it is put back before the fatal check below can
  // leave the test early.
  engine::Resources::SetRoot(old);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].at("MAX"), CsvValue(int32_t{49}));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(log.Contains("nosuchTable 파일이 없음"));
}

}  // namespace

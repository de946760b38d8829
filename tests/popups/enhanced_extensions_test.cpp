// The skin-set names and the fixed-format date reader of EnhancedExtensions.
#include "game/ui/enhanced_extensions.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using game::SkinFlags;
namespace ee = game::EnhancedExtensions;

// Table-driven checks of a flag-to-name conversion and a strict date parser. The first test casts
// raw bit values to the flag type and compares the returned names, order included. The second
// parses text to an optional time point and, where one is expected, breaks it back into local
// calendar fields for comparison.
TEST(EnhancedExtensions, SkinToKeysNamesTheSetBitsLowestFirst) {
  struct Case {
    int32_t bits;
    std::vector<std::string> keys;
  };
  // The third row is written 8, 2, 65536 but expects the names in rising bit order: 2, then 8,
  // then 65536. Zero gives an empty list.
  const Case cases[] = {
      {0, {}},
      {1, {"koala"}},
      {8 | 2 | 65536, {"rapper", "cowboy", "cat_uniform_fm"}},
      {8388608, {"melonlulu_uniform_fm"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ee::SkinToKeys(static_cast<SkinFlags>(c.bits)), c.keys) << c.bits;
}

TEST(EnhancedExtensions, ToDateTimeReadsOnlyTextThatFitsTheFormat) {
  struct Case {
    const char* text;
    const char* format;
    bool ok;
    int year, month, day, hour, minute, second;
  };
  // A date without a time reads as midnight. Rejected rows leave their numbers at zero, since the
  // loop skips them.
  const Case cases[] = {
      {"2024-07-01 09:05:03", "yyyy-MM-dd HH:mm:ss", true, 2024, 7, 1, 9, 5, 3},
      {"01/07/2024", "dd/MM/yyyy", true, 2024, 7, 1, 0, 0, 0},
      {"2024-7-01 09:05:03", "yyyy-MM-dd HH:mm:ss", false},
      {"2024-07-01 09:05", "yyyy-MM-dd HH:mm:ss", false},
      {"2024-07-01 09:05:03 ", "yyyy-MM-dd HH:mm:ss", false},
      {"2024-04-31 00:00:00", "yyyy-MM-dd HH:mm:ss", false},
      {"2024-07-01 24:00:00", "yyyy-MM-dd HH:mm:ss", false},
      {"", "yyyy-MM-dd HH:mm:ss", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto t = ee::ToDateTime(c.text, c.format);
    // Must stop the test on a mismatch: an empty optional may not be dereferenced below.
    ASSERT_EQ(t.has_value(), c.ok);
    if (!c.ok) continue;
    const std::time_t tt = game::LocalTime::Clock::to_time_t(*t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // tm counts years from 1900 and months from 0, so July 2024 arrives as 124 and 6.
    EXPECT_EQ(tm.tm_year + 1900, c.year);
    EXPECT_EQ(tm.tm_mon + 1, c.month);
    EXPECT_EQ(tm.tm_mday, c.day);
    EXPECT_EQ(tm.tm_hour, c.hour);
    EXPECT_EQ(tm.tm_min, c.minute);
    EXPECT_EQ(tm.tm_sec, c.second);
  }
}

}  // namespace

// The short price text, the countdown texts and the counters' abbreviation.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/ui/enhanced_extensions.h"
#include "game/ui/ui_manager.h"

namespace {

using game::UIManager;

// Tables of inputs and exact texts for the static number formatters, checked without a scene or
// game state. Each failure prints the input that caused it.
struct Case {
  int in;
  const char* out;
};

// The remainder is dropped up to one hundredth of the unit and shown from just above it: 1010
// gives 1K but 1011 gives 1.01K, and likewise 1010000 and 1010001. Further digits are cut, so 1099
// is 1.09K.
TEST(NumberText, ShortPriceKeepsTwoTruncatedDecimalsAndDropsSmallRemainders) {
  const Case cases[] = {
      {0, "0"},        {999, "999"},       {1000, "1K"},       {1010, "1K"},        {1011, "1.01K"},
      {1099, "1.09K"}, {1500, "1.50K"},    {1050, "1.05K"},    {999999, "999.99K"}, {1000000, "1M"},
      {1010000, "1M"}, {1010001, "1.01M"}, {1050000, "1.05M"}, {2345678, "2.34M"},  {12345678, "12.34M"},
      {-5, "-5"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIManager::GetNumberStr(c.in), c.out) << c.in;
}

TEST(NumberText, TimerShowsSecondsThenMinutesAndSeconds) {
  const Case cases[] = {{-1, ""}, {0, "0S"}, {59, "59S"}, {60, "1M 0S"}, {125, "2M 5S"}, {3599, "59M 59S"}};
  for (const Case& c : cases) EXPECT_EQ(UIManager::SetTimer(c.in), c.out) << c.in;
}

// Minutes do not roll over into hours, so 6000 s is 100:00. A negative time reads 00:00 here,
// where SetTimer gives an empty text.
TEST(NumberText, BoostTimerPadsMinutesAndSeconds) {
  const Case cases[] = {{0, "00:00"}, {9, "00:09"}, {307, "05:07"}, {600, "10:00"}, {6000, "100:00"}, {-3, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(UIManager::TimerText(c.in), c.out) << c.in;
}

TEST(NumberText, KiloAbbreviationTruncatesTowardsMinusInfinity) {
  auto kilo = [](const std::string& v, const char* unit) { return v + "<size=85%>" + unit + "</size>"; };
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(0), "0");
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(999), "999");
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(1000), kilo("1", "K"));
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(1234), kilo("1.23", "K"));
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(1999), kilo("1.99", "K"));
  // 1.15 has no exact binary form and is stored slightly low, so cutting a floating value
  // carelessly would show 1.14.
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(1150), kilo("1.15", "K"));
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(25999999), kilo("25.99", "M"));
  // Five characters with the sign: a thousand unit, rounded down.
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(-1234), kilo("-1.24", "K"));
  // -0.999 rounded down to two decimals is -1.00, shown as -1.
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(-999), kilo("-1", "K"));
  EXPECT_EQ(game::EnhancedExtensions::ToStringKilo(INT_MAX), kilo("2.14", "B"));
}

}  // namespace

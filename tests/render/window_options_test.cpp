// The window's and the picture's command-line options: good values land in
// the options, bad ones are refused with the option named.
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// Each row gives the arguments as a list, with a value either in the next entry or after an equals
// sign. The refusals cover a lone number, a zero or negative side, a value given to a plain flag,
// and two options that exclude each other.
TEST(WindowOptionsTest, ParsesGoodValuesAndNamesBadOnes) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* errorMentions;
  } cases[] = {
      {{"--window", "720x1280"}, true, ""},
      {{"--window=360x640", "--gles", "--msaa", "0"}, true, ""},
      {{"--scene", "RenderTest", "--screenshot", "a.png", "--at", "2.5"}, true, ""},
      {{"--window", "720"}, false, "--window"},
      {{"--window", "0x100"}, false, "--window"},
      {{"--window", "100x-5"}, false, "--window"},
      {{"--msaa", "3"}, false, "--msaa"},
      {{"--at", "-1"}, false, "--at"},
      {{"--gles=1"}, false, "--gles"},
      {{"--headless", "--screenshot", "a.png"}, false, "--headless"},
  };
  for (const Case& c : cases) {
    // Fresh options for each row keep one row's values out of the next.
    app::Options o;
    app::ParseResult r = app::ParseOptions(c.args, o);
    EXPECT_EQ(r.ok, c.ok) << c.args[0] << ": " << r.error;
    if (!c.ok) {
      // The text to look for is read only for refused rows, so good rows leave it empty.
      EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << r.error;
    }
  }
  app::Options o;
  ASSERT_TRUE(app::ParseOptions({"--window", "720x1280", "--gles", "--screenshot", "s.png", "--at", "1.5"}, o).ok);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_TRUE(o.gles);
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_DOUBLE_EQ(o.screenshotAt, 1.5);
  // Options that were not parsed show the defaults.
  app::Options defaults;
  EXPECT_EQ(defaults.windowWidth, 540) << "portrait by default";
  EXPECT_EQ(defaults.windowHeight, 960);
}

}  // namespace

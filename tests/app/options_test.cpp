// The command line: values, errors that name the option.
#include <gtest/gtest.h>

#include "app/options.h"

TEST(Options, ParsesValuesInBothForms) {
  app::Options o;
  // Mixes flags without a value, values in the following argument and a value after "=", so one
  // call covers how the parser steps over each form.
  auto r = app::ParseOptions({"--headless", "--frames", "10", "--sim-seconds=2.5", "--seed", "7", "--data-dir", "d"}, o);
  // Stops the test on failure, since frames and simSeconds are dereferenced below and need to hold
  // a value.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.frames, 10);
  EXPECT_DOUBLE_EQ(*o.simSeconds, 2.5);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.dataDir, "d");
}

TEST(Options, StoreAndAutoplay) {
  app::Options o;
  auto r = app::ParseOptions({"--stage", "Stage2.Cat", "--autoplay", "--unlock-all"}, o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(o.stage, "Stage2.Cat");
  EXPECT_TRUE(o.autoplay);
  EXPECT_TRUE(o.unlockAll);
  EXPECT_TRUE(o.scene.empty());
}

TEST(Options, ErrorsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* mention;
  };
  // Numbers must be consumed whole, so "1.5x" and "1e3" are refused and not cut short to 1.5 and
  // 1. Flags refuse a value, even a plausible one. Where two options clash, the table fixes which
  // one is blamed: --scene when it is combined with --stage, but --unlock-all when that is
  // combined with --scene.
  const Case cases[] = {
      {{"--no-such-option"}, "--no-such-option"},
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--sim-seconds", "nan"}, "--sim-seconds"},
      {{"--sim-seconds", "1.5x"}, "--sim-seconds"},
      {{"--seed", "1e3"}, "--seed"},
      {{"--headless=yes"}, "--headless"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--stage", ""}, "--stage"},
      {{"--autoplay=1"}, "--autoplay"},
      {{"--stage", "Stage1", "--scene", "TestRoom"}, "--scene"},
      {{"--unlock-all=yes"}, "--unlock-all"},
      {{"--unlock-all", "--scene", "TestRoom"}, "--unlock-all"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a value stored by one cannot clash with the next.
    app::Options o;
    auto r = app::ParseOptions(c.args, o);
    EXPECT_FALSE(r.ok) << c.args[0];
    EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
  }
}

// The texts the store scripts show: every guide of the two scripts (table
// "tutorial", tuto01 … tuto26) and every speech bubble (table "ui", sp-01 …
// sp-14) has its English line, so no raw key reaches the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/resources.h"
#include "game/ui/hud_text.h"
#include "support/game_state_fixture.h"

namespace {

class ShippedTexts : public testing_support::GameStateTest {
 protected:
  void SetUp() override { SetUpGameState({.tag = "texts", .assets = COASTIQUE_SOURCE_ASSETS}); }
};

std::string Key(const char* prefix, int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%02d", prefix, n);
  return buf;
}

TEST_F(ShippedTexts, EveryGuideAndSpeechBubbleHasItsEnglishLine) {
  struct Range {
    const char* table;
    const char* prefix;
    int last;
  };
  for (const Range& r : {Range{"tutorial", "tuto", 26}, Range{"ui", "sp-", 14}}) {
    for (int n = 1; n <= r.last; ++n) {
      const std::string key = Key(r.prefix, n);
      const std::string text = game::hud::Text(r.table, key);
      EXPECT_FALSE(text.empty()) << r.table << "/" << key;
      EXPECT_NE(text, key) << r.table << "/" << key << " has no English line";
    }
  }
}

}  // namespace

// The texts the game shows before the localiser runs: every guide of the two
// scripts (table "tutorial", tuto01 … tuto26), every speech bubble (table
// "ui", sp-01 … sp-14), the clear toast and every store's name (table
// "game") has its English line, so no raw key reaches the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/port.h"
#include "game/hub/localization.h"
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

TEST_F(ShippedTexts, TheHubsToastsReadTheEnglishTableWithoutALocaliser) {
  ASSERT_FALSE(game::Port<game::Localization>::Has());
  const game::Localization& strings = game::Port<game::Localization>::Get();
  EXPECT_EQ(strings.Localize("game", "stageclear"), "Store cleared!");
  for (const char* store : {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Zaba", "Stage5.SammyTigers",
                            "Stage6.Sidney", "Stage7.Cussi", "Stage8.TopEpic"}) {
    EXPECT_NE(strings.Localize("game", store), store) << store << " has no name";
    EXPECT_TRUE(engine::Resources::LoadText(std::string("settings/StageProfiles/") + store + ".json"))
        << store << " is no store any more: take it out of the names";
  }
  // A key without a line shows itself, and says so once.
  engine::log::Capture capture;
  EXPECT_EQ(strings.Localize("game", "no-such-key"), "no-such-key");
  EXPECT_EQ(strings.Localize("game", "no-such-key"), "no-such-key");
  EXPECT_EQ(capture.Count("no English line 'no-such-key'"), 1);
}

}  // namespace

// The world map's popups on the shipped map: a store's earnings from its
// curves and the clock, collected at double value once however many icons
// fly (also when the flight is cut short), the earning level raised by an
// advertisement or jewels within its curve, the way there or back; and the
// open-a-new-store popup's free, advertisement and jewel ways in.
#include <gtest/gtest.h>

#include "game/data/serializer.h"

#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/localization.h"
#include "game/ui/enhanced_extensions.h"
#include "map/map_fixture.h"

namespace {

using game::StageState;
using map_testing::MapTest;

class EarningPopupTest : public MapTest {
 protected:
  // The player is in the second store; the first earns while away.
  game::UiPopup_YouareHere& OpenEarning(double minutesAway, int lastEarning = 0, int jewels = 10) {
    // Progress stamps each store's check time with now and Earner zeroes lastEarning, so the
    // test's own values go in after both. The whole setup has to be in place before LoadMap and
    // the tap that opens the popup.
    Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
    game::StageProfile& p = Store("Stage1");
    Earner(p, 10, 500);
    p.lastEarning = lastEarning;
    p.timeLastChecked = Ago(minutesAway);
    data->jewel = jewels;
    data->money = 1000;
    LoadMap();
    Tap(Tappable(Balloon("Stage1")));
    RunFrames(1);
    auto* popup = map->FindPopup<game::UiPopup_YouareHere>();
    EXPECT_TRUE(popup && Open(*popup));
    return *popup;
  }
  std::string Toasted(size_t i = 0) const { return i < popups.toasts.size() ? popups.toasts[i].first : ""; }
  static std::string System(const char* key) { return game::EnglishText("system", key); }
};

struct EarningCase {
  double minutes;
  int lastEarning;
  int earnings;
};

class EarningsTest : public EarningPopupTest, public ::testing::WithParamInterface<EarningCase> {};

TEST_P(EarningsTest, WholeMinutesOfTheRewardOnTopOfWhatWasCarriedUpToTheCap) {
  const EarningCase& c = GetParam();
  game::UiPopup_YouareHere& popup = OpenEarning(c.minutes, c.lastEarning);
  EXPECT_EQ(popup.reward, 10);
  EXPECT_EQ(popup.rewardmax, 500);
  EXPECT_EQ(popup.earnings, c.earnings);
  EXPECT_EQ(popup.levelrewardsAccumulated->text, game::EnhancedExtensions::ToStringKilo(c.earnings));
  EXPECT_EQ(popup.levelrewardsMax->text, "500");
  EXPECT_EQ(popup.levels->text, "<size=80%>Lv.</size>1");
  EXPECT_EQ(popup.levelrewards->text, "+10/m");
  EXPECT_EQ(popup.storeName->text, game::EnglishText("game", "Stage1"));
}

// At 10 a minute with a cap of 500: 90.5 minutes count as 90 and give 900, cut to 500; 30.9 count
// as 30 and give 300, or 450 on top of 150 carried; half a minute gives 0.
INSTANTIATE_TEST_SUITE_P(Clock, EarningsTest,
                         ::testing::Values(EarningCase{90.5, 0, 500}, EarningCase{30.9, 0, 300},
                                           EarningCase{30.9, 150, 450}, EarningCase{0.5, 0, 0},
                                           // A clock set back earns nothing and takes nothing.
                                           EarningCase{-60, 120, 120}));

// The development clock (--clock-offset) moves the game's time: store 1,
// left just now, shows an hour of its shipped curve an hour on, and no more
// than its cap two hours on.
TEST_F(EarningPopupTest, TheShiftedClockEarnsStoreOneAnHourOfItsCurve) {
  // Sets the store up by hand rather than through OpenEarning, which would replace the shipped
  // curves with the test's own.
  Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
  game::StageProfile& p = Store("Stage1");
  p.levelcurrent = 1;
  p.lastEarning = 0;
  p.timeLastChecked = game::LocalTime::Format(now);
  LoadMap();
  RunFor(2.5);
  // 30 minutes at 10 give 300 and 60 give 600; 120 would give 1200 but stop at the cap of 600.
  for (const auto& [offset, want] : {std::pair{1800.0, 300}, {3600.0, 600}, {7200.0, 600}}) {
    game::LocalTime::SetOffset(offset);
    Tap(Tappable(Balloon("Stage1")));
    RunFor(0.5);
    auto* popup = map->FindPopup<game::UiPopup_YouareHere>();
    ASSERT_TRUE(popup && Open(*popup));
    EXPECT_EQ(popup->reward, 10) << "store 1 earns 10 a minute at level 1";
    EXPECT_EQ(popup->rewardmax, 600);
    EXPECT_EQ(popup->earnings, want) << offset << " s on";
    popup->Close();
    RunFor(1);
  }
}

TEST_F(EarningPopupTest, ABrokenCheckTimeKeepsWhatWasCarriedAndCountsFromNow) {
  Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
  game::StageProfile& p = Store("Stage1");
  Earner(p, 10, 500);
  p.lastEarning = 70;
  // Cannot be read as a time, so no minutes can be counted from it: the popup keeps the 70 carried
  // and writes the current time over it.
  p.timeLastChecked = "yesterday";
  LoadMap();
  engine::log::Capture capture;
  Tap(Tappable(Balloon("Stage1")));
  RunFrames(1);
  auto* popup = map->FindPopup<game::UiPopup_YouareHere>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->earnings, 70);
  EXPECT_TRUE(capture.Contains("'yesterday' is no time"));
  EXPECT_EQ(p.timeLastChecked, game::LocalTime::Format(now));
  // The fixture's clock returns this variable, so moving it moves the game's time. Three minutes
  // at 10 on top of 70 make 100.
  now += std::chrono::minutes(3);
  popup->Refresh();
  EXPECT_EQ(popup->earnings, 100);
}

TEST_F(EarningPopupTest, DoubleByJewelsPaysTwiceTheEarningsOnceHoweverManyIconsFly) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9);
  // Doubling costs 3 jewels, taken before the money arrives, and pays 2 × 300 = 600 on top of the
  // 1000.
  Tap(popup.EarningsBtnJewel.Get());
  RunFor(0.25);
  // More than one icon has to be in the air, or paying once per icon would look the same as paying
  // once.
  EXPECT_GT(popup.IconsFlying(), 1);
  EXPECT_EQ(data->jewel, 7);
  EXPECT_EQ(data->money, 1000) << "the money arrives with the first icon half way";
  // A second tap while the icons fly buys nothing more.
  Tap(popup.EarningsBtnJewel.Get());
  RunFor(1.5);
  EXPECT_EQ(data->money, 1600);
  EXPECT_EQ(data->jewel, 7);
  EXPECT_EQ(popup.IconsFlying(), 0) << "every icon went back to its pool";
  EXPECT_EQ(Store("Stage1").timeLastChecked, game::LocalTime::Format(now));
  EXPECT_EQ(Store("Stage1").lastEarning, 0);
  EXPECT_EQ(popup.earnings, 0) << "the count starts again";
}

TEST_F(EarningPopupTest, DoubleByAdvertisementPaysOnlyWhenItRewards) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9);
  Tap(popup.EarningsBtnAds.Get());
  ASSERT_EQ(ads.shown, 1);
  // Counted before the advertisement has finished, so this event marks the showing and not the
  // reward.
  EXPECT_EQ(analytics.Count("ADS_REWARD", "ST1", "EARNING_DOUBLE"), 1);
  // Runs the close callback without the success one. The next tap must then work again, so an
  // unrewarded advertisement leaves the 300 uncollected and the button usable.
  ads.Finish(false);
  RunFor(1.5);
  EXPECT_EQ(data->money, 1000);
  Tap(popup.EarningsBtnAds.Get());
  ads.Finish(true);
  RunFor(1.5);
  EXPECT_EQ(data->money, 1600);
  EXPECT_EQ(data->jewel, 10);
}

TEST_F(EarningPopupTest, LeavingWhileTheIconsFlyStillPaysWhatWasBought) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9);
  Tap(popup.EarningsBtnJewel.Get());
  RunFor(0.1);
  ASSERT_TRUE(popup.CreditPending());
  // No frame runs between this tap and the checks, so the payout, the save and the request to load
  // the store all have to happen inside the click.
  Tap(popup.btnConfirm.Get());  // visit the first store
  EXPECT_EQ(data->money, 1600);
  EXPECT_EQ(data->jewel, 7);
  // Paid and saved as one, with no wait: the purse on disk holds the
  // earnings, and the store's count on disk starts again.
  nlohmann::json purse, store;
  ASSERT_TRUE(game::Serializer::LoadJson("GlobalData", purse));
  ASSERT_TRUE(game::Serializer::LoadJson("Stage1", store));
  // The default of -1 makes a missing key fail; with 0 as the default, an absent lastEarning would
  // pass the next check.
  EXPECT_EQ(purse.value("money", -1), 1600);
  EXPECT_EQ(store.value("lastEarning", -1), 0);
  EXPECT_EQ(popup.IconsFlying(), 0);
  EXPECT_EQ(loads, std::vector<std::string>{"Stage1"});
}

TEST_F(EarningPopupTest, NothingEarnedSaysSoAndSpendsNothing) {
  game::UiPopup_YouareHere& popup = OpenEarning(0.5);
  // Both ways to double have to refuse, hence the two toasts: half a minute is no whole minute, so
  // there is nothing to double.
  Tap(popup.EarningsBtnJewel.Get());
  Tap(popup.EarningsBtnAds.Get());
  RunFor(1.0);
  ASSERT_EQ(popups.toasts.size(), 2u);
  EXPECT_EQ(Toasted(0), System("earning-empty"));
  // The line before would also hold if both lookups gave back the bare key; this rules that out.
  EXPECT_NE(Toasted(0), "earning-empty") << "the toast reads the string table";
  EXPECT_EQ(popups.toasts[0].second, 3.0f);
  EXPECT_EQ(ads.shown, 0);
  EXPECT_EQ(data->jewel, 10);
  EXPECT_EQ(data->money, 1000);
}

TEST_F(EarningPopupTest, TooFewJewelsGreyTheDoubleAndLeaveOnlyTheAdvertisementToLevelUp) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9, 0, 2);
  EXPECT_EQ(popup.EarningsBtnJewel->GetComponent<engine::Image>()->sprite->name, popup.DeactiveButtonSprite);
  EXPECT_FALSE(Shown(popup.LevelupBtnJewel));
  EXPECT_TRUE(Shown(popup.LevelupBtnAds));
  Tap(popup.EarningsBtnJewel.Get());
  RunFor(1.0);
  EXPECT_EQ(data->jewel, 2);
  EXPECT_EQ(data->money, 1000);
  EXPECT_EQ(popups.shop, 0) << "the earning popup's jewel buttons do nothing then";
}

TEST_F(EarningPopupTest, LevelUpByJewelsCarriesTheEarningsAndClimbsTheCurve) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9);
  EXPECT_EQ(popup.EarningsBtnJewel->GetComponent<engine::Image>()->sprite->name, popup.ActiveButtonSprite);
  ASSERT_TRUE(Shown(popup.LevelupBtnJewel));
  Tap(popup.LevelupBtnJewel.Get());
  RunFrames(2);
  game::StageProfile& p = Store("Stage1");
  EXPECT_EQ(p.levelcurrent, 2);
  EXPECT_EQ(data->jewel, 7);
  // The 300 moves into lastEarning and the check time is set to now. Otherwise the same 30 minutes
  // would be counted anew at the level 2 rate, as 600.
  EXPECT_EQ(p.lastEarning, 300) << "what was earned so far is kept";
  EXPECT_EQ(p.timeLastChecked, game::LocalTime::Format(now));
  EXPECT_EQ(Toasted(), System("earning-level-up"));
  // The reward curve runs from 10 at level 1 to 100 at level 10, so level 2 gives 10 + 90 / 9 =
  // 20.
  EXPECT_EQ(popup.reward, 20);
  EXPECT_EQ(popup.earnings, 300);
}

TEST_F(EarningPopupTest, LevelUpByAdvertisementOnlyWhenItRewards) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9, 0, 0);
  Tap(popup.LevelupBtnAds.Get());
  ads.Finish(false);
  EXPECT_EQ(Store("Stage1").levelcurrent, 1);
  Tap(popup.LevelupBtnAds.Get());
  ads.Finish(true);
  EXPECT_EQ(Store("Stage1").levelcurrent, 2);
  // Two advertisements were shown and one rewarded, so a count of 1 means that this event is
  // logged with the reward.
  EXPECT_EQ(analytics.Count("ADS_REWARD", "ST1", "EARNING_LVUP"), 1);
}

TEST_F(EarningPopupTest, AtTheTopLevelNothingIsSpentAndNoAdvertisementIsShown) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9);
  game::StageProfile& p = Store("Stage1");
  for (int level : {10, 12}) {  // the curve's last level, and one past it
    SCOPED_TRACE(level);
    popups.toasts.clear();
    p.levelcurrent = level;
    popup.Refresh();
    Tap(popup.LevelupBtnJewel.Get());
    // Called directly and not by a tap, so the refusal has to come from the method itself,
    // whatever the button looks like.
    popup.ShowAdsOfflineLevelup();
    RunFrames(2);
    EXPECT_EQ(p.levelcurrent, level);
    EXPECT_EQ(data->jewel, 10);
    EXPECT_EQ(ads.shown, 0);
    ASSERT_EQ(popups.toasts.size(), 2u);
    EXPECT_EQ(Toasted(0), System("earning-level-max"));
    EXPECT_EQ(Toasted(1), System("earning-level-max"));
  }
}

TEST_F(EarningPopupTest, ALevelBelowTheCurveIsRaisedToItsFirstLevel) {
  Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
  game::StageProfile& p = Store("Stage1");
  // The store's level is 1, two below the curve's start. One purchase has to go straight to 3,
  // since a step to 2 would still lie before the curve and leave the reward at 30.
  Earner(p, 30, 900, 3);  // the curve starts at level 3
  p.timeLastChecked = Ago(10);
  data->jewel = 10;
  LoadMap();
  Tap(Tappable(Balloon("Stage1")));
  RunFrames(1);
  auto* popup = map->FindPopup<game::UiPopup_YouareHere>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->reward, 30) << "below its first level the curve holds its first value";
  Tap(popup->LevelupBtnJewel.Get());
  RunFrames(2);
  EXPECT_EQ(p.levelcurrent, 3);
}

TEST_F(EarningPopupTest, ConfirmTravelsToAnotherStoreAndReturnsFromTheCurrentOneAfterAMoment) {
  game::UiPopup_YouareHere& popup = OpenEarning(30.9);
  EXPECT_EQ(popup.confirmText->text, game::EnglishText("ui", "worldmap-visit"));
  popup.Close();
  RunFor(0.4);
  Tap(Tappable(Balloon("Stage2.Cat")));
  RunFrames(1);
  ASSERT_EQ(popup.stageProfile, &Store("Stage2.Cat"));
  EXPECT_EQ(popup.confirmText->text, game::EnglishText("ui", "worldmap-return"));
  Tap(popup.btnConfirm.Get());
  RunFor(0.4);
  EXPECT_TRUE(unloads.empty());
  RunFor(0.2);
  EXPECT_EQ(unloads, std::vector<std::string>{"1.WorldMap"});
  EXPECT_TRUE(loads.empty());
}

TEST_F(EarningPopupTest, TheNextStorePopupOnlyInforms) {
  Progress({}, "Stage1", {"Stage1"});
  LoadMap();
  Tap(Tappable(Balloon("Stage2.Cat")));
  RunFrames(1);
  auto* next = map->FindPopup<game::UiPopup_Next>();
  ASSERT_TRUE(next && Open(*next));
  EXPECT_EQ(next->storeName->text, game::EnglishText("game", "Stage2.Cat"));
  EXPECT_EQ(next->stageIcon->sprite->name, "worldmap/Stage2.Cat");
  Tap(next->btnConfirm.Get());
  RunFor(0.4);
  EXPECT_FALSE(Open(*next));
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(ads.shown, 0);
}

class OpenStoreTest : public MapTest {
 protected:
  // The first store cleared with `points`; the second can be opened.
  game::UiPopup_OpenNewStore& OpenNewStore(int points, int jewels) {
    // The ten-hour-old check time goes in after Progress, which would overwrite it; it lets a test
    // see that entering stamps the current time. The alarm flag is raised for the same purpose:
    // entering has to clear it.
    Progress({"Stage1"}, "Stage1", {"Stage1"});
    Store("Stage1").equipmentsPoint = points;
    Store("Stage2.Cat").timeLastChecked = Ago(600);
    data->jewel = jewels;
    game::GameInfo::SetIsNewStageOpen(1);
    LoadMap();
    Tap(Tappable(Balloon("Stage2.Cat")));
    RunFrames(1);
    auto* popup = map->FindPopup<game::UiPopup_OpenNewStore>();
    EXPECT_TRUE(popup && Open(*popup));
    return *popup;
  }
};

TEST_F(OpenStoreTest, ACompleteStoreOpensTheNextForFree) {
  // The two sides of the threshold: at 99 points the store must be paid for, at 100 it is free.
  // The 99 pass asks for no load, so loads holds a single name at the end.
  for (int points : {99, 100}) {
    SCOPED_TRACE(points);
    game::UiPopup_OpenNewStore& popup = OpenNewStore(points, 5);
    const bool free = points >= 100;
    EXPECT_EQ(Shown(popup.btnEnter), free);
    EXPECT_EQ(Shown(popup.btnAdsFree), !free);
    EXPECT_EQ(Shown(popup.btnUseJewel), !free);
    EXPECT_EQ(popup.jewelText->text, "3");
    if (free) {
      Tap(popup.btnEnter.Get());
      EXPECT_EQ(loads, std::vector<std::string>{"Stage2.Cat"});
      EXPECT_EQ(game::GameInfo::isNewStageOpen(), 0) << "the map button's alarm is cleared";
      EXPECT_EQ(Store("Stage2.Cat").timeLastChecked, game::LocalTime::Format(now));
      EXPECT_EQ(data->jewel, 5);
    }
    // The next pass loads the map anew; with the old one still there, finding a balloon by name
    // could hit the wrong map.
    rt().Scenes().UnloadScene(*map->gameObject().GetScene());
    RunFrames(1);
  }
}

TEST_F(OpenStoreTest, JewelsOpenTheStoreAMomentAfterPayingAndTooFewOpenTheShop) {
  game::UiPopup_OpenNewStore& popup = OpenNewStore(90, 2);
  Tap(popup.btnUseJewel.Get());
  EXPECT_EQ(popups.shop, 1);
  EXPECT_EQ(data->jewel, 2);
  data->jewel = 5;
  // The price of 3 is taken at once, 5 to 2, while the store opens about 1.5 s later.
  Tap(popup.btnUseJewel.Get());
  EXPECT_EQ(data->jewel, 2);
  // Had this tap counted, the 2 jewels left would be too few and open the shop again; the shop
  // count of 1 at the end rules that out.
  Tap(popup.btnUseJewel.Get());  // while paying: ignored
  RunFor(1.4);
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(data->jewel, 2);
  RunFor(0.2);
  EXPECT_EQ(loads, std::vector<std::string>{"Stage2.Cat"});
  EXPECT_EQ(popups.shop, 1);
}

TEST_F(OpenStoreTest, JewelsPaidForAStoreThatWasNotEnteredComeBack) {
  game::UiPopup_OpenNewStore& popup = OpenNewStore(90, 5);
  Tap(popup.btnUseJewel.Get());
  EXPECT_EQ(data->jewel, 2);
  RunFor(0.5);
  // Leaves the map 0.5 s into the wait of about 1.5 s. The time run afterwards passes the moment
  // the store would have opened, so both the refund from 2 to 5 and the absence of a load are
  // settled.
  rt().Scenes().UnloadScene(*map->gameObject().GetScene());
  RunFor(1.5);
  EXPECT_EQ(data->jewel, 5);
  EXPECT_TRUE(loads.empty());
}

TEST_F(OpenStoreTest, AnAdvertisementOpensTheStoreOnlyWhenItRewards) {
  game::UiPopup_OpenNewStore& popup = OpenNewStore(90, 0);
  Tap(popup.btnAdsFree.Get());
  ads.Finish(false);
  EXPECT_TRUE(loads.empty());
  // Unlike the event for doubled earnings, this one is logged with the reward: 0 after the first
  // advertisement, 1 after the second.
  EXPECT_EQ(analytics.Count("ADS_REWARD", "ST2", "STAGE_OPEN"), 0);
  Tap(popup.btnAdsFree.Get());
  ads.Finish(true);
  EXPECT_EQ(loads, std::vector<std::string>{"Stage2.Cat"});
  EXPECT_EQ(analytics.Count("ADS_REWARD", "ST2", "STAGE_OPEN"), 1);
  EXPECT_TRUE(Open(popup)) << "the popup stays while the advertisement plays";
}

}  // namespace

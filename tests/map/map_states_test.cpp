// The world map's stores and buttons as the saved data makes them: each
// store's state (and its balloon and popup) from the cleared stores, the
// stores entered, their places in the list and the store being played, the
// renamed fourth store included; the point total and the office and
// collection buttons, decided only after every store has reported; the
// office's red dot; the balloons' pop-in; the zoom-out after a clear; and
// the office and back buttons.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_property.h"
#include "game/hub/localization.h"
#include "map/map_fixture.h"

namespace {

using game::StageState;
using map_testing::kStores;
using map_testing::MapTest;

// Short names keep the eight states of a table row on one line, so a row reads across in the order
// of the stores.
constexpr StageState N = StageState::None, Here = StageState::YouAreHere, Next = StageState::Next,
                     Earn = StageState::Earning, NewStore = StageState::OpenANewStore;

// One saved game and what the map must make of it. The fields cleared, prev and opened are written
// before the map loads; states, clearedAfter and prevAfter are compared once it has.
struct StateCase {
  const char* what;
  std::vector<std::string> cleared;
  const char* prev;
  std::set<std::string> opened;
  // Entry i belongs to kStores[i]. The test's loops also run to a fixed 8, so a new store means
  // changing this size, the rows and the loops together.
  StageState states[8];
  // What the cleared list and the store played last read afterwards.
  std::vector<std::string> clearedAfter;
  // Differs from prev in the two rows that were played under "Stage4.Jaba", which must read
  // "Stage4.Zaba" once the map has loaded.
  const char* prevAfter;
};

// Rows three and four differ in the store being played. Played in Stage2.Cat, the uncleared second
// store makes the third Next; played in Stage1, the same second store earns and the third stays
// hidden.
const StateCase kStateCases[] = {
    {"a fresh game with the first store played: the second is next, the rest hidden",
     {},
     "Stage1",
     {"Stage1"},
     {Here, Next, N, N, N, N, N, N},
     {},
     "Stage1"},
    {"the first store cleared: the second can be opened",
     {"Stage1"},
     "Stage1",
     {"Stage1"},
     {Here, NewStore, N, N, N, N, N, N},
     {"Stage1"},
     "Stage1"},
    {"moved on to the second: the first earns, the third is next",
     {"Stage1"},
     "Stage2.Cat",
     {"Stage1", "Stage2.Cat"},
     {Earn, Here, Next, N, N, N, N, N},
     {"Stage1"},
     "Stage2.Cat"},
    {"back in the first: the second earns because it was entered, uncleared",
     {"Stage1"},
     "Stage1",
     {"Stage1", "Stage2.Cat"},
     {Here, Earn, N, N, N, N, N, N},
     {"Stage1"},
     "Stage1"},
    {"two cleared, back in the first: the third can be opened",
     {"Stage1", "Stage2.Cat"},
     "Stage1",
     {"Stage1", "Stage2.Cat"},
     {Here, Earn, NewStore, N, N, N, N, N},
     {"Stage1", "Stage2.Cat"},
     "Stage1"},
    {"a cleared store earns even when its opening was not recorded",
     {"Stage1", "Stage2.Cat"},
     "Stage3.CanadaDucks",
     {"Stage3.CanadaDucks"},
     {Earn, Earn, Here, Next, N, N, N, N},
     {"Stage1", "Stage2.Cat"},
     "Stage3.CanadaDucks"},
    {"the fourth store cleared under its old name: it counts as the new one",
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Jaba"},
     "Stage4.Jaba",
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Zaba"},
     {Earn, Earn, Earn, Here, NewStore, N, N, N},
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Zaba"},
     "Stage4.Zaba"},
    {"both names of the fourth store cleared: it counts once",
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Jaba", "Stage4.Zaba"},
     "Stage4.Zaba",
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Zaba"},
     {Earn, Earn, Earn, Here, NewStore, N, N, N},
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Zaba"},
     "Stage4.Zaba"},
    {"played under its old name and not cleared: the store after it is next",
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks"},
     "Stage4.Jaba",
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks", "Stage4.Zaba"},
     {Earn, Earn, Earn, Here, Next, N, N, N},
     {"Stage1", "Stage2.Cat", "Stage3.CanadaDucks"},
     "Stage4.Zaba"},
};

class MapStatesTest : public MapTest, public ::testing::WithParamInterface<StateCase> {};

// All balloons of a row are tapped in turn on one loaded map, so every turn has to leave the
// popups closed for the one after it.
TEST_P(MapStatesTest, EachStoreTakesItsStateBalloonAndPopup) {
  const StateCase& c = GetParam();
  Progress(c.cleared, c.prev, c.opened);
  // Stale states from an earlier visit, and points to count.
  int expectedPoints = 0;
  for (size_t i = 0; i < 8; ++i) {
    // Loading has to overwrite this. A store whose state was left alone would still read Earning
    // and fail in the rows that want something else.
    Store(kStores[i]).isState = StageState::Earning;
    Store(kStores[i]).equipmentsPoint = 10 * static_cast<int>(i + 1);
    // Worked for "moved on to the second": Stage1 earns 10 and Stage2.Cat, being played, adds 20,
    // so 30 is expected; the 30 points of the third store, which is Next, stay out.
    if (c.states[i] == Here || c.states[i] == Earn) expectedPoints += 10 * static_cast<int>(i + 1);
  }
  LoadMap();
  // The whole list is compared, order included. With both names of the fourth store cleared, five
  // entries go in and four must come out, "Stage4.Zaba" last.
  EXPECT_EQ(data->stageProfilesCleared, c.clearedAfter);
  EXPECT_EQ(data->stagePrev, c.prevAfter);
  EXPECT_EQ(game::GameInfo::PointTotal(), expectedPoints) << "only stores played count their points";
  EXPECT_EQ(map->pointTotalText->text, std::to_string(expectedPoints));

  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(kStores[i]);
    const StageState want = c.states[i];
    EXPECT_EQ(Store(kStores[i]).isState, want);
    game::WorldMapStageCell* cell = Cell(kStores[i]);
    ASSERT_NE(cell, nullptr) << "every store has its cell on the map";
    EXPECT_EQ(cell->gameObject().ActiveSelf(), want != N);
    game::UiBalloon* balloon = Balloon(kStores[i]);
    // A hidden store has nothing to tap. Without the continue, the assertion below would end the
    // test at the first hidden store.
    if (want == N) {
      EXPECT_EQ(balloon, nullptr);
      continue;
    }
    // Stops the test here because the balloon is dereferenced below. The template index is the
    // state's number less one, so balloonPrefabs has to keep the order of the states; None was
    // sent away above and has no template.
    ASSERT_NE(balloon, nullptr);
    // The template of its state, placed over the cell, showing the store.
    const game::UiBalloon& tpl = *map->balloonPrefabs[static_cast<size_t>(game::ToInt(want) - 1)];
    // Reads the colour by the path "Panel/Body" without checking for null, so a template that
    // renames that child or drops its Image crashes the test instead of failing it.
    auto body = [](const game::UiBalloon& b) {
      return b.transform().Find("Panel/Body")->gameObject().GetComponent<engine::Image>()->color;
    };
    // The body colour stands for the template's identity, so the check tells two templates apart
    // only while their colours differ.
    EXPECT_EQ(body(*balloon), body(tpl));
    const auto* cellRect = cell->GetComponent<engine::RectTransform>();
    EXPECT_EQ(balloon->GetComponent<engine::RectTransform>()->anchoredPosition,
              cellRect->anchoredPosition + cell->slotoffset + balloon->offset);
    EXPECT_EQ(balloon->icon->sprite->name, Store(kStores[i]).stageicon);
    EXPECT_EQ(cell->storeName->text, game::EnglishText("game", kStores[i]));

    // A tap opens the popup of its state with its store.
    Tap(Tappable(balloon));
    RunFrames(1);
    // Stays null until an open popup is found. A second open one fails the check inside the loop,
    // and none at all fails the assertion after it.
    game::UiPopup* opened = nullptr;
    for (const auto& p : map->popups)
      if (Open(*p)) {
        EXPECT_EQ(opened, nullptr) << "one popup at a time";
        opened = p.Get();
      }
    ASSERT_NE(opened, nullptr);
    if (want == Next) {
      auto* next = dynamic_cast<game::UiPopup_Next*>(opened);
      ASSERT_NE(next, nullptr);
      // Compared by address: the popup must hold the store's own profile, not a copy with equal
      // values.
      EXPECT_EQ(next->stageProfile, &Store(kStores[i]));
    } else if (want == NewStore) {
      auto* open = dynamic_cast<game::UiPopup_OpenNewStore*>(opened);
      ASSERT_NE(open, nullptr);
      EXPECT_EQ(open->stageProfile, &Store(kStores[i]));
    } else {
      // Here and Earn both end up in this branch, since the store being played and the earning
      // ones share one popup type.
      auto* earning = dynamic_cast<game::UiPopup_YouareHere*>(opened);
      ASSERT_NE(earning, nullptr);
      EXPECT_EQ(earning->stageProfile, &Store(kStores[i]));
    }
    opened->Close();
    // Gives the popup time to close. Were it still open on the next turn, two popups would be
    // found there.
    RunFor(0.4);
  }
}

INSTANTIATE_TEST_SUITE_P(SavedProgress, MapStatesTest, ::testing::ValuesIn(kStateCases));

TEST_F(MapTest, BalloonsPopInAfterTheirDelayHalvedOnOrdinaryVisits) {
  Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
  LoadMap();
  game::UiBalloon* here = Balloon("Stage2.Cat");
  game::UiBalloon* earning = Balloon("Stage1");
  ASSERT_TRUE(here && earning);
  // The first template's bounds time both balloons, so the earning balloon has to be out by the
  // same upper bound for the last check to hold.
  const float lower = map->balloonPrefabs[0]->openDelayMinMax.x;
  // With a lower bound over 1 s, the first run below lasts more than 0.4 s, a real stretch in
  // which the balloon must still be hidden.
  ASSERT_GT(lower, 1.0f) << "the shipped delays are long enough to be halved";
  // A waiting balloon is active but its panel is scaled to nothing, so the scale is what shows
  // whether it has popped in.
  EXPECT_EQ(here->panel->transform().LocalScale().x, 0.0f);
  // Halved: from half the lower bound to half the upper bound.
  RunFor(lower * 0.5 - 0.1);
  EXPECT_EQ(here->panel->transform().LocalScale().x, 0.0f);
  // Both runs together come to half the upper bound plus 0.3 s, which leaves the latest balloon
  // time to grow. With bounds of 1.2 and 2 s, say, the runs are 0.5 and 0.8 s, 1.3 s in all.
  RunFor(map->balloonPrefabs[0]->openDelayMinMax.y * 0.5 - lower * 0.5 + 0.4);
  EXPECT_FLOAT_EQ(here->panel->transform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(earning->panel->transform().LocalScale().x, 1.0f);
}

TEST_F(MapTest, AfterAClearTheMapZoomsOutFromTheCurrentStoreAndBalloonsWaitInFull) {
  Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
  // Has to be set before the map loads, because loading reads the flag and clears it.
  data->worldmapSequence = true;
  LoadMap();
  engine::RectTransform* content = map->worldmapContent.Get();
  const engine::Vec2 cell = Cell("Stage2.Cat")->GetComponent<engine::RectTransform>()->anchoredPosition;
  EXPECT_TRUE(map->isAnimation);
  EXPECT_FLOAT_EQ(content->transform().LocalScale().x, 2.0f);
  // At scale 2 a cell at p lies at 2p from the content's origin, so shifting the content by -2p
  // centres it. A cell at (100, -50) would put the content at (-200, 100).
  EXPECT_EQ(content->anchoredPosition, cell * -2.0f) << "the current store fills the view";
  EXPECT_FALSE(data->worldmapSequence) << "the next visit is an ordinary one";
  // The balloons' delays were drawn in full: none is out before the lower bound.
  RunFor(map->balloonPrefabs[0]->openDelayMinMax.x - 0.1);
  EXPECT_EQ(Balloon("Stage2.Cat")->panel->transform().LocalScale().x, 0.0f);
  // The lower bound plus 0.9 s has now passed, by which time the zoom must have come to rest.
  RunFor(1.0);
  EXPECT_FALSE(map->isAnimation);
  EXPECT_FLOAT_EQ(content->transform().LocalScale().x, game::WorldMapBehaviour::kRestScale);
  EXPECT_EQ(content->anchoredPosition, engine::Vec2(0.0f));
}

TEST_F(MapTest, WithoutACurrentStoreThereIsNoZoomAndTheSequenceWaits) {
  Progress({}, "", {});
  data->worldmapSequence = true;
  LoadMap();
  RunFrames(2);
  EXPECT_FALSE(map->isAnimation);
  EXPECT_FLOAT_EQ(map->worldmapContent->transform().LocalScale().x, game::WorldMapBehaviour::kRestScale);
  // With no current store there is no cell to zoom out from, so the flag is kept for a later
  // visit.
  EXPECT_TRUE(data->worldmapSequence);
  EXPECT_EQ(Store("Stage1").isState, StageState::OpenANewStore) << "a first launch can open the first store";
}

struct ButtonsCase {
  int points;
  bool firstVisit;
  bool office, collection;
};

class MapButtonsTest : public MapTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(MapButtonsTest, OfficeAndCollectionFollowThePointsOfEveryStore) {
  const ButtonsCase& c = GetParam();
  // The points come from two stores, so the buttons can only be right once
  // every cell has reported.
  Progress({"Stage1"}, "Stage2.Cat", {"Stage1", "Stage2.Cat"});
  // Neither store reaches 80 alone: a total of 80 is split into 50 and 30, and 79 into 49 and 30.
  // A decision taken before both have reported would hide buttons that should show.
  Store("Stage1").equipmentsPoint = c.points - 30;
  Store("Stage2.Cat").equipmentsPoint = 30;
  game::GameInfo::SetPointTotal(1000);  // last visit's total is not kept
  // 0 marks a map not opened before. Loading sets it to 1 whichever way it started, as the last
  // check expects.
  game::GameInfo::SetIsOpenWorldMap(c.firstVisit ? 0 : 1);
  LoadMap();
  EXPECT_EQ(game::GameInfo::PointTotal(), c.points);
  EXPECT_EQ(Shown(map->officeBtn), c.office);
  EXPECT_EQ(Shown(map->collectionBtn), c.collection);
  EXPECT_EQ(game::GameInfo::isOpenWorldMap(), 1);
}

// 79 and 80 lie on either side of the office's limit, on a first visit and on a later one. The
// collection differs: at 79 it is hidden on the first visit but shown on a later one.
INSTANTIATE_TEST_SUITE_P(Points, MapButtonsTest,
                         ::testing::Values(ButtonsCase{79, true, false, false}, ButtonsCase{80, true, true, true},
                                           ButtonsCase{79, false, false, true}, ButtonsCase{80, false, true, true}));

struct DotCase {
  const char* what;
  const char* last;  // "LastExecutionTime"; null: never written
  // The refill's time of day in UTC; both zero means midnight.
  int spanHours, spanMinutes;
  bool due;
};

// Now is 2024-07-01 12:00:00 UTC.
const DotCase kDotCases[] = {
    {"never handed out", nullptr, 0, 0, true},
    {"handed out yesterday", "2024-06-30T23:59:00.0000000Z", 0, 0, true},
    {"handed out this morning (refill at midnight)", "2024-07-01T00:00:30.0000000Z", 0, 0, false},
    {"refill at 09:30, handed out before it", "2024-07-01T08:00:00.0000000Z", 9, 30, true},
    {"refill at 09:30, handed out after it", "2024-07-01T10:00:00.0000000Z", 9, 30, false},
    {"refill at 13:00, not yet", "2024-07-01T08:00:00.0000000Z", 13, 0, false},
    {"written with a zone: the next day there, this morning in UTC", "2024-07-02T01:00:00.0000000+14:00", 0, 0, false},
    {"written with a zone: today there, yesterday in UTC", "2024-07-01T06:00:00+09:00", 0, 0, true},
};

class OfficeDotTest : public MapTest, public ::testing::WithParamInterface<DotCase> {};

TEST_P(OfficeDotTest, TheDailyMoneyIsDueOncePerUtcDayAfterTheRefillTime) {
  const DotCase& c = GetParam();
  // Zones are turned into UTC before days are compared: 01:00 on 2 July at +14:00 is 11:00 on 1
  // July, after today's refill, so nothing is due; 06:00 on 1 July at +09:00 is 21:00 on 30 June,
  // so the money is due.
  EXPECT_EQ(game::WorldMapBehaviour::OfficeRewardDue(
                now, c.last ? c.last : "", std::chrono::hours(c.spanHours) + std::chrono::minutes(c.spanMinutes)),
            c.due);
}

INSTANTIATE_TEST_SUITE_P(LastExecutionTime, OfficeDotTest, ::testing::ValuesIn(kDotCases));

TEST_F(MapTest, TheOfficeDotLightsForMoneyDueOrHeldAndTheRefillTimeIsADevelopmentSetting) {
  Progress({"Stage1"}, "Stage1", {"Stage1"});
  // 100 points are enough to bring out the office button, which needs 80.
  Store("Stage1").equipmentsPoint = 100;
  auto& prefs = engine::platform::Preferences::Get();
  game::GameProperty::I()->OfficeRewardTime_hour = 13;  // later than now
  // Plays one whole visit: the settings go in before the load that reads them, and the map is
  // unloaded afterwards so the next call starts from a fresh one.
  auto visit = [&](game::BuildType build, const char* last, int officeMoney) {
    game::GlobalSetting::I()->buildtype = build;
    prefs.SetString("LastExecutionTime", last);
    game::GameInfo::SetOfficeMoney(officeMoney);
    LoadMap();
    // Read before the unload, because map points into the scene that is about to go.
    const bool lit = Shown(map->officeBtnReddot);
    rt().Scenes().UnloadScene(*map->gameObject().GetScene());
    RunFrames(1);
    return lit;
  };
  // Handed out this morning: in production nothing is due until tomorrow.
  EXPECT_FALSE(visit(game::BuildType::production, "2024-07-01T08:00:00.0000000Z", 0));
  // In a development build the 13:00 refill has not come either.
  EXPECT_FALSE(visit(game::BuildType::dev, "2024-07-01T08:00:00.0000000Z", 0));
  // Handed out yesterday, or money waiting in the office.
  EXPECT_TRUE(visit(game::BuildType::production, "2024-06-30T08:00:00.0000000Z", 0));
  // Same time and build as the first visit, so the 250 held in the office is the one thing that
  // can light the dot.
  EXPECT_TRUE(visit(game::BuildType::production, "2024-07-01T08:00:00.0000000Z", 250));
  // A broken time is said, and counts as due.
  engine::log::Capture capture;
  // The capture starts just before this visit, so the count of one covers this load alone.
  EXPECT_TRUE(visit(game::BuildType::production, "yesterday", 0));
  EXPECT_EQ(capture.Count("'yesterday' is no time"), 1);
}

TEST_F(MapTest, TheOfficeIsAskedForOnceAndBackReturnsToTheStore) {
  Progress({"Stage1"}, "Stage1", {"Stage1"});
  Store("Stage1").equipmentsPoint = 120;
  LoadMap();
  engine::Button* office = ButtonNamed("BtnOffice");
  ASSERT_NE(office, nullptr);
  Tap(office);
  Tap(office);
  // The second tap must add no load: the recorded list is compared whole, so a repeat would fail
  // it.
  EXPECT_EQ(loads, std::vector<std::string>{"3.Office"});
  Tap(ButtonNamed("BtnBack"));
  // Going back asks for the map to be unloaded and for no store to be loaded.
  EXPECT_EQ(unloads, std::vector<std::string>{"1.WorldMap"});
}

TEST_F(MapTest, TheCogOpensTheSettingsEachTimeItIsTapped) {
  Progress({}, "Stage1", {"Stage1"});
  LoadMap();
  engine::Button* cog = ButtonNamed("BtnSetting");
  ASSERT_NE(cog, nullptr);
  EXPECT_EQ(cog, map->settingBtn.Get());
  Tap(cog);
  Tap(cog);
  // Unlike the office button, the cog takes every tap, so two taps count as two.
  EXPECT_EQ(popups.setting, 2);
  EXPECT_TRUE(loads.empty() && unloads.empty()) << "the map stays";
}

}  // namespace

// The shipped office as the game loads it, over a fresh game state and a
// fixed clock: the points it shows, the places furnished strictly in order
// through their point signs, the two-variant choice and its cancel, the
// partial payment handed back when the office ends, and the daily money of
// the piles across a day boundary and a clock set back. Also: the office's
// generated files are what their generators write.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/summary.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/register_game.h"
#include "game/data/game_info.h"
#include "game/data/global_data.h"
#include "game/data/local_time.h"
#include "game/hub/global_event.h"
#include "game/office/build_sign_point.h"
#include "game/office/office_behaviour.h"
#include "game/office/popup_choice_office_object.h"
#include "game/stations/stack_money.h"
#include "support/game_state_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::GameInfo;
using game::OfficeBehaviour;
using Clock = game::LocalTime::Clock;

// In seconds, the unit LocalTime::SetOffset takes below: 3.0 * 3600 moves the clock three hours on
// and -1.0 * kDay one day back.
constexpr int kDay = 24 * 3600;

// A case writes the saved records, calls Visit to load the office scene over them, acts through
// signs, buttons and piles, and may Leave and Visit again to see what was kept. GameInfo and the
// preferences outlive the scene, while `office` and every reference taken from it hold only for
// the current visit.
class OfficeTest : public testing_support::GameStateTest {
 protected:
  void SetUp() override {
    SetUpGameState({.tag = "office", .assets = COASTIQUE_SOURCE_ASSETS});
    engine::Bootstrap();
    game::RegisterGameComponents();
    engine::Screen::Get().SetSize(720, 1280);
    // A fixed "now": 2024-07-01 12:00:00 UTC.
    now = Clock::from_time_t(1719835200);
    // The clock reads `now` at each call, so the refill cases can compare the stored check time
    // with the same member.
    game::LocalTime::SetClock([this] { return now; });
    // The back button test depends on this name: it expects the load "Stage1+1.WorldMap".
    game::GlobalData::I()->stagePrev = "Stage1";
    // The first visit's speech has been heard.
    GameInfo::SetOfficeFirst(1);
    // Each load request is kept as "first+second" in order. The handle is stored because the
    // lambda captures this fixture and has to be taken off the hub before the fixture goes.
    loads_ = game::GlobalEvent::I()->eventLoadSceneStartAndAdd.Subscribe(
        [this](const std::string& a, const std::string& b) { loads.push_back(a + "+" + b); });
  }
  void TearDown() override {
    // Done before the base class tears the game state down, while the hub that issued the handle
    // still stands.
    game::GlobalEvent::I()->eventLoadSceneStartAndAdd.Unsubscribe(loads_);
    GameStateTest::TearDown();
  }

  // Must run before `office`, Place, Pile or Choice is used. It checks with EXPECT because the
  // ASSERT macros return without a value, which a function returning a reference does not allow.
  // Records meant to shape the visit have to be written before the call.
  OfficeBehaviour& Visit() {
    scene = rt().Scenes().LoadScene(OfficeBehaviour::kSceneName);
    EXPECT_NE(scene, nullptr) << "scenes/3.Office.json did not load (the log says why)";
    RunFrames(2);
    office = OfficeBehaviour::Instance();
    EXPECT_NE(office, nullptr);
    return *office;
  }
  // Needs a scene loaded by Visit. Two frames run after the unloading, so callers read the saved
  // records once the office has ended; clearing `office` keeps a later line from using an object
  // of the unloaded scene.
  void Leave() {
    rt().Scenes().UnloadScene(*scene);
    RunFrames(2);
    office = nullptr;
  }
  // The player pays into the sign under way until it is paid or the points
  // run out, and the completion has run.
  game::BuildSign_point& PayCurrentSign() {
    // Taken before the payment, because its completion can move CurrentSign on to the next place.
    // The reference returned is thus the sign that was paid, which the cancel test goes on to
    // inspect.
    game::BuildSign_point* sign = office->CurrentSign();
    EXPECT_NE(sign, nullptr);
    EXPECT_TRUE(sign->gameObject().ActiveInHierarchy());
    // This only starts the payment and the frames that follow carry it out: the partial payment
    // test stops after 0.15 s with the price not yet reached, while a full second is enough here
    // to finish.
    sign->FillBuildSign();
    RunFor(1.0);
    return *sign;
  }
  // Counts from zero, like Choice().Place(). The variants shown in a place count from one.
  game::OfficeObject& Place(int i) { return *office->objectList[static_cast<size_t>(i)]; }
  game::StackMoney& Pile(int i) { return *office->moneyList[static_cast<size_t>(i)]; }
  game::Popup_ChoiceOfficeObject& Choice() { return *office->popup_choice; }
  // Reads the raw stored string past GameInfo, so the checks fix the saved format itself. A key
  // that was not written gives "".
  static std::string Pref(const char* key) { return engine::platform::Preferences::Get().GetString(key, ""); }

  Clock::time_point now;
  engine::Scene* scene = nullptr;
  OfficeBehaviour* office = nullptr;
  std::vector<std::string> loads;
  engine::EventHandle loads_;
};

TEST_F(OfficeTest, PlacesAreFurnishedInOrderAndAChoiceSignBuildsTheVariantPicked) {
  GameInfo::SetPointTotal(120);
  Visit();
  ASSERT_EQ(office->objectList.size(), 23u);
  EXPECT_EQ(office->PointTotal, 120);
  EXPECT_EQ(office->pointTxt->text, "120");
  for (int i = 0; i < 23; ++i) EXPECT_FALSE(Place(i).IsBuilt()) << "place " << i;

  // Place 0 has two variants: its sign is a choice sign priced by record 0.
  game::BuildSign_point& first = *office->CurrentSign();
  EXPECT_EQ(&first, Place(0).myBuildSign.Get());
  EXPECT_EQ(first.type, game::SignType::Office_ChoiceBuild);
  // The argument is one higher than the place's index: 1 gives the price of place 0.
  EXPECT_EQ(first.priceNumber, office->GetObjectPoint(1));
  const int price0 = first.priceNumber;
  // With a price of zero the deduction checked below would hold even if nothing had been paid.
  EXPECT_GT(price0, 0);
  EXPECT_FALSE(Place(1).myBuildSign->gameObject().ActiveSelf()) << "only the next place's sign shows";

  // The points leave the budget as the sign is paid, before the player has picked a variant. From
  // here until the pick or the cancel, the price is spent but place 0 is still unbuilt.
  PayCurrentSign();
  EXPECT_EQ(office->PointTotal, 120 - price0);
  EXPECT_EQ(office->pointTxt->text, std::to_string(120 - price0));
  ASSERT_TRUE(Choice().IsOpen());
  EXPECT_EQ(Choice().Place(), 0);
  EXPECT_EQ(Choice().boxNames[1]->text, "Mint reception desk") << "the variants' names from the string table";
  EXPECT_FALSE(Place(0).IsBuilt()) << "nothing is built before the choice";

  // Button index 1 is the second variant, stored and shown as 2; index 0 would give variant 1, as
  // the partial payment test picks.
  Choice().boxButtons[1]->OnPointerClick({});
  EXPECT_FALSE(Choice().IsOpen());
  EXPECT_EQ(Place(0).ShownVariant(), 2);
  EXPECT_EQ(GameInfo::OfficeSeqNumber(), 1);
  EXPECT_EQ(Pref("OfficeObject"), "2");
  // Once the object stands, its price is no longer a payment under way, so nothing is left to hand
  // back on leaving.
  EXPECT_EQ(GameInfo::OfficePayFor(), 0);
  RunFor(0.7);
  EXPECT_TRUE(Place(0).charObject && Place(0).charObject->ActiveSelf()) << "the receptionist arrives";

  // Place 1 has one variant: paying its sign builds it without a choice.
  game::BuildSign_point& second = *office->CurrentSign();
  EXPECT_EQ(&second, Place(1).myBuildSign.Get());
  EXPECT_EQ(second.type, game::SignType::Office_Build);
  PayCurrentSign();
  EXPECT_FALSE(Choice().IsOpen());
  EXPECT_EQ(Place(1).ShownVariant(), 1);
  EXPECT_EQ(GameInfo::OfficeSeqNumber(), 2);
  // One variant number for each built place, in building order: place 0 holds variant 2, place 1
  // variant 1. The length of the list agrees with the sequence number 2.
  EXPECT_EQ(Pref("OfficeObject"), "2,1");

  // Out of order nothing is built.
  office->CreateObject(5, 1);
  EXPECT_FALSE(Place(5).IsBuilt());
  EXPECT_EQ(GameInfo::OfficeSeqNumber(), 2);
}

TEST_F(OfficeTest, CancellingTheChoiceHandsThePointsBackAndTheSignStartsAgain) {
  GameInfo::SetPointTotal(50);
  Visit();
  game::BuildSign_point& sign = PayCurrentSign();
  ASSERT_TRUE(Choice().IsOpen());
  // Shows that the price really was taken, so that the 50 points seen after the cancel are a
  // refund and not an untouched budget.
  EXPECT_EQ(office->PointTotal, 50 - sign.priceNumber);

  // The cancel has to undo all three records together: the budget back to 50, the payment under
  // way to 0, and the sequence number still 0.
  Choice().closeBtn->OnPointerClick({});
  EXPECT_FALSE(Choice().IsOpen());
  EXPECT_EQ(office->PointTotal, 50);
  EXPECT_EQ(office->pointTxt->text, "50");
  EXPECT_EQ(GameInfo::OfficePayFor(), 0);
  EXPECT_EQ(GameInfo::OfficeSeqNumber(), 0);
  EXPECT_FALSE(Place(0).IsBuilt());
  EXPECT_TRUE(sign.gameObject().ActiveSelf()) << "the sign is back";
  EXPECT_EQ(sign.total, sign.priceNumber) << "with its whole price";
  EXPECT_TRUE(sign.isBuild) << "and pays again only from the player's next entry";
}

TEST_F(OfficeTest, WhatWasPaidIntoTheSignUnderWayComesBackWhenTheOfficeEnds) {
  GameInfo::SetPointTotal(120);
  Visit();
  PayCurrentSign();
  Choice().boxButtons[0]->OnPointerClick({});
  RunFor(0.7);
  // Read while the office is loaded, since the checks after the next visits need it.
  const int price0 = office->GetObjectPoint(1);
  // A few points into the next sign, then the player walks off.
  game::BuildSign_point* next = office->CurrentSign();
  // An ASSERT, because the pointer is used on the next line.
  ASSERT_NE(next, nullptr);
  next->FillBuildSign();
  RunFor(0.15);
  next->StopFillBuildSign();
  RunFrames(2);
  const int partial = GameInfo::OfficePayFor();
  // The amount must lie strictly between zero and the price: at zero there would be nothing to
  // hand back, and at the full price the sign would complete and build place 1.
  ASSERT_GT(partial, 0);
  ASSERT_LT(partial, next->priceNumber);
  EXPECT_EQ(office->PointTotal, 120 - price0 - partial);

  Leave();
  EXPECT_EQ(GameInfo::OfficePayFor(), 0);
  Visit();
  EXPECT_EQ(office->PointTotal, 120 - price0) << "the built object costs, the partial payment does not";
  EXPECT_EQ(Place(0).ShownVariant(), 1);
  EXPECT_EQ(office->CurrentSign(), Place(1).myBuildSign.Get());
  EXPECT_EQ(office->CurrentSign()->total, office->CurrentSign()->priceNumber);

  // Points the stores earn later raise the office's budget.
  Leave();
  // GameInfo keeps the points earned in all, and the office takes the cost of what is built off
  // that total at each visit. Raising it from 120 to 200 therefore gives 200 - price0, not 200.
  GameInfo::SetPointTotal(200);
  Visit();
  EXPECT_EQ(office->PointTotal, 200 - price0);
}

TEST_F(OfficeTest, TheBackButtonReturnsToTheStoreWithTheMapOnTopOnce) {
  Visit();
  office->backBtn->OnPointerClick({});
  // The second click comes before any frame has run. Comparing the whole list below makes a second
  // load request fail the test.
  office->backBtn->OnPointerClick({});
  EXPECT_EQ(loads, std::vector<std::string>{"Stage1+1.WorldMap"});
}

// One row sets the saved state before a visit and what the visit must leave. In the third row five
// places are built, which opens piles 0 and 1: pile 0 keeps its 500, the empty pile 1 fills with
// 3000, and piles 2 to 5 stay closed at 0.
struct RefillCase {
  const char* what;
  const char* last;   // "LastExecutionTime"; null: never written
  int built;          // places built
  const char* saved;  // "OfficeMoneyArr"
  int piles[6];       // each pile's money after the visit
  bool checkMoved;    // the last check is now the visit's time
};

// Now is 2024-07-01 12:00:00 UTC; pile i fills with row i of "officeMoney".
const RefillCase kRefillCases[] = {
    {"the first check ever fills the pile of the built corner", nullptr, 1, "0,0,0,0,0,0", {1000, 0, 0, 0, 0, 0}, true},
    {"checked this morning: nothing until tomorrow",
     "2024-07-01T00:30:00.0000000Z",
     1,
     "0,0,0,0,0,0",
     {0, 0, 0, 0, 0, 0},
     true},
    {"checked yesterday: only the empty piles of built corners fill",
     "2024-06-30T22:00:00.0000000Z",
     5,
     "500,0,0,0,0,0",
     {500, 3000, 0, 0, 0, 0},
     true},
    {"the clock was set back behind the last check: no second refill",
     "2024-07-02T08:00:00.0000000Z",
     1,
     "0,0,0,0,0,0",
     {0, 0, 0, 0, 0, 0},
     false},
    {"a last check that is no time counts as due", "yesterday", 1, "0,0,0,0,0,0", {1000, 0, 0, 0, 0, 0}, true},
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// RefillCase. Failures then name the row instead of dumping its bytes.
void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.what; }

class OfficeRefillTest : public OfficeTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(OfficeRefillTest, ThePilesFillOncePerUtcDay) {
  const RefillCase& c = GetParam();
  auto& prefs = engine::platform::Preferences::Get();
  // With a null `last` the key stays unwritten, which is how the first check ever is set up. All
  // three records must be in place before Visit reads them.
  if (c.last) prefs.SetString("LastExecutionTime", c.last);
  GameInfo::SetOfficeSeqNumber(c.built);
  prefs.SetString("OfficeMoneyArr", c.saved);
  Visit();
  RunFor(1.0);
  int sum = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Pile(i).TotalMoney(), c.piles[i]) << "pile " << i;
    // Pile 0 shows in each row because at least one place is built; pile 1 needs more than four.
    // With 5 built, piles 0 and 1 show and the other four are hidden.
    EXPECT_EQ(Pile(i).gameObject().ActiveSelf(), c.piles[i] > 0 || i == 0 || (i == 1 && c.built > 4))
        << "pile " << i << " shows only with its corner";
    sum += c.piles[i];
  }
  // Rebuilds the saved form from the expected amounts: 500 and 3000 followed by four zeros give
  // "500,3000,0,0,0,0", with a sum of 3500.
  std::string arr;
  for (int i = 0; i < 6; ++i) arr += (i ? "," : "") + std::to_string(c.piles[i]);
  EXPECT_EQ(Pref("OfficeMoneyArr"), arr);
  EXPECT_EQ(GameInfo::OfficeMoney(), sum);
  // The other branch compares with c.last, so a row whose `last` is null must set checkMoved.
  if (c.checkMoved)
    EXPECT_EQ(Pref("LastExecutionTime"), game::LocalTime::FormatUtcRoundTrip(now));
  else
    EXPECT_EQ(Pref("LastExecutionTime"), c.last) << "a clock set back does not move the mark back";
  // Leaving keeps what lies on the piles for the next visit.
  Leave();
  EXPECT_EQ(Pref("OfficeMoneyArr"), arr);
  EXPECT_EQ(GameInfo::OfficeMoney(), sum);
}

// Runs the test once for each row, so a new row in the table needs no other change.
INSTANTIATE_TEST_SUITE_P(Days, OfficeRefillTest, ::testing::ValuesIn(kRefillCases));

TEST_F(OfficeTest, ACollectedPileStaysEmptyTheSameDayEvenWithTheClockSetBackAndFillsTheNextDay) {
  GameInfo::SetOfficeSeqNumber(1);
  GameInfo::SetMoney(0);
  Visit();
  RunFor(1.0);
  ASSERT_EQ(Pile(0).TotalMoney(), 1000);

  Pile(0).TakeMoney();
  // Time for the money to reach the player before the balance is read.
  RunFor(1.5);
  EXPECT_EQ(Pile(0).TotalMoney(), 0);
  EXPECT_EQ(GameInfo::Money(), 1000);
  EXPECT_EQ(engine::Summary::GetInt("office_money_collected"), 1000);
  EXPECT_EQ(Pref("OfficeMoneyArr"), "0,0,0,0,0,0");
  EXPECT_EQ(GameInfo::OfficeMoney(), 0);
  Leave();

  // Later the same day, and with the clock turned back a day (--clock-offset).
  for (double offset : {3.0 * 3600, -1.0 * kDay}) {
    // An offset counts from the fixed clock and replaces the one before. The visits fall at 15:00
    // on 1 July, 12:00 on 30 June and, after the loop, 12:00 on 2 July; only the last is a later
    // UTC day than the first fill.
    game::LocalTime::SetOffset(offset);
    Visit();
    RunFor(1.0);
    EXPECT_EQ(Pile(0).TotalMoney(), 0) << "offset " << offset;
    Leave();
  }
  game::LocalTime::SetOffset(kDay);
  Visit();
  RunFor(1.0);
  EXPECT_EQ(Pile(0).TotalMoney(), 1000) << "the next day";
}

// ------------------------------------------------------------ generated files

std::string ReadFile(const fs::path& p) {
  // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
  // cannot be opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Both generators write into a temporary folder, so the committed assets are only read. A
// difference means that a generator or its result was changed without the other.
TEST(OfficeFiles, TheGeneratorsWriteTheCommittedSceneAndScreen) {
  const fs::path src = COASTIQUE_SOURCE_ASSETS;
  const testing_support::TempFolder folder("officefiles");
  ASSERT_TRUE(folder);
  const fs::path& out = folder.path();
  const std::string scene = (out / "3.Office.json").string();
  // The paths are quoted for the shell in case they hold spaces. Only standard output is dropped,
  // so the script's error messages still reach the test log.
  const std::string py =
      std::string("python3 \"") + COASTIQUE_SOURCE_DIR + "/tools/make_office.py\" --out \"" + scene + "\" > /dev/null";
  ASSERT_EQ(std::system(py.c_str()), 0) << py;
  EXPECT_EQ(ReadFile(scene), ReadFile(src / "scenes/3.Office.json")) << "run tools/make_office.py and commit";

  // The screen's generator gets a single folder, so its inputs are copied there first. The prefabs
  // are left out on purpose of the comparison: an OfficeUI.json found there can only have been
  // written by this run.
  for (const char* dir : {"strings", "textures", "settings"})
    fs::copy(src / dir, out / dir, fs::copy_options::recursive);
  const std::string ui = std::string("\"") + COASTIQUE_MAKE_OFFICE_UI + "\" \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(ui.c_str()), 0) << ui;
  EXPECT_EQ(ReadFile(out / "prefabs/OfficeUI.json"), ReadFile(src / "prefabs/OfficeUI.json"))
      << "run make_office_ui on assets/ and commit the result";
}

}  // namespace

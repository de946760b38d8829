// The player upgrade panel and the staff panel as the shipped HUD builds
// them, in a small store with its director and staff: every line's buttons
// and bars for its level and the balance, the three ways to pay, the effect
// over the bought line, closing, and the first hire's tutorial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/summary.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/global_setting.h"
#include "game/hub/global_popups.h"
#include "game/services/ads_service.h"
#include "game/services/analytics_service.h"
#include "game/ui/hud_geometry.h"
#include "game/ui/popup_hr.h"
#include "game/ui/popup_upgrade.h"
#include "game/ui/ui_manager.h"
#include "game/ui/upgrade_lines.h"
#include "staff/staff_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Button;
using game::GameInfo;
using game::UserData;

// A rewarded advertisement that waits until the test says how it went.
struct Ads : game::IAdsService {
  // Both callbacks stay stored between ShowRewarded and Finish, and a filled close doubles as the
  // sign that an advertisement is on screen.
  std::function<void()> success, close;
  // An interstitial ends within the same call, so code that waits for its close goes straight on.
  void ShowInterstitial(std::function<void()> onclose) override {
    if (onclose) onclose();
  }
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    success = std::move(onsuccess);
    close = std::move(onclose);
  }
  bool Showing() const { return static_cast<bool>(close); }
  // The reward is reported before the close, and without a reward only the close runs. Both
  // callbacks are then emptied, so Showing turns false and a second Finish calls nothing.
  void Finish(bool rewarded) {
    if (rewarded && success) success();
    if (close) close();
    success = close = {};
  }
};

// Keeps logged events in order, each cut down to its name and its first parameter. A test clears
// the list just before the step it watches, so an earlier event cannot satisfy a later check.
struct Events : game::IAnalyticsBackend {
  struct Event {
    std::string name, param, value;
  };
  std::vector<Event> logged;
  void LogEvent(const std::string& name, const std::vector<game::AnalyticsParameter>& parameters) override {
    Event e{name, {}, {}};
    if (!parameters.empty()) {
      e.param = parameters[0].name;
      // A first parameter that holds something other than a string leaves the value empty, while
      // its name is still recorded.
      if (const auto* v = std::get_if<std::string>(&parameters[0].value)) e.value = *v;
    }
    logged.push_back(e);
  }
  // An event counts only if its first parameter is named STAGE1, so the same name and value logged
  // under another parameter do not match.
  bool Has(const std::string& name, const std::string& value) const {
    for (const Event& e : logged)
      if (e.name == name && e.value == value && e.param == "STAGE1") return true;
    return false;
  }
};

// Counts shop openings instead of showing a shop. The count runs on through a test, so checks
// compare it with a reading taken just before the tap.
struct Shop : game::GlobalPopups {
  int opened = 0;
  void OpenPopupShop() override { ++opened; }
};

// One line of either panel as a test sees it.
struct LineParts {
  Button* money = nullptr;
  Button* ad = nullptr;
  Button* jewel = nullptr;
  // Points at the panel's own list rather than a copy, so Lit sees the bars as they are at the
  // moment it is called.
  const std::vector<engine::Ref<engine::GameObject>>* bars = nullptr;
};

// Describes one upgrade line through member pointers and plain functions, so that one loop can put
// all six lines through the same steps. Both panels are handed to the functions, and each uses the
// one its line belongs to.
struct Line {
  const char* name;
  bool staff;  // on the staff panel
  int UserData::*level;
  int (GameInfo::*price)() const;
  // Has to run after a level is written directly, because the price and the other numbers are
  // derived from it. SetLevel does both in order.
  void (*reprice)(GameInfo&);  // derives the line's numbers from its level
  LineParts (*parts)(game::Popup_upgrade&, game::Popup_HR&);
  // Calls the panel's step directly, without any payment, which lets a test try to raise a line
  // that is already at the top.
  void (*levelUp)(game::Popup_upgrade&, game::Popup_HR&);  // the step after a payment
  // How far the effect stands above the money button in canvas units: 10 for staff speed and 5 for
  // the other lines.
  float fxHeight;
  // Logged with the new level as its value, for a level earned by advertisement as well as one
  // bought with money.
  const char* paidEvent;
  // Not an event name: this is the value expected on the ADS_REWARD event.
  const char* adEvent;
};

// The order matters, because later tests pick rows by index: 0 is player speed, 3 is staff speed
// and 5 is the hire. Add new lines at the end or adjust those indices.
const Line kLines[] = {
    {"player speed", false, &UserData::Player_speedLv, &GameInfo::GetPlayerSpeedUp_Price, [](GameInfo& g) { g.SetPlayerSpeed(); },
     [](game::Popup_upgrade& u, game::Popup_HR&) {
       return LineParts{u.speedBtn_money.Get(), u.speedBtn_ad.Get(), u.speedBtn_jewel.Get(), &u.speedBars};
     },
     [](game::Popup_upgrade& u, game::Popup_HR&) { u.OnSpeedUp(); }, 5, "BREAKROOM_MOVESPEED", "BREAKROOM_SPEED"},
    {"player capacity", false, &UserData::Player_stackLv, &GameInfo::GetPlayerStackUp_price, [](GameInfo& g) { g.SetPlayerStack(); },
     [](game::Popup_upgrade& u, game::Popup_HR&) {
       return LineParts{u.maxBtn_money.Get(), u.maxBtn_ad.Get(), u.maxBtn_jewel.Get(), &u.maxBars};
     },
     [](game::Popup_upgrade& u, game::Popup_HR&) { u.OnStackUp(); }, 5, "BREAKROOM_CAPACITY", "BREAKROOM_CAPACITY"},
    {"profit", false, &UserData::Player_moneyLv, &GameInfo::GetPlayerProfitUp_price, [](GameInfo& g) { g.SetPlayerProfit(); },
     [](game::Popup_upgrade& u, game::Popup_HR&) {
       return LineParts{u.moneyBtn_money.Get(), u.moneyBtn_ad.Get(), u.moneyBtn_jewel.Get(), &u.moneyBars};
     },
     [](game::Popup_upgrade& u, game::Popup_HR&) { u.OnMoney(); }, 5, "BREAKROOM_PROFITUP", "BREAKROOM_PROFITUP"},
    {"staff speed", true, &UserData::Employ_speedLv, &GameInfo::GetEmploySpeedPrice, [](GameInfo& g) { g.SetEmploySpeed(); },
     [](game::Popup_upgrade&, game::Popup_HR& h) {
       return LineParts{h.speedBtn_money.Get(), h.speedBtn_ad.Get(), h.speedBtn_jewel.Get(), &h.speedBars};
     },
     [](game::Popup_upgrade&, game::Popup_HR& h) { h.OnSpeedUp(); }, 10, "OFFICE_MOVESPEED", "OFFICE_SPEED"},
    {"staff capacity", true, &UserData::Employ_stackLv, &GameInfo::GetEmployStackPrice, [](GameInfo& g) { g.SetEmployMaxStack(); },
     [](game::Popup_upgrade&, game::Popup_HR& h) {
       return LineParts{h.maxBtn_money.Get(), h.maxBtn_ad.Get(), h.maxBtn_jewel.Get(), &h.maxBars};
     },
     [](game::Popup_upgrade&, game::Popup_HR& h) { h.OnStackUp(); }, 5, "OFFICE_CAPACITY", "OFFICE_CAPACITY"},
    {"hire", true, &UserData::Employ_countLv, &GameInfo::GetEmployPrice, [](GameInfo& g) { g.SetEmployCount(); },
     [](game::Popup_upgrade&, game::Popup_HR& h) {
       return LineParts{h.employBtn_money.Get(), h.employBtn_ad.Get(), h.employBtn_jewel.Get(), &h.employBars};
     },
     [](game::Popup_upgrade&, game::Popup_HR& h) { h.OnEmploy(); }, 5, "OFFICE_HIRE", "OFFICE_HIRE"},
};

// Puts the HUD on top of the staff store and swaps advertisements, analytics and the shop for
// recorders that the tests can read.
class PanelsTest : public staff_testing::StaffTest {
 protected:
  // The base store comes first. A fatal assertion in it only leaves the base function, so the
  // failure is checked here before going on. The assets must be copied before the HUD prefab is
  // loaded.
  void SetUp() override {
    StaffTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* dir : {"prefabs", "strings", "textures"})
      fs::copy(fs::path(COASTIQUE_SOURCE_ASSETS) / dir, root_ / "assets" / dir, fs::copy_options::recursive);
    engine::GameObject* tpl = engine::Prefabs::Load("prefabs/HUD");
    ASSERT_NE(tpl, nullptr);
    ui = engine::GameObject::Instantiate(*tpl)->GetComponent<game::UIManager>();
    ASSERT_NE(ui, nullptr);
    upgrade = ui->Upgrade_Popup->GetComponent<game::Popup_upgrade>();
    staff = ui->HR_Popup->GetComponent<game::Popup_HR>();
    ASSERT_TRUE(upgrade && staff);
    // The global object gets raw pointers to members of this fixture, which is why TearDown has to
    // take them back.
    game::GlobalEvent::I()->backends.ads = &ads;
    game::GlobalEvent::I()->backends.analytics = &events;
    game::GlobalSetting::I()->isconnect = true;
    UsePort<game::GlobalPopups>(shop);
    RunFrames(1, customers_testing::kFrame);
  }
  // The backends are cleared before the fixture and its members go away, otherwise the global
  // object would keep dangling pointers. The base is taken down last, the reverse of SetUp.
  void TearDown() override {
    game::GlobalEvent::I()->backends.ads = nullptr;
    game::GlobalEvent::I()->backends.analytics = nullptr;
    engine::Prefabs::Clear();
    StaffTest::TearDown();
  }

  engine::GameObject& PanelOf(const Line& line) const {
    return line.staff ? staff->gameObject() : upgrade->gameObject();
  }
  LineParts Parts(const Line& line) const { return line.parts(*upgrade, *staff); }
  int Level(const Line& line) const { return info->MyData.*line.level; }
  int Price(const Line& line) const { return (info->*line.price)(); }
  // Changes the data only and does not refresh a panel, so the tests call it before Open.
  void SetLevel(const Line& line, int level) {
    info->MyData.*line.level = level;
    line.reprice(*info);
  }
  // Runs 0.4 seconds of frames after closing as well as after opening, so either change has had
  // the same time to play out.
  void Open(const Line& line, bool open) {
    if (line.staff)
      ui->OpenPopup_HR(open);
    else
      ui->OpenPopup_Upgrade(open);
    // The card has popped up.
    RunFor(0.4, customers_testing::kFrame);
  }
  // A finger's tap: a button that cannot be used takes none.
  static void Tap(Button* b) {
    // A fatal failure here returns from Tap alone, and the calling test carries on.
    ASSERT_NE(b, nullptr);
    // Goes through the button's own click handling, unlike raising onClick, which skips the check
    // for an unusable button. It is also sent straight to the button, so nothing drawn over it
    // gets in the way.
    b->OnPointerClick({});
  }
  static std::string Label(Button* b) { return game::upgrade_lines::LabelOf(*b)->text; }
  // Needs both signs at once, a button that takes no taps and the grey sprite. A button with just
  // one of them counts as not greyed.
  static bool Greyed(Button* b) {
    const auto* face = b->gameObject().GetComponent<engine::Image>();
    return !b->interactable && face && face->sprite && face->sprite->name == "button_grey";
  }
  // A null reference counts as not shown, so expecting false also passes when the object is
  // absent.
  static bool Shown(const engine::Ref<engine::GameObject>& r) { return r && r->ActiveSelf(); }
  static bool Shown(const engine::Ref<Button>& r) { return r && r->gameObject().ActiveSelf(); }
  // Counts the active bars, which should equal the line's level: level 2 lights 2 of the 5.
  static int Lit(const LineParts& p) {
    int n = 0;
    for (const auto& bar : *p.bars) n += bar->ActiveSelf() ? 1 : 0;
    return n;
  }

  game::UIManager* ui = nullptr;
  game::Popup_upgrade* upgrade = nullptr;
  game::Popup_HR* staff = nullptr;
  Ads ads;
  Events events;
  Shop shop;
};

TEST_F(PanelsTest, EveryLineShowsItsLevelAndPriceAndSellsOneLevelForMoney) {
  // Somebody roams already, so the staff panel shows all its lines.
  ASSERT_NE(Hire(), nullptr);
  // Capturing spans the loop over all six lines, so the single count at the end covers every label
  // they looked up.
  engine::log::Capture log;
  const int top = game::upgrade_lines::TopLevel();
  ASSERT_EQ(top, 5);
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.name);
    const LineParts p = Parts(line);
    ASSERT_TRUE(p.money && p.ad && p.jewel && p.bars);
    ASSERT_EQ(p.bars->size(), 5u);

    // At the top: "MAX" on all three, none takes a tap, every bar lit.
    SetLevel(line, top);
    // Plenty of money and jewels leaves the top level as the only reason for the buttons to be
    // greyed.
    game::GameInfo::SetMoney(1000000);
    game::GameInfo::SetJewel(10);
    Open(line, true);
    for (Button* b : {p.money, p.ad, p.jewel}) {
      EXPECT_EQ(Label(b), "MAX");
      EXPECT_TRUE(Greyed(b));
    }
    EXPECT_EQ(Lit(p), 5);
    Tap(p.money);
    EXPECT_EQ(game::GameInfo::Money(), 1000000);
    // A level paid for some other way (an advertisement ending late) still
    // stops at the top, without an effect or an event.
    events.logged.clear();
    line.levelUp(*upgrade, *staff);
    EXPECT_EQ(Level(line), top);
    EXPECT_TRUE(ui->upgradeFx.empty());
    EXPECT_TRUE(events.logged.empty());
    Open(line, false);

    // One short of the price: the money button is greyed and the money stays.
    SetLevel(line, 2);
    // Read after SetLevel, since the price follows from the level.
    const int price = Price(line);
    // A price above zero keeps price - 1 from going negative and makes the later zero balance too
    // small for a purchase.
    ASSERT_GT(price, 0);
    game::GameInfo::SetMoney(price - 1);
    Open(line, true);
    EXPECT_TRUE(Greyed(p.money));
    EXPECT_EQ(Label(p.money), game::UIManager::GetNumberStr(price));
    EXPECT_FALSE(Greyed(p.ad));
    EXPECT_FALSE(Greyed(p.jewel));
    EXPECT_EQ(Lit(p), 2);
    // Even a tap the button let through buys nothing.
    p.money->onClick.Raise();
    // Raising onClick went past the button's own check, so the purchase code itself must have
    // compared the balance with the price.
    EXPECT_EQ(game::GameInfo::Money(), price - 1);
    EXPECT_EQ(Level(line), 2);
    Open(line, false);

    // Exactly the price: the money button sells the level and leaves 0.
    game::GameInfo::SetMoney(price);
    events.logged.clear();
    Open(line, true);
    EXPECT_EQ(Label(p.money), game::UIManager::GetNumberStr(price));
    EXPECT_EQ(Label(p.ad), "Free");
    EXPECT_EQ(Label(p.jewel), "3");
    for (Button* b : {p.money, p.ad, p.jewel}) EXPECT_FALSE(Greyed(b));
    // The counter keeps adding up from line to line, so the check uses the difference around this
    // one tap.
    const int64_t spent = engine::Summary::GetInt("money_spent");
    Tap(p.money);
    EXPECT_EQ(game::GameInfo::Money(), 0);
    EXPECT_EQ(engine::Summary::GetInt("money_spent"), spent + price) << "the run's books see the price";
    EXPECT_EQ(Level(line), 3);
    EXPECT_EQ(Lit(p), 3) << "the line reads its new level at once";
    EXPECT_TRUE(Greyed(p.money)) << "the next level costs more than nothing";
    EXPECT_TRUE(events.Has(line.paidEvent, "3"));

    // The effect shows over the bought line's money button.
    ASSERT_EQ(ui->upgradeFx.size(), 1u);
    RunFrames(1, customers_testing::kFrame);
    const auto* fx = ui->upgradeFx.back()->GetComponent<engine::RectTransform>();
    const auto* btn = p.money->GetComponent<engine::RectTransform>();
    // The offset from the button to the effect, with both points taken in canvas coordinates so
    // their different parents do not matter.
    const engine::Vec2 above = game::hud::CanvasPointOf(*fx) - game::hud::CanvasPointOf(*btn);
    EXPECT_NEAR(above.x, 0, 0.01f);
    EXPECT_NEAR(above.y, line.fxHeight, 0.01f);
    Open(line, false);
    EXPECT_TRUE(ui->upgradeFx.empty()) << "closing takes the effects away";
  }
  EXPECT_EQ(log.Count("no English line"), 0) << "a raw key reached the panels";
}

TEST_F(PanelsTest, AdvertisementsAndJewelsBuyALevelTooEvenWhenThePanelClosedMeanwhile) {
  // With nobody hired, the first store's lesson would hide the hire line's advertisement and jewel
  // buttons.
  ASSERT_NE(Hire(), nullptr);
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.name);
    const LineParts p = Parts(line);
    SetLevel(line, 1);
    // An empty purse shows that neither of these two ways to pay depends on money.
    game::GameInfo::SetMoney(0);

    // The advertisement ends after the player walked off: the level comes.
    Open(line, true);
    Tap(p.ad);
    ASSERT_TRUE(ads.Showing());
    Open(line, false);
    // Cleared after the tap and the closing, so the events checked below come from the
    // advertisement's end.
    events.logged.clear();
    const int64_t spent = engine::Summary::GetInt("money_spent");
    ads.Finish(true);
    EXPECT_EQ(Level(line), 2);
    EXPECT_TRUE(events.Has("ADS_REWARD", line.adEvent));
    EXPECT_TRUE(events.Has(line.paidEvent, "2"));
    EXPECT_TRUE(ui->upgradeFx.empty()) << "no effect over a closed panel";

    // Closed early, the advertisement earns nothing.
    Open(line, true);
    Tap(p.ad);
    ads.Finish(false);
    EXPECT_EQ(Level(line), 2);

    // Three jewels buy a level; two open the shop and buy nothing.
    game::GameInfo::SetJewel(3);
    Tap(p.jewel);
    EXPECT_EQ(Level(line), 3);
    EXPECT_EQ(game::GameInfo::Jewel(), 0);
    EXPECT_EQ(Lit(p), 3);
    // One jewel short of the price of 3. The level and the jewels must stay, and the shop count
    // goes up by one.
    game::GameInfo::SetJewel(2);
    const int shopBefore = shop.opened;
    Tap(p.jewel);
    EXPECT_EQ(Level(line), 3);
    EXPECT_EQ(game::GameInfo::Jewel(), 2);
    EXPECT_EQ(shop.opened, shopBefore + 1);
    EXPECT_EQ(engine::Summary::GetInt("money_spent"), spent) << "no money went on these levels";
    Open(line, false);
  }
}

TEST_F(PanelsTest, TheCloseButtonsCloseThePanelsAndLetTheIdleZoomRunAgain) {
  // One line from each panel is enough, because closing belongs to the panel and not to the line.
  for (const Line* line : {&kLines[0], &kLines[3]}) {
    SCOPED_TRACE(line->name);
    SetLevel(*line, 0);
    game::GameInfo::SetMoney(Price(*line));
    Open(*line, true);
    EXPECT_FALSE(ui->IsZoomOut());
    Tap(Parts(*line).money);
    ASSERT_EQ(ui->upgradeFx.size(), 1u);
    // This reference is copied before closing, since the list is emptied then. It turns false once
    // the object is destroyed, which tells destruction apart from mere removal from the list.
    engine::Ref<engine::GameObject> fx = ui->upgradeFx.back();
    Tap(line->staff ? staff->closeBtn.Get() : upgrade->closeBtn.Get());
    RunFrames(1, customers_testing::kFrame);
    EXPECT_FALSE(PanelOf(*line).ActiveSelf());
    EXPECT_FALSE(fx) << "the effect went with the panel";
    EXPECT_TRUE(ui->IsZoomOut());
  }
}

// The lesson needs both the first stage and an empty list of roaming staff. The test starts with
// both, then breaks each in turn while the other still holds.
TEST_F(PanelsTest, TheFirstStoreTeachesTheFirstHireOnTheStaffPanel) {
  ASSERT_EQ(GameInfo::StageNumber(), 1);
  ASSERT_TRUE(ai->moveEmployeeList.empty());
  const Line& hire = kLines[5];
  SetLevel(hire, 0);
  game::GameInfo::SetMoney(Price(hire));

  Open(hire, true);
  EXPECT_TRUE(Shown(staff->arrow));
  EXPECT_TRUE(Shown(staff->tutoFx));
  EXPECT_TRUE(Shown(staff->speedBlack));
  EXPECT_TRUE(Shown(staff->maxBlack));
  EXPECT_FALSE(Shown(staff->employBtn_ad));
  EXPECT_FALSE(Shown(staff->employBtn_jewel));
  EXPECT_TRUE(Shown(staff->employBtn_money));
  // The pointer bobs down towards the button and back.
  auto* arrow = staff->arrow->GetComponent<engine::RectTransform>();
  // Starts at 0, so an arrow that never dips leaves 0 and misses the expected depth. The tolerance
  // of 3 allows for the lowest point falling between two frames.
  float lowest = 0;
  for (int i = 0; i < 60; ++i) {
    RunFrames(1, customers_testing::kFrame);
    lowest = std::min(lowest, arrow->anchoredPosition.y);
  }
  EXPECT_NEAR(lowest, game::Popup_HR::kArrowDip, 3.0f);

  // The first hire, paid with money, ends the lesson.
  Tap(staff->employBtn_money.Get());
  EXPECT_EQ(ai->moveEmployeeList.size(), 1u);
  EXPECT_EQ(info->GetEmployCount(), 1);
  EXPECT_FALSE(Shown(staff->arrow));
  EXPECT_FALSE(Shown(staff->tutoFx));
  EXPECT_FALSE(Shown(staff->speedBlack));
  EXPECT_FALSE(Shown(staff->maxBlack));
  EXPECT_TRUE(Shown(staff->employBtn_ad));
  EXPECT_TRUE(Shown(staff->employBtn_jewel));

  // Somebody roams now: the panel opens without the lesson.
  Open(hire, false);
  Open(hire, true);
  EXPECT_FALSE(Shown(staff->arrow));
  EXPECT_FALSE(Shown(staff->speedBlack));
  EXPECT_TRUE(Shown(staff->employBtn_ad));
  Open(hire, false);

  // Another store never teaches it, roaming staff or not.
  for (const auto& e : std::vector<engine::Ref<game::Employee>>(ai->moveEmployeeList))
    if (e) ai->RemoveEmployee(e.Get());
  // The loop walks a copy of the list because RemoveEmployee takes entries out of the original. An
  // empty list leaves the stage number as the only thing that can hold the lesson back.
  ASSERT_TRUE(ai->moveEmployeeList.empty());
  GameInfo::SetStageNumber(2);
  Open(hire, true);
  EXPECT_FALSE(Shown(staff->arrow));
  EXPECT_FALSE(Shown(staff->speedBlack));
  EXPECT_TRUE(Shown(staff->employBtn_ad));
  // Puts back the stage number that this test found at its start.
  GameInfo::SetStageNumber(1);
}

}  // namespace

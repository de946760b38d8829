// Money and jewels through the HUD: spending, clamping, the jewel button,
// the fly-ins that credit when their last icon lands, and the counters.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/port.h"
#include "game/data/global_data.h"
#include "game/data/progress_hud.h"
#include "game/hub/global_event.h"
#include "game/hub/global_popups.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "game/world/hud_widgets.h"
#include "hud/hud_fixture.h"

namespace {

using hud_testing::HudTest;

// Checks the balances kept in GameInfo through the HUD's money and jewel calls, with simulated
// time deciding when a credit or a label change is due. A test seeds a balance with GameInfo's
// static setters, changes it through ui and reads it back with Money() or Jewel(). Fly-ins and
// counters advance only as RunFor runs, so the seconds before a check add up within its test. The
// second fixture wires a counter without calling MakeHud and feeds it directly or through a
// currency component.
class MoneyTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeHud();
  }
};

TEST_F(MoneyTest, DecreaseMoneyTakesOnlyWhatTheBalanceCovers) {
  // The prices sit on both sides of the limit: 100 from 100 passes and leaves 0, while 101 from
  // 100 fails and leaves all 100, so a refusal takes nothing.
  struct Case {
    int money, price;
    bool ok;
    int left;
  } cases[] = {{100, 100, true, 0}, {100, 40, true, 60}, {100, 101, false, 100}, {0, 1, false, 0}};
  for (const Case& c : cases) {
    game::GameInfo::SetMoney(c.money);
    EXPECT_EQ(ui->DecreaseMoney(c.price), c.ok) << c.money << " - " << c.price;
    EXPECT_EQ(Money(), c.left) << c.money << " - " << c.price;
  }
}

TEST_F(MoneyTest, BalancesNeverGoBelowZero) {
  ui->setMoney(-30);
  ui->setJewel(-2);
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Jewel(), 0);
  game::GameInfo::SetMoney(10);
  ui->IncreaseMoney(-25);
  EXPECT_EQ(Money(), 0);
}

TEST_F(MoneyTest, JewelButtonOpensTheShopWhenShort) {
  struct Shop : game::GlobalPopups {
    int opened = 0;
    void OpenPopupShop() override { ++opened; }
  } shop;
  // The registration is held until the test ends. It is declared after shop, so it is destroyed
  // first and shop outlives it.
  auto registration = game::Port<game::GlobalPopups>::Register(shop);
  const int& shops = shop.opened;
  int runs = 0;
  game::GameInfo::SetJewel(2);
  ui->OnBtnJewel(3, [&] { ++runs; });
  EXPECT_EQ(shops, 1);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(Jewel(), 2);

  ui->OnBtnJewel(2, [&] { ++runs; });
  EXPECT_EQ(shops, 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Jewel(), 0);
}

TEST_F(MoneyTest, JewelFlyInCreditsWhenTheLastIconLands) {
  game::GameInfo::SetJewel(1);
  ui->PlayTakeJewel(5, 0);
  RunFor(2);
  EXPECT_EQ(Jewel(), 1) << "no icons, no jewels";

  // Icon i lands 0.9 + 0.02 i s after the call: the third at 0.94 s.
  ui->PlayTakeJewel(5, 3);
  const engine::GameObject& tpl = *ui->OP_GUI_JEWEL;
  EXPECT_EQ(game::PoolManager::I()->CountActive(tpl), 3);
  // 0.925 s falls between the second landing at 0.92 s and the third at 0.94 s. The next step
  // reaches 0.975 s, and the 5 jewels arrive in one go: 1 + 5 = 6.
  RunFor(0.925);
  EXPECT_EQ(Jewel(), 1) << "two icons have landed, the third is still flying";
  RunFor(0.05);
  EXPECT_EQ(Jewel(), 6);
  EXPECT_EQ(game::PoolManager::I()->CountActive(tpl), 0) << "every icon went back to its pool";
}

TEST_F(MoneyTest, MoneyFlyInFliesTenIconsAndCountsTheLabelUp) {
  game::GameInfo::SetMoney(50);
  ui->PlayTakeMoney(300, true);
  EXPECT_EQ(game::PoolManager::I()->CountActive(*ui->OP_GUI_Money), game::UIManager::kMoneyIcons);
  ASSERT_TRUE(Shown(ui->moneyTxtUI));
  // The tenth icon has index 9 and lands at 0.9 + 0.02 x 9 = 1.08 s. The two runs stop at 0.5 s,
  // in mid-count, and at 1.1 s, just past that landing.
  RunFor(0.5);
  const std::string half = ui->moneyTxtUI_txt->text;
  EXPECT_NE(half, "$0");
  EXPECT_NE(half, "$300") << "the label counts up over a second";
  RunFor(0.6);
  EXPECT_EQ(ui->moneyTxtUI_txt->text, "$300");
  EXPECT_EQ(Money(), 350) << "credited once the tenth icon landed (1.08 s)";
  RunFor(3.0);
  EXPECT_FALSE(Shown(ui->moneyTxtUI));
  EXPECT_EQ(Money(), 350);
}

TEST_F(MoneyTest, FlyInWithoutIconTemplateStillCredits) {
  engine::log::Capture log;
  ui->OP_GUI_Money = nullptr;
  game::GameInfo::SetMoney(0);
  // Without icons there is no landing to wait for, so the credit must be there at once, with no
  // time run.
  ui->PlayTakeMoney(40, false);
  EXPECT_EQ(Money(), 40);
  EXPECT_TRUE(log.Contains("ERROR"));
}

TEST_F(MoneyTest, SignsPayThroughTheHudWhileItIsEnabled) {
  game::HudWidgets* widgets = game::Port<game::HudWidgets>::Find();
  ASSERT_EQ(widgets, static_cast<game::HudWidgets*>(ui));
  game::GameInfo::SetMoney(30);
  EXPECT_FALSE(widgets->DecreaseMoney(40));
  EXPECT_EQ(Money(), 30) << "a chunk the balance does not cover is refused";
  EXPECT_TRUE(widgets->DecreaseMoney(25));
  EXPECT_EQ(Money(), 5);
  EXPECT_EQ(widgets->FormatPrice(1500), "1.5<size=85%>K</size>");
  EXPECT_EQ(game::Port<game::ProgressHud>::Find(), static_cast<game::ProgressHud*>(ui));

  ui->gameObject().SetActive(false);
  EXPECT_FALSE(game::Port<game::HudWidgets>::Has()) << "the widgets go with the enabled HUD";
  EXPECT_FALSE(game::Port<game::ProgressHud>::Has());
  EXPECT_EQ(game::Port<game::HudWidgets>::Get().FormatPrice(1500), "1500") << "without a HUD: the plain number";
}

// A counter on its own: the value text and the change label.
class CounterTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Counter");
    value = TextOn(&root->transform());
    added = TextOn(&root->transform());
    // Fields are set before it wakes, as a screen file sets them.
    root->SetActive(false);
    counter = root->AddComponent<game::UiIntAnimate>();
    counter->tmvalue = value;
    counter->tmvalueAdded = added;
    root->SetActive(true);
  }
  engine::Text* value = nullptr;
  engine::Text* added = nullptr;
  game::UiIntAnimate* counter = nullptr;
};

TEST_F(CounterTest, CountsThroughGroupedNumbersAndShowsTheChange) {
  counter->Set(1000);
  RunFor(1.1);
  EXPECT_EQ(value->text, "1<size=85%>K</size>");
  EXPECT_FALSE(added->gameObject().ActiveSelf()) << "Set shows no change label";

  counter->To(1500);
  // Halfway the text is a number between the ends, so just its "1," is fixed. It shows that
  // counting uses grouped digits and the K form comes with the final value.
  RunFor(0.5);
  EXPECT_EQ(value->text.substr(0, 2), "1,") << value->text;
  EXPECT_NE(value->text, "1,000");
  EXPECT_TRUE(added->gameObject().ActiveSelf());
  EXPECT_EQ(added->text, "+500");
  RunFor(0.6);
  EXPECT_EQ(value->text, "1.5<size=85%>K</size>");
  RunFor(3.0);
  EXPECT_FALSE(added->gameObject().ActiveSelf()) << "the change label leaves after three seconds";

  counter->To(1300);
  RunFor(0.1);
  EXPECT_EQ(added->text, "-200");
}

TEST_F(CounterTest, CounterWithoutTextsWarnsAndShowsNothing) {
  engine::log::Capture log;
  // The value text is still set here, yet it stays empty: the counter needs both texts before it
  // shows a number.
  counter->tmvalueAdded = nullptr;
  counter->Set(5);
  RunFor(1.1);
  EXPECT_TRUE(log.Contains("UiCoins - Coin TextMesh ERROR"));
  EXPECT_EQ(value->text, "");
}

TEST_F(CounterTest, CurrencyFollowsTheGlobalDataAfterItsSave) {
  game::GameInfo::SetMoney(200);
  game::GameInfo::SetJewel(7);
  // Lets the save of the two seeded balances pass before the currency component exists.
  RunFor(0.6);
  auto* money = counter->gameObject().AddComponent<game::UiCurrency>();
  money->currency = counter;
  RunFor(1.1);
  EXPECT_EQ(value->text, "200");

  game::GameInfo::SetMoney(1200);
  RunFor(0.3);
  EXPECT_EQ(value->text, "200") << "the counter waits for the debounced save";
  // 1.8 s after the change, both the save and the one-second count are over. The label reads 1200
  // - 200 as "+1,000", grouped but not shortened as the value is.
  RunFor(1.5);
  EXPECT_EQ(value->text, "1.2<size=85%>K</size>");
  EXPECT_EQ(added->text, "+1,000");

  // Jewels and money move apart.
  money->currencytype = game::UiCurrency::CurrencyType::Jewel;
  game::GameInfo::SetJewel(9);
  RunFor(2.0);
  EXPECT_EQ(value->text, "9");
}

}  // namespace

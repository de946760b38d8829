// The shipped HUD screen: its generator writes exactly the committed file,
// it loads with every part wired, and placed in a store it shows the
// balance and takes a money fly-in to its counter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/bootstrap/bootstrap.h"
#include "engine/scene/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/boot/register_game.h"
#include "game/ui/indicator.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/point_ui.h"
#include "game/ui/popup_hr.h"
#include "game/ui/popup_notice.h"
#include "game/ui/popup_upgrade.h"
#include "game/ui/sign_labels.h"
#include "game/ui/ui_currency.h"
#include "game/ui/ui_int_animate.h"
#include "game/ui/upgrade_lines.h"
#include "game/ui/widgets/button_setting.h"
#include "hud/hud_fixture.h"

namespace {

namespace fs = std::filesystem;

class HudPrefabTest : public hud_testing::HudTest {
 protected:
  // The base copies only strings and textures, so the prefabs are added once its folder exists.
  // MakeHud is not called here: `ui` stays null, and the tests take their manager from the loaded
  // screen.
  void SetUp() override {
    HudTest::SetUp();
    fs::copy(fs::path(COASTIQUE_SOURCE_ASSETS) / "prefabs", root_ / "assets" / "prefabs", fs::copy_options::recursive);
    engine::Bootstrap();
    game::RegisterGameComponents();
  }
  void TearDown() override {
    // Loaded templates are dropped before the base takes the game state down, so none is carried
    // into the next test.
    engine::Prefabs::Clear();
    HudTest::TearDown();
  }
};

TEST_F(HudPrefabTest, LoadsWithEveryPartWired) {
  engine::GameObject* tpl = engine::Prefabs::Load("prefabs/HUD");
  ASSERT_NE(tpl, nullptr);
  auto* manager = tpl->GetComponent<game::UIManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(tpl->transform().Find("Joystick"), nullptr);
  EXPECT_NE(tpl->transform().Find("Joystick")->gameObject().GetComponent<engine::FloatingJoystick>(), nullptr);
  EXPECT_TRUE(manager->moneyToTrans && manager->jewelToTrans && manager->IngameObj);
  EXPECT_TRUE(manager->OP_GUI_Money && manager->OP_GUI_JEWEL && manager->OP_MaxUI && manager->OP_2X_UI &&
              manager->OP_3X_UI);
  EXPECT_TRUE(manager->noticeTxtObj_txt && manager->GuideTxt && manager->speechUI && manager->moneyTxtUI_txt);
  EXPECT_TRUE(manager->pointUI && manager->TimerRollerTxt && manager->TimerCartTxt && manager->compassObj);
  std::vector<game::UiCurrency*> counters;
  tpl->GetComponentsInChildren(counters, true);
  // The order matters as well as the number: money first, jewels second. The store test below
  // reads counters[0] as the money counter.
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(counters[0]->currencytype, game::UiCurrency::CurrencyType::Money);
  EXPECT_EQ(counters[1]->currencytype, game::UiCurrency::CurrencyType::Jewel);
  EXPECT_NE(tpl->GetComponentInChildren<game::SignLabels>(true), nullptr);

  // Buttons and their marks, the guidance, the bubbles and the panels.
  for (const auto* r :
       {&manager->mapBtnObj, &manager->mapBtn_reddot, &manager->mapBtn_fx, &manager->mapBtn_arrow,
        &manager->missionBtnObj, &manager->missionBtn_reddot, &manager->missionBtn_fx, &manager->missionBtn_arrow,
        &manager->skinBtnObj, &manager->skinBtn_reddot, &manager->shopBtnObj, &manager->shopBtn_reddot,
        &manager->ArrowUI, &manager->ArrowUI_red, &manager->OrderUI, &manager->OP_CounterOrderUI,
        &manager->OP_PointStar, &manager->ResolveUI, &manager->ClothesIconButton})
    EXPECT_TRUE(*r) << "a HUD part is missing";
  EXPECT_TRUE(manager->indicator && manager->ResolveBar && manager->ClothesIconAnimations);
  EXPECT_NE(manager->OrderUI->GetComponent<game::OrderUI>(), nullptr);
  EXPECT_NE(manager->OP_CounterOrderUI->GetComponent<game::CounterOrderUI>(), nullptr);
  for (const auto* panel :
       {&manager->missionPopup, &manager->rotationPopup, &manager->changeClothesPopup, &manager->notice_Popup,
        &manager->freeRewardPopup, &manager->OrderPopup_U, &manager->OrderPopup_D}) {
    // Stops the test before an unset reference is followed in the next line.
    ASSERT_TRUE(*panel);
    auto* p = (*panel)->GetComponent<game::IngamePanel>();
    ASSERT_NE(p, nullptr) << (*panel)->Name();
    EXPECT_TRUE(p->titleText && p->closeButton && p->actionButton) << (*panel)->Name();
    EXPECT_FALSE((*panel)->ActiveSelf()) << "panels start closed";
  }

  // The upgrade and staff panels: every line's three buttons with their
  // label first, five bars each, the close button and the effect they show.
  ASSERT_TRUE(manager->Upgrade_Popup && manager->HR_Popup);
  auto* up = manager->Upgrade_Popup->GetComponent<game::Popup_upgrade>();
  auto* hr = manager->HR_Popup->GetComponent<game::Popup_HR>();
  ASSERT_TRUE(up && hr);
  EXPECT_FALSE(manager->Upgrade_Popup->ActiveSelf() || manager->HR_Popup->ActiveSelf()) << "panels start closed";
  EXPECT_TRUE(manager->fx_upgrade && manager->fx_canvas);
  // Holds the addresses of the panels' own fields, nine line buttons and a close button for each
  // panel. The loop can then tell a close button by comparing addresses, even when a reference is
  // empty.
  const std::vector<const engine::Ref<engine::Button>*> buttons = {
      &up->speedBtn_money, &up->speedBtn_ad,     &up->speedBtn_jewel, &up->maxBtn_money,    &up->maxBtn_ad,
      &up->maxBtn_jewel,   &up->moneyBtn_money,  &up->moneyBtn_ad,    &up->moneyBtn_jewel,  &up->closeBtn,
      &hr->speedBtn_money, &hr->speedBtn_ad,     &hr->speedBtn_jewel, &hr->maxBtn_money,    &hr->maxBtn_ad,
      &hr->maxBtn_jewel,   &hr->employBtn_money, &hr->employBtn_ad,   &hr->employBtn_jewel, &hr->closeBtn};
  for (const auto* b : buttons) {
    ASSERT_TRUE(*b) << "a panel button is missing";
    // Close buttons need only exist. The label and the ButtonSetting are asked of the buttons that
    // belong to an upgrade or staff line.
    if (b == &up->closeBtn || b == &hr->closeBtn) continue;
    EXPECT_NE(game::upgrade_lines::LabelOf(**b), nullptr) << (*b)->gameObject().Name() << " has no label first";
    EXPECT_NE((*b)->GetComponent<game::ButtonSetting>(), nullptr) << (*b)->gameObject().Name();
  }
  for (const auto* bars :
       {&up->speedBars, &up->maxBars, &up->moneyBars, &hr->speedBars, &hr->maxBars, &hr->employBars}) {
    // Asserted before the loop, because an empty list of bars would otherwise pass without a
    // single check.
    ASSERT_EQ(bars->size(), 5u);
    for (const auto& bar : *bars) EXPECT_TRUE(bar);
  }
  EXPECT_TRUE(up->speedBox && up->maxBox && up->moneyBox && hr->speedBox && hr->stackBox && hr->employBox);
  EXPECT_TRUE(hr->speedBlack && hr->maxBlack && hr->arrow && hr->tutoFx);
  EXPECT_EQ(up->jewelNumber, 3);
  EXPECT_EQ(hr->jewelNumber, 3);
}

TEST_F(HudPrefabTest, GeneratorWritesTheCommittedScreen) {
  const fs::path out = root_ / "generated";
  fs::create_directories(out);
  // The generator works in a folder of its own that gets these three inputs and no prefabs. The
  // HUD.json read afterwards can therefore only be one it wrote, and the committed file stays
  // untouched.
  for (const char* dir : {"strings", "textures", "settings"})
    fs::copy(fs::path(COASTIQUE_SOURCE_ASSETS) / dir, out / dir, fs::copy_options::recursive);
  // The single quotes keep a path with spaces in one piece for the shell. The generator's normal
  // output is thrown away, while its error output still reaches the test log.
  const std::string cmd = std::string("'") + COASTIQUE_MAKE_HUD + "' '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto read = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string made = read(out / "prefabs/HUD.json");
  // Reading a file that does not exist gives an empty string. Without this line, two absent files
  // would compare as equal.
  ASSERT_FALSE(made.empty());
  // Compared inside EXPECT_TRUE, so a difference prints the hint below and not the whole text of
  // both files.
  EXPECT_TRUE(made == read(fs::path(COASTIQUE_SOURCE_ASSETS) / "prefabs/HUD.json"))
      << "regenerate it: cmake --build build --target make_hud && build/tools/make_hud assets";
}

TEST_F(HudPrefabTest, PlacedInAStoreItCountsTheBalanceAndCreditsFlyIns) {
  // The balance is set before the HUD exists, so the counter has to pick it up by itself when the
  // screen is placed.
  game::GameInfo::SetMoney(1234);
  RunFor(0.6);
  engine::GameObject* tpl = engine::Prefabs::Load("prefabs/HUD");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* hud = engine::GameObject::Instantiate(*tpl);
  RunFor(1.2);
  auto* manager = hud->GetComponent<game::UIManager>();
  ASSERT_EQ(game::UIManager::Instance(), manager);
  std::vector<game::UiIntAnimate*> counters;
  hud->GetComponentsInChildren(counters);
  ASSERT_EQ(counters.size(), 2u);
  // 1234 is shown in thousands with two decimals, and the K in a smaller size. After the fly-in
  // the balance is 1334 and the same form gives 1.33.
  EXPECT_EQ(counters[0]->tmvalue->text, "1.23<size=85%>K</size>");

  manager->PlayTakeMoney(100, true);
  // The balance is read after 1.2 s and the counter's text only after another 1.5 s, which gives
  // the label time to catch up with the money already credited.
  RunFor(1.2);
  EXPECT_EQ(Money(), 1334);
  RunFor(1.5);
  EXPECT_EQ(counters[0]->tmvalue->text, "1.33<size=85%>K</size>");
  EXPECT_EQ(counters[0]->tmvalueAdded->text, "+100");

  // The markers the stations take come from the screen's pools.
  engine::GameObject* max = manager->GetMaxUI();
  ASSERT_NE(max, nullptr);
  EXPECT_TRUE(max->ActiveInHierarchy());
}

TEST_F(HudPrefabTest, EachNoticeShowsItsOwnPictureAndTheClearJewelsPayOnce) {
  engine::GameObject* tpl = engine::Prefabs::Load("prefabs/HUD");
  ASSERT_NE(tpl, nullptr);
  engine::GameObject* hud = engine::GameObject::Instantiate(*tpl);
  RunFor(0.5);
  auto* manager = hud->GetComponent<game::UIManager>();
  ASSERT_NE(manager, nullptr);
  // Falls to null when the popup is not wired, so the assert below reports it instead of the test
  // following an empty reference.
  auto* notice = manager->notice_Popup ? manager->notice_Popup->GetComponent<game::Popup_Notice>() : nullptr;
  ASSERT_NE(notice, nullptr);
  // Asks for the object's own switch, not for that of its parents as HudTest::Shown does. The
  // result does not depend on whether the panel around the picture is open.
  auto shown = [](const engine::Ref<engine::GameObject>& g) { return g && g->ActiveSelf(); };
  // One row for each way to open the notice, with the flags in the order of the fields. The rows
  // run one after another on the same popup without closing it, so each also proves that the
  // picture before it was switched off: the second row expects the VIP picture gone.
  struct Case {
    std::function<void()> open;
    bool vip, gem, clear, fx, button1, button2;
    const char* caption;  // of the group shown
  } cases[] = {
      {[&] { manager->OnVipRoomPopup(); }, true, false, false, true, false, false, "VIP"},
      {[&] { manager->OnFreeJewelPopup(); }, false, true, false, false, false, false, "x3"},
      {[&] { manager->OnClearGemPopup_1(); }, false, false, true, false, true, false, "x100"},
      {[&] { manager->OnClearGemPopup_2(); }, false, false, true, true, false, true, "x100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    c.open();
    EXPECT_EQ(shown(notice->vipRoomObj), c.vip);
    EXPECT_EQ(shown(notice->freeGemObj), c.gem);
    EXPECT_EQ(shown(notice->clearGemObj), c.clear);
    EXPECT_EQ(shown(notice->fx), c.fx);
    // The two buttons are compared only for the clear notices, so the button flags of the VIP and
    // free jewel rows are not used.
    if (c.clear) {
      EXPECT_EQ(shown(notice->clearGemBtnObj1), c.button1);
      EXPECT_EQ(shown(notice->clearGemBtnObj2), c.button2);
    }
    // Exactly one of the three group flags is true in a row, so this picks the caption of the
    // group that row shows.
    const engine::Text* caption = c.vip   ? notice->vipRoomTxt.Get()
                                  : c.gem ? notice->freeGemTxt2.Get()
                                          : notice->clearGemTxt.Get();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, c.caption);
  }
  // Taking the clear jewels: 100 once, and the pictures go with the panel.
  const int jewels = game::GameInfo::Jewel();
  // Confirms the notice the last row left open, OnClearGemPopup_2. Three seconds let the jewels
  // arrive, and the difference from the count before makes the starting balance irrelevant.
  manager->ConfirmNotice();
  RunFor(3.0);
  EXPECT_EQ(game::GameInfo::Jewel() - jewels, 100);
  EXPECT_FALSE(shown(notice->clearGemObj) || shown(notice->fx));
  manager->OnClearGemPopup_2();
  // A second full round of opening, confirming and waiting. If it paid again, the difference would
  // be 200.
  manager->ConfirmNotice();
  RunFor(3.0);
  EXPECT_EQ(game::GameInfo::Jewel() - jewels, 100) << "the clear jewels are handed out once";
}

}  // namespace

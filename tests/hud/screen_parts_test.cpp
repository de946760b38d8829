// The HUD's pointing and attention parts: the off-screen indicator, the
// tutorial arrows, the counter's order bubble, the star fly-in, the
// in-game panels and the buttons' attention marks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"
#include "game/characters/customer.h"
#include "game/characters/player_whereabouts.h"
#include "game/core/port.h"
#include "game/data/game_info.h"
#include "game/hub/global_event.h"
#include "game/hub/missions.h"
#include "game/ui/indicator.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/point_ui.h"
#include "game/ui/world_follow.h"
#include "hud/hud_fixture.h"

namespace {

using hud_testing::HudTest;

// Checks that the HUD's pointing and attention parts show, move and vanish when they should, from
// the bare anchor arithmetic up to panels and marks driven through ui. The plain tests need no
// scene. The base fixture adds a camera, a HUD and a player position, and the panel and mark
// fixtures build on it with elements put into ui's slots. A slot must be filled before the call
// that uses it, and tests that raise a HUD button's click first switch the HUD off and on. Follow
// and fade effects need frames or seconds to run, and GameInfo's flags and balances carry over
// between the cases of a test.
TEST(IndicatorAnchor, EachSideOfTheScreenPutsTheArrowOnItsEdgeOfTheBand) {
  game::Indicator ind;
  // f is the direction in degrees: 0 is up, 90 right, -90 left. g is the offset to the side and h
  // the offset upwards. The band is not centred: x runs from 0.39 to 0.62 and y from 0.5 to 0.65,
  // so a far target with g 0.9 stops at x 0.62.
  struct Case {
    const char* side;
    float f, g, h;
    float x, y;
  } cases[] = {
      {"top, right of the player", 10, 0.05f, 0.5f, 0.56f, 0.65f},
      {"top, left of the player", -10, -0.05f, 0.5f, 0.44f, 0.65f},
      {"top, far right: capped", 20, 0.9f, 0.5f, 0.62f, 0.65f},
      {"right, above", 90, 0.5f, 0.1f, 0.62f, 0.65f},
      {"right, below", 90, 0.5f, -0.05f, 0.62f, 0.55f},
      {"right, far below: capped", 100, 0.5f, -0.9f, 0.62f, 0.5f},
      {"bottom", 170, 0.05f, -0.5f, 0.56f, 0.5f},
      {"straight down", 180, 0.0f, -0.5f, 0.5f, 0.5f},
      {"bottom, seen as negative", -170, -0.05f, -0.5f, 0.44f, 0.5f},
      {"left, above", -90, -0.5f, 0.1f, 0.39f, 0.6f},
      {"left, below", -90, -0.5f, -0.05f, 0.39f, 0.5f},
  };
  for (const Case& c : cases) {
    const std::optional<engine::Vec2> a = ind.Anchor({40, c.f, c.g, c.h});
    // Anchor may return an empty optional, so this has to stop the test before a is dereferenced
    // below.
    ASSERT_TRUE(a) << c.side;
    EXPECT_NEAR(a->x, c.x, 1e-4f) << c.side;
    EXPECT_NEAR(a->y, c.y, 1e-4f) << c.side;
  }
  EXPECT_FALSE(ind.Anchor({40, 0, 0, 0})) << "a target on the player's own point has no direction";
}

TEST(IndicatorAnchor, NeverLeavesTheBandWhateverTheTarget) {
  game::Indicator ind;
  // Turns and offsets are combined freely, so pairs that contradict each other are tried as well.
  // 7.5 is exact in binary, so the loop reaches 180 itself: 49 turns, each with 7 x 7 x 4 inputs.
  for (float f = -180; f <= 180; f += 7.5f)
    for (float g : {-3.0f, -0.4f, -0.01f, 0.0f, 0.02f, 0.5f, 4.0f})
      for (float h : {-2.0f, -0.3f, -0.001f, 0.0f, 0.003f, 0.2f, 5.0f})
        for (float angleRU : {0.0f, 30.0f, 60.0f, 89.0f}) {
          const std::optional<engine::Vec2> a = ind.Anchor({angleRU, f, g, h});
          // No anchor is a valid answer, as when g and h are both 0. The band is a promise about
          // the anchors that do come back.
          if (!a) continue;
          EXPECT_TRUE(a->x >= 0.39f && a->x <= 0.62f && a->y >= 0.5f && a->y <= 0.65f)
              << "f " << f << " g " << g << " h " << h << " -> " << a->x << ", " << a->y;
        }
}

// A camera 10 m in front of the origin: world x and y are the screen's.
class ScreenPartsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::GameObject* camObj = engine::GameObject::Create("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    cam = camObj->AddComponent<engine::Camera>();
    // Without perspective, depth does not shift a point on the screen, so the tests can place
    // things by x and y alone: x 30 is out of view and (1, 1) is in view.
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    MakeHud();
    ui->mainCamera = cam;
    // The port refers to a fixture member, not a local of SetUp, because it is used long after
    // SetUp has returned.
    UsePort<game::PlayerWhereabouts>(player);
  }

  // Returns the object with its active state already set. Passing false gives a part that starts
  // hidden, so a later call has to be what shows it.
  engine::GameObject* Child(engine::Transform* parent, const std::string& name, bool active = true) {
    engine::GameObject* g = &Element(name, parent)->gameObject();
    g->SetActive(active);
    return g;
  }

  // The indicator as the screen file builds it: a pointer with two colours.
  game::Indicator& AddIndicator() {
    engine::RectTransform* root = Element("Indicator", &ui->transform());
    auto* ind = root->gameObject().AddComponent<game::Indicator>();
    engine::GameObject* arrow = Child(&root->transform(), "Arrow", false);
    ind->myArrow = arrow;
    ind->transform_my = &arrow->transform();
    ind->img_pink = Child(&arrow->transform(), "Pink");
    ind->img_red = Child(&arrow->transform(), "Red", false);
    ui->indicator = ind;
    return *ind;
  }

  engine::Camera* cam = nullptr;
  // The player stands 2 m below the screen's centre.
  struct StandingPlayer : game::PlayerWhereabouts {
    std::optional<engine::Vec3> PlayerPosition() const override { return engine::Vec3(0, -2, 0); }
  } player;
};

TEST_F(ScreenPartsTest, IndicatorShowsOnlyInTheFirstStoreWhileTheTargetIsOffScreen) {
  game::Indicator& ind = AddIndicator();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform().SetPosition({30, 0, 0});
  ui->OnArrowDirect(target);
  RunFrames(2);
  ASSERT_TRUE(ind.myArrow->ActiveSelf()) << "off to the right";
  // Seen from the player at (0, -2), the target at (30, 0) is almost level, about 86 degrees from
  // straight up, so the arrow belongs on the right edge and not on the top.
  EXPECT_FLOAT_EQ(ind.GetComponent<engine::RectTransform>()->anchorMin.x, ind.rightX);

  target->transform().SetPosition({1, 1, 0});
  RunFrames(1);
  EXPECT_FALSE(ind.myArrow->ActiveSelf()) << "on screen";
  // Coming into view clears hasIndicator but does not forget the target: further down the arrow
  // returns with no second OnArrowDirect.
  EXPECT_FALSE(ui->hasIndicator);

  // The target leaves the screen and the store changes before the same frame, so the store number
  // alone keeps the arrow hidden. Setting it back to 1 is enough to show it.
  target->transform().SetPosition({-30, 0, 0});
  game::GameInfo::SetStageNumber(2);
  RunFrames(1);
  EXPECT_FALSE(ind.myArrow->ActiveSelf()) << "the second store has no indicator";
  game::GameInfo::SetStageNumber(1);
  RunFrames(1);
  EXPECT_TRUE(ind.myArrow->ActiveSelf());
  EXPECT_FLOAT_EQ(ind.GetComponent<engine::RectTransform>()->anchorMin.x, ind.leftX);

  // AddIndicator starts with pink on and red off, so both checks need this call to swap them.
  ui->SetArrowDirect(1);
  EXPECT_FALSE(ind.img_pink->ActiveSelf());
  EXPECT_TRUE(ind.img_red->ActiveSelf());
  ui->OffArrowDirect();
  RunFrames(1);
  EXPECT_FALSE(ind.myArrow->ActiveSelf());
}

TEST_F(ScreenPartsTest, IndicatorSnapsOnItsFirstDrawThenTurnsAtItsSpeed) {
  game::Indicator& ind = AddIndicator();
  // Folds the difference into -180 to 180 before taking its size, so turns a full circle apart,
  // such as -90 and 270, count as equal.
  auto delta = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); };
  // The last argument is the time step. The target lies about 86 degrees from straight up, yet the
  // turn expected is -90: the arrow takes the turn of its screen side, not the exact line to the
  // target.
  ind.Draw(*cam, {0, -2, 0}, {30, 0, 0}, 0.1f);
  EXPECT_NEAR(delta(ind.Turn(), -90), 0, 0.01f) << "points right at once";
  // The target jumps to the opposite side, half a turn away. One step of 0.1 s may cover no more
  // than speed x 0.1 degrees of it.
  ind.Draw(*cam, {0, -2, 0}, {-30, 0, 0}, 0.1f);
  EXPECT_NEAR(delta(ind.Turn(), -90), ind.speed * 0.1f, 0.01f) << "one step towards the left";
  // With the step above this makes 0.6 s for 180 degrees, so speed has to be at least 300 degrees
  // a second for the check to hold. Steps left over after arrival must not carry the arrow past
  // its mark.
  for (int i = 0; i < 5; ++i) ind.Draw(*cam, {0, -2, 0}, {-30, 0, 0}, 0.1f);
  EXPECT_NEAR(delta(ind.Turn(), 90), 0, 0.01f) << "and stays there once it arrives";
}

TEST_F(ScreenPartsTest, TutorialArrowsAreMadeOnceAndHopOverTheirPoint) {
  engine::GameObject* templates = engine::GameObject::Create("ArrowTemplates", &ui->transform());
  // Both templates get the same shape: the follower on the arrow itself and the animator on its
  // first child, which is where the test looks for it with GetChild(0).
  for (auto* slot : {&ui->ArrowUI, &ui->ArrowUI_red}) {
    engine::RectTransform* arrow = Element("Arrow", &templates->transform());
    arrow->gameObject().AddComponent<game::WorldFollow>();
    engine::GameObject* hop = Child(&arrow->transform(), "Hop");
    auto* anim = hop->AddComponent<engine::UiAnimator>();
    anim->clips.push_back({"Bounce", 0.5f, true, {}});
    *slot = &arrow->gameObject();
  }
  // With the parent off, the templates cannot be active in the hierarchy. The ActiveInHierarchy
  // check below therefore passes only for an arrow that hangs somewhere else.
  templates->SetActive(false);
  engine::GameObject* sign = engine::GameObject::Create("Sign");
  sign->transform().SetPosition({1, 0, 0});

  ui->OnArrowUI(&sign->transform(), {0, 3, 0}, 1);
  engine::GameObject* arrow = ui->arrowObject.Get();
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->ActiveInHierarchy());
  EXPECT_EQ(ui->arrowObject_red.Get(), nullptr) << "type 1 is the yellow arrow only";
  // The offset is added to the sign's position: (1, 0, 0) + (0, 3, 0) = (1, 3, 0).
  EXPECT_EQ(arrow->GetComponent<game::WorldFollow>()->WorldPoint(), engine::Vec3(1, 3, 0));
  auto* hop = arrow->transform().GetChild(0)->gameObject().GetComponent<engine::UiAnimator>();
  EXPECT_TRUE(hop->IsPlaying("Bounce"));

  // Switching off hides the copy and stops its hop but keeps the object, so the next call can
  // reuse it even with another offset.
  ui->OffArrowUI(1);
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_FALSE(hop->IsPlaying());
  ui->OnArrowUI(&sign->transform(), {0, 2, 0}, 1);
  EXPECT_EQ(ui->arrowObject.Get(), arrow) << "the same copy comes back";
  // Type 2 fills its own slot with its own copy, and the yellow arrow's object is not shared with
  // it.
  ui->OnArrowUI(&sign->transform(), {0, 2, 0}, 2);
  EXPECT_NE(ui->arrowObject_red.Get(), nullptr);
  EXPECT_NE(ui->arrowObject_red.Get(), arrow);
}

TEST_F(ScreenPartsTest, CounterBubbleShowsOneSignAtATime) {
  engine::GameObject* templates = engine::GameObject::Create("BubbleTemplates");
  engine::GameObject* tpl = engine::GameObject::Create("CounterOrderUI", &templates->transform());
  auto* bubbleTpl = tpl->AddComponent<game::CounterOrderUI>();
  bubbleTpl->noRoomObj = engine::GameObject::Create("NoRoom", &tpl->transform());
  bubbleTpl->orderObj = engine::GameObject::Create("Order", &tpl->transform());
  // The checkout and good signs are children of the order sign, so they are visible only while
  // orderObj is on too. That is why the table checks ActiveInHierarchy and not each object's own
  // flag.
  bubbleTpl->order_checkout = engine::GameObject::Create("Checkout", &bubbleTpl->orderObj->transform());
  bubbleTpl->order_good = engine::GameObject::Create("Good", &bubbleTpl->orderObj->transform());
  templates->SetActive(false);
  ui->OP_CounterOrderUI = tpl;

  engine::GameObject* customer = engine::GameObject::Create("Customer");
  ui->OnCounterUI_Order(&customer->transform());
  // The bubble is made as a child of the customer and not under ui. It must be the only child, as
  // the next line takes it by index.
  ASSERT_EQ(customer->transform().ChildCount(), 1);
  auto* bubble = customer->transform().GetChild(0)->gameObject().GetComponent<game::CounterOrderUI>();
  ASSERT_NE(bubble, nullptr);

  struct Case {
    const char* call;
    std::function<void()> run;
    bool noRoom, order, checkout, good;
  } cases[] = {
      {"no room", [&] { bubble->ShowNoRoom(true); }, true, false, false, false},
      {"checkout", [&] { bubble->ShowCheckOut(true); }, false, true, true, false},
      {"good", [&] { bubble->ShowGood(true); }, false, true, false, true},
      {"checkout off", [&] { bubble->ShowCheckOut(false); }, false, false, false, false},
  };
  // The cases share one bubble and their order matters: each sign has to put out the one before
  // it. The last case switches checkout off while good is showing, and still nothing may remain
  // lit.
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(bubble->noRoomObj->ActiveInHierarchy(), c.noRoom) << c.call;
    EXPECT_EQ(bubble->orderObj->ActiveInHierarchy(), c.order) << c.call;
    EXPECT_EQ(bubble->order_checkout->ActiveInHierarchy(), c.checkout) << c.call;
    EXPECT_EQ(bubble->order_good->ActiveInHierarchy(), c.good) << c.call;
  }
}

TEST_F(ScreenPartsTest, StarsFlyToTheStoreIconShowingTheStoresNumber) {
  engine::GameObject* templates = engine::GameObject::Create("StarTemplates", &ui->transform());
  engine::RectTransform* star = Element("PointStar", &templates->transform());
  // Each star carries one child for each of three stores, with the first one on. For store 2 the
  // call has to turn child 0 off and child 1 on.
  for (int s = 0; s < 3; ++s) Child(&star->transform(), "Stage" + std::to_string(s + 1), s == 0);
  templates->SetActive(false);
  ui->OP_PointStar = &star->gameObject();
  engine::RectTransform* bar = Element("PointBar", &ui->transform());
  auto* point = bar->gameObject().AddComponent<game::PointUI>();
  // The stars need a place to fly to, so the bar and its icon go into ui before PointStarAni is
  // called.
  point->IconCur = Child(&bar->transform(), "IconCur");
  ui->pointUI = point;
  game::GameInfo::SetStageNumber(2);

  ui->PointStarAni();
  std::vector<engine::GameObject*> flying;
  // Inactive children are passed over, so the count of six covers only stars in flight.
  for (engine::Transform* c : ui->IngameObj->Children())
    if (c->gameObject().ActiveSelf()) flying.push_back(&c->gameObject());
  ASSERT_EQ(flying.size(), 6u);
  for (engine::GameObject* s : flying) {
    EXPECT_FALSE(s->transform().GetChild(0)->gameObject().ActiveSelf());
    EXPECT_TRUE(s->transform().GetChild(1)->gameObject().ActiveSelf()) << "the second store's star";
  }
  RunFor(1.1);
  EXPECT_EQ(game::PoolManager::I()->CountActive(star->gameObject()), 0) << "every star went back to its pool";
}

// The panels as the screen file builds them: a card with a title, an
// information line, a close and an action button.
class PanelTest : public ScreenPartsTest {
 protected:
  game::IngamePanel& AddPanel(engine::Ref<engine::GameObject>& slot) {
    engine::RectTransform* root = Element("Panel", &ui->transform());
    // The root is switched off before the component is added, so the panel's texts and buttons are
    // in place before it first wakes. It also means that each panel starts closed.
    root->gameObject().SetActive(false);
    auto* p = root->gameObject().AddComponent<game::IngamePanel>();
    p->titleText = TextOn(&root->transform());
    p->infoText = TextOn(&root->transform());
    p->closeButton = Child(&root->transform(), "Close")->AddComponent<engine::Button>();
    // The action button starts hidden, so a panel has to switch it on when it has something to
    // offer.
    engine::GameObject* action = Child(&root->transform(), "Action", false);
    p->actionButton = action->AddComponent<engine::Button>();
    p->actionText = TextOn(&action->transform());
    slot = &root->gameObject();
    return *p;
  }
  // A click as the panel's own button sends it (the screen re-listens when
  // it is enabled again).
  void Relisten() {
    // Call this after the panels and buttons are in their slots. What is added while the HUD is
    // already enabled is not listened to until the HUD is enabled again.
    ui->gameObject().SetActive(false);
    ui->gameObject().SetActive(true);
  }
};

TEST_F(PanelTest, StaffAndUpgradePanelsHoldTheIdleZoomWhileOpenAndCloseWithTheirButton) {
  game::IngamePanel& hr = AddPanel(ui->HR_Popup);
  game::IngamePanel& up = AddPanel(ui->Upgrade_Popup);
  Relisten();
  ui->OpenPopup_HR(true);
  EXPECT_TRUE(hr.IsOpen());
  EXPECT_EQ(hr.titleText->text, "Staff");
  // IsZoomOut is false while something holds the idle zoom and true again once it is let go.
  // Closing by the panel's button and closing by a call with false must both release it.
  EXPECT_FALSE(ui->IsZoomOut());
  hr.closeButton->onClick.Raise();
  EXPECT_FALSE(hr.IsOpen());
  EXPECT_TRUE(ui->IsZoomOut());

  ui->OpenPopup_Upgrade(true);
  EXPECT_TRUE(up.IsOpen());
  EXPECT_FALSE(ui->IsZoomOut());
  ui->OpenPopup_Upgrade(false);
  EXPECT_TRUE(ui->IsZoomOut());

  ui->OpenSelectClothes(2);
  EXPECT_EQ(ui->machineNumber, 2);
  EXPECT_FALSE(ui->IsZoomOut()) << "the clothes choice holds it too, with or without its panel";
  ui->CloseSelectClothes();
  EXPECT_TRUE(ui->IsZoomOut());
}

TEST_F(PanelTest, RotationItemPanelClosesOnlyForTheItemItWasOpenedFor) {
  game::IngamePanel& panel = AddPanel(ui->rotationPopup);
  // These addresses point at no object and serve only to tell two items apart. Reading through
  // them would be undefined behaviour, so the calls below may store and compare them but nothing
  // more.
  auto* first = reinterpret_cast<game::RotationItem*>(0x10);
  auto* second = reinterpret_cast<game::RotationItem*>(0x20);
  ui->OpenPopup_RotationItem(true, game::RotationEventType::Money, first);
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_EQ(panel.titleText->text, "Money bag");
  // The first offer wins: the second call changes neither the target nor the title. The closing
  // calls are then judged by the item, so second cannot close what first opened.
  ui->OpenPopup_RotationItem(true, game::RotationEventType::Speed, second);
  EXPECT_EQ(ui->RotationTarget(), first) << "a showing offer is not replaced";
  EXPECT_EQ(panel.titleText->text, "Money bag");
  ui->OpenPopup_RotationItem(false, game::RotationEventType::Speed, second);
  EXPECT_TRUE(panel.IsOpen()) << "leaving another item keeps the offer";
  ui->OpenPopup_RotationItem(false, game::RotationEventType::Money, first);
  EXPECT_FALSE(panel.IsOpen());
}

TEST_F(PanelTest, NoticesAndGiftsOpenTheirPanelWithTheirText) {
  game::IngamePanel& notice = AddPanel(ui->notice_Popup);
  game::IngamePanel& gift = AddPanel(ui->freeRewardPopup);
  struct Case {
    std::function<void()> open;
    game::NoticeType type;
    const char* info;
  } cases[] = {
      {[&] { ui->OnVipRoomPopup(); }, game::NoticeType::VIP_Room, "The VIP room is open!"},
      {[&] { ui->OnFreeJewelPopup(); }, game::NoticeType::FreeGem, "Here are some free jewels!"},
      {[&] { ui->OnClearGemPopup_1(); }, game::NoticeType::ClearGem1, "Store cleared! Take your jewels."},
      {[&] { ui->OnClearGemPopup_2(); }, game::NoticeType::ClearGem2, "Almost cleared! Jewels are waiting."},
  };
  for (const Case& c : cases) {
    // Closes the notice of the case before, so IsOpen proves that this case's own call opened it.
    notice.Close();
    c.open();
    EXPECT_TRUE(notice.IsOpen()) << c.info;
    EXPECT_EQ(ui->CurrentNotice(), c.type) << c.info;
    EXPECT_EQ(notice.infoText->text, c.info);
  }
  ui->OnFreeRewardPopup(3);
  EXPECT_TRUE(gift.IsOpen());
  EXPECT_EQ(gift.titleText->text, "Carry more");
}

TEST_F(PanelTest, AGiftIsTakenWithItsOneButtonOnceAndTellsTheScript) {
  game::IngamePanel& gift = AddPanel(ui->freeRewardPopup);
  Relisten();
  game::GameInfo* gi = &Start();  // the store's rotation rewards price the gifts
  // The expected texts are built from the store's own rewards, so a change in those values does
  // not break the test. Only the wording and the 200% are fixed here.
  const std::string speedTime = std::to_string(gi->GetRotationReward_SpeedMin()) + " min · 200%";
  const std::string stackTime = std::to_string(gi->GetRotationReward_StackMin()) + " min · 200%";
  const int bag = gi->GetRotationReward_Money();
  struct Case {
    int type;
    const char* title;
    std::string info;
    int money, jewels;
  } cases[] = {
      {1, "Speed up", speedTime, 0, 0},
      {2, "Money bag", game::UIManager::FreeRewardMoneyText(bag), bag, 0},
      {3, "Carry more", stackTime, 0, 0},
      {4, "Free jewels", "x3", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The cases share one balance that grows as gifts are taken, so each is measured as a
    // difference from where it began.
    const int money = game::GameInfo::Money(), jewels = game::GameInfo::Jewel();
    int taken = 0;
    ui->OnFreeRewardPopup(c.type, [&] { ++taken; });
    ASSERT_TRUE(gift.IsOpen());
    EXPECT_EQ(gift.titleText->text, c.title);
    EXPECT_EQ(gift.infoText->text, c.info);
    EXPECT_TRUE(gift.HasAction());
    EXPECT_FALSE(gift.closeButton->gameObject().ActiveSelf()) << "a gift is not turned down";
    // Two presses in a row with no time between them: the first has to use the gift up, or taken,
    // money and jewels would all be counted twice.
    gift.actionButton->onClick.Raise();
    gift.actionButton->onClick.Raise();
    RunFor(3.0);  // the icons fly in
    EXPECT_EQ(taken, 1) << "the script hears of it once";
    EXPECT_FALSE(gift.IsOpen());
    EXPECT_EQ(ui->FreeRewardType(), 0);
    EXPECT_EQ(game::GameInfo::Money() - money, c.money);
    EXPECT_EQ(game::GameInfo::Jewel() - jewels, c.jewels);
  }
  // A gift that does not exist hands out nothing, but the script goes on.
  engine::log::Capture capture;
  int taken = 0;
  ui->OnFreeRewardPopup(7, [&] { ++taken; });
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(gift.IsOpen());
  EXPECT_TRUE(capture.Contains("there is no gift 7"));
}

TEST(FreeRewardText, AMoneyBagReadsInThousandsFromAThousandAndEmptyWhenZero) {
  // From 1000 on the amount is divided by a thousand and trailing zeros are dropped: 1230 gives
  // 1.23K and 25000 gives 25K. 999 is still written out. Unlike FormatPrice, this K has no size
  // markup around it.
  const std::pair<int, const char*> cases[] = {{0, ""},        {5, "5"},        {999, "999"},   {1000, "1K"},
                                               {1500, "1.5K"}, {1230, "1.23K"}, {25000, "25K"}, {250000, "250K"}};
  for (const auto& [amount, text] : cases) EXPECT_EQ(game::UIManager::FreeRewardMoneyText(amount), text) << amount;
}

TEST_F(PanelTest, MissionButtonOpensItsPanelAndClearsItsMarks) {
  game::IngamePanel& panel = AddPanel(ui->missionPopup);
  ui->missionBtnObj = Child(&ui->transform(), "MissionButton");
  ui->missionBtnObj->AddComponent<engine::Button>();
  // Child makes its element active unless told otherwise, so all three marks start lit and the
  // click has to put them out.
  ui->missionBtn_reddot = Child(&ui->missionBtnObj->transform(), "RedDot");
  ui->missionBtn_fx = Child(&ui->missionBtnObj->transform(), "Fx");
  ui->missionBtn_arrow = Child(&ui->missionBtnObj->transform(), "Arrow");
  Relisten();
  ui->missionBtnObj->GetComponent<engine::Button>()->onClick.Raise();
  EXPECT_TRUE(panel.IsOpen());
  EXPECT_FALSE(Shown(ui->missionBtn_reddot) || Shown(ui->missionBtn_fx) || Shown(ui->missionBtn_arrow));
}

// The map, mission, skin and shop marks and the preferences that keep them.
class MarksTest : public ScreenPartsTest {
 protected:
  void SetUp() override {
    ScreenPartsTest::SetUp();
    // The buttons come first because the marks below are made as their children. The buttons start
    // visible and the marks hidden.
    for (auto* b : {&ui->mapBtnObj, &ui->missionBtnObj, &ui->skinBtnObj, &ui->shopBtnObj})
      *b = Child(&ui->transform(), "Button");
    // Both parameters are references to ui's own slots, so assigning to slot fills the HUD's field
    // directly.
    auto mark = [&](engine::Ref<engine::GameObject>& btn, engine::Ref<engine::GameObject>& slot) {
      slot = Child(&btn->transform(), "Mark", false);
    };
    mark(ui->mapBtnObj, ui->mapBtn_reddot);
    mark(ui->mapBtnObj, ui->mapBtn_fx);
    mark(ui->mapBtnObj, ui->mapBtn_arrow);
    mark(ui->missionBtnObj, ui->missionBtn_reddot);
    mark(ui->missionBtnObj, ui->missionBtn_fx);
    mark(ui->missionBtnObj, ui->missionBtn_arrow);
    mark(ui->skinBtnObj, ui->skinBtn_reddot);
    mark(ui->shopBtnObj, ui->shopBtn_reddot);
  }
};

TEST_F(MarksTest, MapAlarmLightsWhatItsCallerAsksAndTheEffectLeavesAfterFifteenSeconds) {
  struct Case {
    bool b, isFirst;
    int prefBefore;
    bool dot, fx;
    int prefAfter;
  } cases[] = {
      {true, true, 1, true, false, 1},     // the stage start: the dot only, the flag stays
      {true, false, 0, true, true, 1},     // a new store opened: everything, and remembered
      {false, false, 1, false, false, 0},  // switched off
  };
  // The second and third cases start from the opposite of the flag they expect, so the call itself
  // has to write it. The third also has to put out the effect and arrow that the second lit.
  for (const Case& c : cases) {
    game::GameInfo::SetIsNewStageOpen(c.prefBefore);
    ui->SetMapAlarmOnOff(c.b, c.isFirst);
    EXPECT_EQ(Shown(ui->mapBtn_reddot), c.dot) << c.b << c.isFirst;
    EXPECT_EQ(Shown(ui->mapBtn_fx), c.fx) << c.b << c.isFirst;
    EXPECT_EQ(Shown(ui->mapBtn_arrow), c.fx) << c.b << c.isFirst;
    EXPECT_EQ(game::GameInfo::isNewStageOpen(), c.prefAfter) << c.b << c.isFirst;
  }
  // No time passes in the loop, so the fifteen seconds count from this call. 14.9 s and then 15.1
  // s check both sides of the limit.
  ui->SetMapAlarmOnOff(true, false);
  RunFor(14.9);
  EXPECT_TRUE(Shown(ui->mapBtn_fx));
  RunFor(0.2);
  EXPECT_FALSE(Shown(ui->mapBtn_fx));
  EXPECT_FALSE(Shown(ui->mapBtn_arrow));
  EXPECT_TRUE(Shown(ui->mapBtn_reddot)) << "the dot stays until the map is visited";
}

TEST_F(MarksTest, FirstMissionButtonShowsTheEffectOnceAndRemembersIt) {
  struct Checks : game::Missions {
    int count = 0;
    void SetCheckAble() override { ++count; }
  } missions;
  auto registration = game::Port<game::Missions>::Register(missions);
  const int& checks = missions.count;
  ui->OnOffMissionButton(true);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(Shown(ui->missionBtn_fx));
  EXPECT_FALSE(Shown(ui->missionBtn_reddot));
  // This flag is the memory of the first showing. It is already 1 at the second call, so the
  // effect does not come back after it has run out.
  EXPECT_EQ(game::GameInfo::isOpenMission(), 1);
  RunFor(15.1);
  EXPECT_FALSE(Shown(ui->missionBtn_fx));
  ui->OnOffMissionButton(true);
  EXPECT_FALSE(Shown(ui->missionBtn_fx)) << "only the first time ever";
}

TEST_F(MarksTest, InitLightsTheMissionDotWhenARewardWaitsPastTheFirstStore) {
  game::GameInfo& gi = Start();
  struct Rewards : game::Missions {
    bool able = true;
    bool RewardAble() const override { return able; }
  } missions;
  auto registration = game::Port<game::Missions>::Register(missions);
  bool& rewardAble = missions.able;
  // The dot needs a waiting reward, isOpenMission at 1 and enough progress. Store 1 is too early
  // even at tutorial 50, store 2 counts from tutorial 3, so 2 stays dark, and store 3 counts even
  // at tutorial 0.
  struct Case {
    int stage, tutorial, isOpenMission;
    bool reward, dot;
  } cases[] = {
      {1, 50, 1, true, false}, {2, 2, 1, true, false}, {2, 3, 1, true, true},
      {3, 0, 1, true, true},   {3, 0, 0, true, false}, {3, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    game::GameInfo::SetStageNumber(c.stage);
    gi.SetTutorialNumber(c.tutorial);
    game::GameInfo::SetIsOpenMission(c.isOpenMission);
    rewardAble = c.reward;
    // Puts out the dot a previous case may have lit, so what is read below comes from this Init.
    ui->SetMissionAlarmOff();
    ui->Init();
    EXPECT_EQ(Shown(ui->missionBtn_reddot), c.dot) << "stage " << c.stage << " tutorial " << c.tutorial;
  }
}

TEST_F(MarksTest, ShopDotStaysOffOnceClearedAndButtonsPopInInTurn) {
  game::GameInfo::SetIsPurchase(0);
  ui->Init();
  EXPECT_TRUE(Shown(ui->shopBtn_reddot));
  // Clearing the dot also writes isPurchase, and that is what keeps the second Init from lighting
  // it again.
  ui->SetShopAlarmOnOff(false);
  EXPECT_EQ(game::GameInfo::isPurchase(), 1);
  ui->Init();
  EXPECT_FALSE(Shown(ui->shopBtn_reddot));

  ui->HideIngameButtons();
  ui->SetSkinAlarmOnOff(false);
  ui->ShowIngameButtons(1.0f);
  EXPECT_TRUE(Shown(ui->mapBtnObj));
  // The button is active from the call on but has no size yet. It is full by 1.25 s, while the
  // shop is still at zero and reaches its size by 1.85 s.
  EXPECT_FLOAT_EQ(ui->mapBtnObj->transform().LocalScale().x, 0);
  RunFor(1.25);
  EXPECT_NEAR(ui->mapBtnObj->transform().LocalScale().x, 1, 1e-3f);
  EXPECT_FLOAT_EQ(ui->shopBtnObj->transform().LocalScale().x, 0) << "the shop pops last";
  EXPECT_FALSE(Shown(ui->skinBtn_reddot));
  RunFor(0.6);
  EXPECT_NEAR(ui->shopBtnObj->transform().LocalScale().x, 1, 1e-3f);
  // The pop-in lights the dots itself, even though both were switched off above: the skin dot is
  // dark at 1.25 s, and both are lit by 1.85 s.
  EXPECT_TRUE(Shown(ui->skinBtn_reddot));
  EXPECT_TRUE(Shown(ui->shopBtn_reddot));
}

// A special customer's bubble follows it anywhere but stays whole on the
// screen and below the top bar: near the top it would slide under the money
// counter, at a side out of sight.
TEST_F(ScreenPartsTest, AnOrderBubbleStaysOnScreenBelowTheTopBar) {
  engine::RectTransform* bar = Element("TopBar", &ui->transform(), {0.5f, 1});
  // Hangs the bar from the top edge, 190 high, so its CanvasRect().y is its lower edge. That is
  // the line the bubble must stay under.
  bar->pivot = {0.5f, 1};
  bar->anchorMin = {0, 1};
  bar->sizeDelta = {0, 190};
  ui->MoneyGoodsContainer = &Element("MoneyGoods", &bar->transform(), {0, 1})->gameObject();
  engine::GameObject* templates = engine::GameObject::Create("OrderTemplates", &ui->transform());
  engine::RectTransform* tpl = Element("OrderUI", &templates->transform(), {0, 0});
  tpl->sizeDelta = {190, 96};
  // The pivot is the middle of the lower edge, so the bubble stands on its point. At 190 by 96 it
  // needs 95 free on each side and 96 above that point, so keeping just the point on screen would
  // not be enough.
  tpl->pivot = {0.5f, 0};
  tpl->gameObject().AddComponent<game::WorldFollow>()->worldCamera = cam;
  tpl->gameObject().AddComponent<game::OrderUI>();
  templates->SetActive(false);
  ui->OrderUI = &tpl->gameObject();
  RunFrames(1);

  engine::GameObject* go = engine::GameObject::Create("Streamer");
  auto* streamer = go->AddComponent<game::Customer>();
  streamer->type = game::CustomerType::Utuber;
  ui->OnOrderUI_Utuber(streamer, &go->transform(), 0, 3);
  engine::GameObject* bubble = ui->OrderUI_U.Get();
  ASSERT_NE(bubble, nullptr);
  auto* rt = bubble->GetComponent<engine::RectTransform>();
  const engine::UiRect screen = ui->GetComponent<engine::RectTransform>()->Rect();
  const float barBottom = bar->CanvasRect().y;
  // Makes sure there is open space at mid-height, where the last check expects the bubble to sit
  // unmoved.
  ASSERT_GT(barBottom, screen.height / 2);

  struct Case {
    const char* where;
    engine::Vec3 at;  // the streamer's feet; the bubble hangs 4 m above
  } cases[] = {{"far above the screen", {0, 40, 0}},   {"just under the top bar", {0, 1.2f, 0}},
               {"off to the left", {-30, -3, 0}},       {"off to the right, high", {30, 5, 0}},
               {"below the screen", {0, -40, 0}}};
  for (const Case& c : cases) {
    go->transform().SetPosition(c.at);
    // The bubble takes its new place when a frame runs, so its rectangle is read after one.
    RunFrames(1);
    const engine::UiRect r = rt->CanvasRect();
    EXPECT_LE(r.y + r.height, barBottom + 0.01f) << c.where << ": under the top bar";
    EXPECT_GE(r.x, -0.01f) << c.where;
    EXPECT_LE(r.x + r.width, screen.width + 0.01f) << c.where;
    EXPECT_GE(r.y, -0.01f) << c.where;
  }
  // In the middle of the store it sits right over its customer.
  go->transform().SetPosition({0, -4, 0});
  RunFrames(1);
  const engine::UiRect r = rt->CanvasRect();
  // -4 + 4 puts the point at world height 0, the middle of the screen, where no limit applies. The
  // bubble's middle is compared across and its lower edge upwards, because that is where its pivot
  // lies.
  EXPECT_NEAR(r.x + r.width / 2, screen.width / 2, 0.5f);
  EXPECT_NEAR(r.y, screen.height / 2, 0.5f);
}

}  // namespace

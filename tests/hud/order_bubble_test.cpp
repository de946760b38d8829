// The order bubbles over special customers and the order panels: one bubble
// per customer kind, kept over its customer, counting down its time, and
// outliving the customer once let go; the panel's reward is collected once.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/characters/customer.h"
#include "game/ui/ingame_panel.h"
#include "game/ui/order_ui.h"
#include "game/ui/world_follow.h"
#include "hud/hud_fixture.h"

namespace {

// Runs the order bubbles and an order panel against real customers in a started store. The fixture
// supplies a bubble template, and the manager makes its copies from it, keeping one slot for
// streamers and one for deliveries. A bubble reads its customer's position and remaining time
// while it is attached and keeps its last place after it is let go, so the customer can be
// destroyed without taking the bubble along. The panel test follows an order from opening through
// progress to the reward.
class OrderBubbleTest : public hud_testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Start();
    MakeHud();
    engine::GameObject* templates = engine::GameObject::Create("OrderTemplates", &ui->transform());
    engine::RectTransform* tpl = Element("OrderUI", &templates->transform());
    tpl->gameObject().AddComponent<game::WorldFollow>();
    auto* bubble = tpl->gameObject().AddComponent<game::OrderUI>();
    bubble->orderTxt = TextOn(&tpl->transform());
    bubble->OrderTimer = TextOn(&tpl->transform());
    // The parent is switched off and not the template, so a copy placed under another parent shows
    // without being switched on.
    templates->SetActive(false);
    ui->OrderUI = &tpl->gameObject();
  }

  game::Customer& MakeCustomer(game::CustomerType type, engine::Vec3 at) {
    engine::GameObject* go = engine::GameObject::Create("Customer");
    go->transform().SetPosition(at);
    auto* c = go->AddComponent<game::Customer>();
    c->type = type;
    return *c;
  }
  // Gives null for an empty slot as well as for an object without the component, so callers assert
  // the result once.
  static game::OrderUI* Bubble(const engine::Ref<engine::GameObject>& r) {
    return r ? r->GetComponent<game::OrderUI>() : nullptr;
  }
};

TEST_F(OrderBubbleTest, BubbleFollowsItsCustomerAndOutlivesIt) {
  game::Customer& streamer = MakeCustomer(game::CustomerType::Utuber, {2, 0, 3});
  ui->OnOrderUI_Utuber(&streamer, &streamer.transform(), 2, 5);
  game::OrderUI* bubble = Bubble(ui->OrderUI_U);
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->gameObject().ActiveInHierarchy());
  EXPECT_EQ(bubble->orderTxt->text, "2/5");
  ASSERT_GT(streamer.GetRemainTime(), 0) << "opening the bubble starts the customer's countdown";
  // The starting time is not fixed here; the label only has to agree with whatever the customer
  // now holds.
  EXPECT_EQ(bubble->OrderTimer->text, game::UIManager::SetTimer(streamer.GetRemainTime()));
  auto* follow = bubble->gameObject().GetComponent<game::WorldFollow>();
  // The customer stands at (2, 0, 3), and the offset (0, 4, -1) gives (2, 4, 2).
  EXPECT_EQ(follow->WorldPoint(), engine::Vec3(2, 4, 2)) << "four up, one towards the camera";
  streamer.transform().SetPosition({5, 0, 3});
  // No frame has run since the move, so the point is worked out from the customer's present place
  // when it is asked for.
  EXPECT_EQ(follow->WorldPoint(), engine::Vec3(5, 4, 2)) << "it walks with its customer";

  streamer.SetRemainTime(61);
  // The label is refreshed by the frame, not by SetRemainTime, so one has to run before 61 reads
  // as 1M 1S.
  RunFrames(1);
  EXPECT_EQ(bubble->OrderTimer->text, "1M 1S") << "the timer follows the customer every frame";
  // Only the first number is passed; the 5 is remembered from the opening.
  ui->UpdateOrderUI_Count(game::CustomerType::Utuber, 4);
  EXPECT_EQ(bubble->orderTxt->text, "4/5");

  // Letting go comes before the customer is destroyed. From then on the bubble depends on its own
  // stored point, which is checked below to be the last one, (5, 4, 2).
  ui->OffOrderUI(game::CustomerType::Utuber);
  EXPECT_FALSE(bubble->gameObject().ActiveSelf());
  engine::GameObject::Destroy(&streamer.gameObject());
  // Gives the destruction frames to take effect before the bubble is looked at.
  RunFrames(2);
  ASSERT_TRUE(ui->OrderUI_U) << "the bubble survives its customer";
  EXPECT_EQ(follow->WorldPoint(), engine::Vec3(5, 4, 2));

  game::Customer& next = MakeCustomer(game::CustomerType::Utuber, {0, 0, 0});
  ui->OnOrderUI_Utuber(&next, &next.transform(), 0, 3);
  EXPECT_EQ(Bubble(ui->OrderUI_U), bubble) << "one bubble per kind, reused";
  EXPECT_FALSE(ui->OrderUI_D) << "the delivery bubble is made only when needed";
}

TEST_F(OrderBubbleTest, DeliveryBubbleSitsWhereTheStoreWantsIt) {
  struct Case {
    int stage;
    engine::Vec3 local;
  } cases[] = {
      {1, {-0.6f, 3.8f, -0.6f}}, {2, {-0.3f, 3.4f, 0.4f}}, {3, {-0.2f, 3.5f, 0.35f}}, {5, {0.25f, 3.1f, -0.2f}}};
  // One car and one bubble serve all the cases, so the offset has to be chosen again at each
  // opening and not only when the copy is made.
  game::Customer& car = MakeCustomer(game::CustomerType::Delivery, {10, 0, 0});
  for (const Case& c : cases) {
    game::GameInfo::SetStageNumber(c.stage);
    ui->OnOrderUI_Delivery(&car, &car.transform(), 1, 4);
    auto* follow = ui->OrderUI_D->GetComponent<game::WorldFollow>();
    // Taking the car's position away leaves the bare offset. Adding it to 10 and removing it again
    // loses a little float precision, hence the tolerance below.
    const engine::Vec3 p = follow->WorldPoint() - engine::Vec3(10, 0, 0);
    EXPECT_NEAR(glm::distance(p, c.local), 0, 1e-5f) << "store " << c.stage;
  }
  // Other kinds of customer have no bubble.
  ui->OffOrderUI(game::CustomerType::Normal);
  // Calls for kinds without a bubble must do nothing: they neither fail nor create one, so the
  // streamer slot is still empty.
  ui->UpdateOrderUI_Timer(game::CustomerType::Call, 5);
  EXPECT_FALSE(ui->OrderUI_U);
}

TEST_F(OrderBubbleTest, OrderPanelShowsProgressAndPaysTheRewardOnce) {
  engine::RectTransform* root = Element("OrderPopup_U", &ui->transform());
  // Off while the parts are attached, so the panel does not wake before its fields are set.
  root->gameObject().SetActive(false);
  auto* panel = root->gameObject().AddComponent<game::IngamePanel>();
  panel->titleText = TextOn(&root->transform());
  panel->infoText = TextOn(&root->transform());
  engine::RectTransform* action = Element("Action", &root->transform());
  panel->actionButton = action->gameObject().AddComponent<engine::Button>();
  panel->actionText = TextOn(&action->transform());
  action->gameObject().SetActive(false);
  ui->OrderPopup_U = &root->gameObject();
  ui->gameObject().SetActive(false);  // listens to the panel's buttons again
  ui->gameObject().SetActive(true);

  game::Customer& normal = MakeCustomer(game::CustomerType::Normal, {0, 0, 0});
  ui->OnOrderPopup(&normal, 1, 3, 500);
  EXPECT_FALSE(panel->IsOpen()) << "only special customers order";

  game::Customer& streamer = MakeCustomer(game::CustomerType::Utuber, {0, 0, 0});
  // A negative time formats as an empty text, so the line shows 1 / 3 with no countdown behind it.
  streamer.SetRemainTime(-1);
  ui->OnOrderPopup(&streamer, 1, 3, 1500);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(panel->titleText->text, "YouTuber order");
  EXPECT_EQ(panel->infoText->text, "1 / 3");
  EXPECT_FALSE(panel->HasAction()) << "nothing to collect before the order is filled";
  // 65 s is added behind the count as 1M 5S.
  ui->UpdateOrderPopup(game::CustomerType::Utuber, 3, 65);
  EXPECT_EQ(panel->infoText->text, "3 / 3   1M 5S");
  ui->UpdateOrderPopup(game::CustomerType::Delivery, 2, 10);
  EXPECT_EQ(panel->infoText->text, "3 / 3   1M 5S") << "the other kind's panel is not this one";

  ui->SetOrderRewardButton(game::CustomerType::Utuber);
  ASSERT_TRUE(panel->HasAction());
  // The price passed at the opening, 1500, comes back on the button in the short form with two
  // decimals.
  EXPECT_EQ(panel->actionText->text, "Collect $1.50K");
  const int before = Money();
  panel->actionButton->onClick.Raise();
  // A second click straight after the first. The first one closes the panel and claims the reward,
  // so this one must find nothing left to pay.
  panel->actionButton->onClick.Raise();
  EXPECT_FALSE(panel->IsOpen());
  // Longer than the 1.08 s that the last of ten money icons needs, so the reward has been
  // credited, and a second payment would show as well.
  RunFor(1.5);
  EXPECT_EQ(Money(), before + 1500) << "the reward flies in once";
}

}  // namespace

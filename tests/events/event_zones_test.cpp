// The flash sale and the fan signing through their cycle, their money pile
// after a restart, and the rotation event's bonus items and their offer.
#include "game/meta/event_zones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/blend_shapes.h"
#include "engine/core/summary.h"
#include "game/characters/player.h"
#include "game/hub/global_popups.h"
#include "game/hub/missions.h"
#include "game/stations/rotation_event.h"
#include "game/ui/event_popups.h"
#include "game/world/world_label.h"
#include "selling/selling_fixture.h"

namespace {

using game::EventZone;
using game::MissionType;
using game::ObjectType;
using game::SaleEventState;

// The words the HUD would draw over a zone.
class TestLabel : public engine::ComponentT<TestLabel, game::WorldLabel> {
 public:
  std::string words;
  // Keeps just the latest text, so Words() returns what the label shows at that moment.
  void SetLabel(const std::string& w) override { words = w; }
};

// Keeps the calls in order and with repeats, so comparing the whole list also catches a mission
// counted twice or a wrong one counted besides.
struct RecordingMissions : game::Missions {
  std::vector<MissionType> progress;
  void SetProgress(MissionType t) override { progress.push_back(t); }
};

struct CountingPopups : game::GlobalPopups {
  int shops = 0;
  void OpenPopupShop() override { ++shops; }
};

// Ads that end at once, watched to the end or closed early.
struct InstantAds : game::IAdsService {
  bool watched = true;
  int shown = 0;
  void ShowInterstitial(std::function<void()> onclose) override { onclose(); }
  // Both callbacks run before this returns, success first and then close, so a test can check the
  // outcome without running frames. An ad closed early calls onclose alone.
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    ++shown;
    if (watched) onsuccess();
    onclose();
  }
};

class EventZonesTest : public selling_testing::SellingTest {
 protected:
  // The 5 s cool-down keeps the cycle short; the "00:05" label and the run times in the tests
  // below are worked out from it.
  void SetUp() override {
    SellingTest::SetUp();
    UsePort<game::Missions>(missions);
    UsePort<game::GlobalPopups>(popups);
    property().EventZoneTimer = 5;
  }

  engine::GameObject* Child(engine::GameObject& parent, const std::string& name, bool label = false) {
    engine::GameObject* g = engine::GameObject::Create(name, &parent.transform());
    if (label) g->AddComponent<TestLabel>();
    return g;
  }

  // A zone as the store builds it: its pile, its money pile, the barrier,
  // the countdown and the bubble; the sale's buyer spots, the signing's
  // star, curtain and spots.
  EventZone* MakeZone(ObjectType type) {
    engine::GameObject* go = engine::GameObject::Create(type == ObjectType::SaleEvent ? "SaleEvent" : "FanSign");
    // The object stays inactive while its component and fields are set up, so the zone is not
    // activated half wired. Init() comes last, once the object is active again.
    go->SetActive(false);
    EventZone* zone = nullptr;
    if (type == ObjectType::SaleEvent) {
      auto* sale = go->AddComponent<game::SaleEvent>();
      engine::GameObject* spots = Child(*go, "CustomerPos");
      // One spot for each of the 16 pieces in a batch.
      for (int i = 0; i < 16; ++i) Child(*spots, "P");
      sale->pos_customer = spots;
      sale->flagObj = Child(*go, "Flag");
      zone = sale;
    } else {
      auto* fan = go->AddComponent<game::FanSignEvent>();
      fan->starObj = Child(*go, "Star");
      Child(*fan->starObj, "Model");
      engine::GameObject* curtain = Child(*go, "Curtain");
      curtain->AddComponent<engine::BlendShapes>()->names = {"Open"};
      fan->skinnedRenderer = curtain->GetComponent<engine::BlendShapes>();
      fan->guards = Child(*go, "Guards");
      fan->customerPos = &Child(*go, "Sign")->transform();
      fan->customerLinePos = &Child(*go, "Line")->transform();
      zone = fan;
    }
    zone->myStack = MakePile("Stack", 0, &go->transform());
    zone->myMoneyStack = MakeMoneyPile(go->transform());
    zone->guardObj = Child(*go, "Guard");
    zone->timerObj = Child(*go, "Timer", true);
    zone->orderObj = Child(*go, "Order", true);
    zone->fx = Child(*go, "Fx");
    go->SetActive(true);
    zone->Init();
    return zone;
  }

  // Runs until `done` holds or `limit` seconds passed: the seconds it took,
  // negative on timeout.
  double RunUntil(const std::function<bool()>& done, double limit) {
    constexpr double kFrame = 1.0 / 60.0;
    for (double t = 0; t <= limit; t += kFrame) {
      // The check comes before the frame, so a condition that already holds gives 0. A caller that
      // requires more than 0 therefore also fails when the change came too early, not just on
      // timeout.
      if (done()) return t;
      RunFrames(1, kFrame);
    }
    return -1;
  }

  // Works for the timer and the order bubble, the two children MakeZone creates with a label; the
  // others have no TestLabel to read.
  static std::string Words(const engine::Ref<engine::GameObject>& g) { return g->GetComponent<TestLabel>()->words; }

  RecordingMissions missions;
  CountingPopups popups;
};

// Follows None, Timer, StackClothes, Sale and back to Timer for both kinds of zone in the same
// world. The mission list and the summary are cleared at the top of the loop, so their checks
// count one cycle.
TEST_F(EventZonesTest, AZoneRunsItsWholeCycleAndItsCrowdPaysTriple) {
  struct Case {
    ObjectType type;
    MissionType mission;
    const char* completed;
  };
  for (Case k : {Case{ObjectType::SaleEvent, MissionType::EventPromotion, "sale_events"},
                 Case{ObjectType::FanSignEvent, MissionType::EventStarSession, "fan_sign_events"}}) {
    SCOPED_TRACE(game::EnumName(k.type));
    missions.progress.clear();
    engine::Summary::Clear();
    EventZone* zone = MakeZone(k.type);

    // Woken without a sale: the empty sale ends after 3 s and the cool-down
    // shows its countdown a second later.
    EXPECT_EQ(zone->GetState(), SaleEventState::None);
    // The runs add up along the cycle: 3.1 s passes the end of the empty sale at 3 s, 1.1 s more
    // passes the countdown's appearance at about 4 s, and the later 5.2 s reaches 9.4 s, past the
    // end of the 5 s countdown.
    RunFor(3.1);
    ASSERT_EQ(zone->GetState(), SaleEventState::Timer);
    EXPECT_TRUE(zone->guardObj->ActiveSelf()) << "closed while it counts down";
    RunFor(1.1);
    EXPECT_TRUE(zone->timerObj->ActiveSelf());
    EXPECT_EQ(Words(zone->timerObj), "00:05");
    EXPECT_EQ(zone->CollectingPile(), nullptr) << "nothing is taken while it counts down";

    // The batch: the bubble counts it, the pile takes no more than 16.
    RunFor(5.2);
    ASSERT_EQ(zone->GetState(), SaleEventState::StackClothes);
    EXPECT_TRUE(zone->orderObj->ActiveSelf());
    EXPECT_FALSE(zone->timerObj->ActiveSelf());
    RunFrames(1);
    EXPECT_EQ(Words(zone->orderObj), "0 /16");
    game::Stack* hands = MakePlayerPile(30);
    // Twenty pieces against a batch of 16 must leave 4 in the player's hands. They are all of kind
    // 1, which the check on the sale's top piece looks for again.
    for (int i = 0; i < 20; ++i) hands->StackClothes(1);
    ASSERT_NE(zone->CollectingPile(), nullptr);
    hands->GiveObject(zone->CollectingPile(), game::StackObjectType::Clothes);
    // The hand-over is given up to 30 s of frames instead of a fixed time; the sale starts by
    // itself once the batch is full.
    ASSERT_GT(RunUntil([&] { return zone->GetState() == SaleEventState::Sale; }, 30), 0);
    EXPECT_EQ(hands->Count(), 4) << "the zone took exactly its batch";
    EXPECT_EQ(missions.progress, std::vector<MissionType>{k.mission});
    EXPECT_EQ(zone->myStack->Count(), 16);
    EXPECT_EQ(zone->CollectingPile(), nullptr);
    EXPECT_TRUE(zone->fx->ActiveSelf());
    if (k.type == ObjectType::SaleEvent) {
      // Laid out on the table, four by four, in the kinds brought.
      const engine::Vec3 fifth = zone->myStack->stackList[4]->transform().LocalPosition();
      EXPECT_NEAR(fifth.x, -0.55f, 1e-4f);
      EXPECT_NEAR(fifth.z, 0.17f, 1e-4f);
      EXPECT_EQ(dynamic_cast<game::Clothes*>(zone->myStack->Top())->GetKind(), 1);
    }

    // The crowd: each takes one and pays three times the price.
    const int price = info->GetClothesPrice();
    for (int i = 0; i < 16; ++i) {
      game::Stack* buyer = MakePile("Buyer", 1);
      zone->GiveClothes(*buyer);
      RunFor(0.2);
      EXPECT_EQ(buyer->Count(), 1);
      // Handing over a piece brings in no money by itself, so the test pays for the buyer. Each
      // buyer holds one piece and the factor is 3, which makes 16 * price * 3 over the crowd.
      zone->MoneyStack()->Pay(buyer->stackMax * price * EventZone::kPriceFactor, EventZone::kPriceFactor);
    }
    EXPECT_EQ(zone->GetState(), SaleEventState::Sale) << "the next cool-down waits half a second";
    // With the 0.2 s already run after the last buyer this makes 0.6 s, just past the half second
    // the zone waits.
    RunFor(0.4);
    EXPECT_EQ(zone->GetState(), SaleEventState::Timer);
    // Two sales have ended by now, the empty one at the start and this one, yet the count is 1:
    // the empty sale is not counted as completed.
    EXPECT_EQ(engine::Summary::GetInt(k.completed), 1);
    EXPECT_EQ(info->GetTip_fromObjectType(k.type), 16 * price * 3) << "the takings are the zone's own";
    EXPECT_EQ(zone->myMoneyStack->TotalMoney(), 16 * price * 3);
    zone->gameObject().SetActive(false);
    // Takings are kept outside the zone object, so switching it off does not clear them; they are
    // set back to 0 by hand.
    info->SetTip_fromObjectType(k.type, 0);
  }
}

TEST_F(EventZonesTest, TheSigningOpensItsCurtainOnTheStarAndClosesItAfter) {
  auto* fan = static_cast<game::FanSignEvent*>(MakeZone(ObjectType::FanSignEvent));
  fan->StartSale();  // as a newly built zone does
  EXPECT_TRUE(fan->guards->ActiveSelf());
  // The curtain is fully open by 0.6 s while the star is still hidden; 3.1 s after the start the
  // star is out. Ending the sale closes the curtain and hides the star within 0.3 s.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(fan->CurtainWeight(), game::FanSignEvent::kCurtainOpen);
  EXPECT_FALSE(fan->starObj->ActiveSelf()) << "the star steps out once the curtain is open";
  RunFor(2.5);
  EXPECT_TRUE(fan->starObj->ActiveSelf());
  fan->EndSale();
  RunFor(0.3);
  EXPECT_FLOAT_EQ(fan->CurtainWeight(), 0);
  EXPECT_FALSE(fan->starObj->ActiveSelf());
  EXPECT_EQ(fan->GetState(), SaleEventState::Timer);
}

TEST_F(EventZonesTest, AfterARestartTheTakingsAreBackAndTheCycleStartsOver) {
  EventZone* zone = MakeZone(ObjectType::SaleEvent);
  // Past 3 s of empty sale, 1 s until the countdown shows and 5 s of countdown, so the zone is
  // collecting when the store goes.
  RunFor(9.5);
  ASSERT_EQ(zone->GetState(), SaleEventState::StackClothes);
  zone->myStack->StackClothes(0);
  zone->MoneyStack()->Pay(900, EventZone::kPriceFactor);
  RunFor(1);
  zone->gameObject().SetActive(false);  // the store goes mid-collection

  // A second zone of the same type stands for the store after the restart. It finds the 900 again
  // but not the piece already brought, and begins with the empty sale as a new zone does.
  EventZone* again = MakeZone(ObjectType::SaleEvent);
  EXPECT_EQ(again->myMoneyStack->TotalMoney(), 900);
  EXPECT_EQ(again->GetState(), SaleEventState::None) << "the half-brought batch is not kept";
  RunFor(3.1);
  EXPECT_EQ(again->GetState(), SaleEventState::Timer);
}

// ------------------------------------------------------------ rotation items

class RotationItemsTest : public EventZonesTest {
 protected:
  // Activates the item before Init(), which picks the model to show by type and starts the clock;
  // seconds of 0 means no time limit.
  game::RotationItem* MakeItem(game::RotationEventType type, float seconds) {
    engine::GameObject* go = engine::GameObject::Create("RotationItem");
    go->SetActive(false);
    auto* item = go->AddComponent<game::RotationItem>();
    for (int i = 0; i < 4; ++i) item->itemArr.emplace_back(Child(*go, "Model" + std::to_string(i)));
    go->SetActive(true);
    item->Init(type, seconds);
    return item;
  }
};

TEST_F(RotationItemsTest, AnItemStaysItsTimeButNotWhileAnAdPlays) {
  game::RotationItem* forever = MakeItem(game::RotationEventType::Money, 0);
  game::RotationItem* brief = MakeItem(game::RotationEventType::Speed, 2);
  EXPECT_TRUE(brief->itemArr[0]->ActiveSelf());
  EXPECT_FALSE(brief->itemArr[1]->ActiveSelf()) << "only the model of its kind shows";
  RunFor(1);
  game::GlobalEvent::I()->eventAdsBegin.Raise(game::AdType::REWARDED);
  // If the clock ran on, the 2 s item would be gone after 6 s. Stopped at 1 s, it needs the 1.2 s
  // after the ad to pass its limit.
  RunFor(5);
  EXPECT_TRUE(brief->gameObject().ActiveSelf()) << "its clock stops while the ad plays";
  game::GlobalEvent::I()->eventAdsEnd.Raise(game::AdType::REWARDED);
  RunFor(1.2);
  EXPECT_FALSE(brief->gameObject().ActiveSelf());
  RunFor(100);
  EXPECT_TRUE(forever->gameObject().ActiveSelf()) << "time 0 stays until taken";
}

TEST_F(RotationItemsTest, TheOfferIsTakenByAdOrJewelsOrLeft) {
  enum class Answer { Ad, AdClosedEarly, Jewels, Close };
  struct Case {
    Answer answer;
    int jewels;
    bool taken;
    int jewelsAfter, shops;
  };
  // The jewel rows fix the price at 3: with 3 the item is taken and none are left, with 2 nothing
  // is spent and the shop opens once.
  const Case cases[] = {
      {Answer::Ad, 0, true, 0, 0},     {Answer::AdClosedEarly, 0, false, 0, 0},
      {Answer::Jewels, 3, true, 0, 0}, {Answer::Jewels, 2, false, 2, 1},  // too few: the shop opens
      {Answer::Close, 5, false, 5, 0},
  };
  InstantAds ads;
  // The backend points at a local object, so it is set back to null before the test returns.
  game::GlobalEvent::I()->backends.ads = &ads;
  engine::GameObject* panel = engine::GameObject::Create("Popup_Rotation");
  auto* offer = panel->AddComponent<game::Popup_Rotation>();
  game::Player* player = game::Player::Instance();
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.answer));
    missions.progress.clear();
    popups.shops = 0;
    game::GameInfo::SetJewel(k.jewels);
    ads.watched = k.answer == Answer::Ad;
    game::RotationItem* item = MakeItem(game::RotationEventType::Speed, 40);
    player->myRotationItem = item;
    offer->OpenSet(game::RotationEventType::Speed);
    // Opening the offer must not cost anything; jewels go when OnBuyJewel() is called.
    EXPECT_EQ(game::GameInfo::Jewel(), k.jewels);
    switch (k.answer) {
      case Answer::Ad:
      case Answer::AdClosedEarly:
        offer->OnBuy();
        break;
      case Answer::Jewels:
        offer->OnBuyJewel();
        break;
      case Answer::Close:
        offer->OnClose();
        break;
    }
    // No frames run inside this loop, so an inactive item here was taken and has not timed out.
    EXPECT_EQ(!item->gameObject().ActiveSelf(), k.taken);
    EXPECT_EQ(missions.progress,
              k.taken ? std::vector<MissionType>{MissionType::RewardRoller} : std::vector<MissionType>{});
    EXPECT_EQ(game::GameInfo::Jewel(), k.jewelsAfter);
    EXPECT_EQ(popups.shops, k.shops);
    // Taking the item or closing the offer lets go of the player's item. The two failed purchases
    // are left out of this check.
    if (k.taken || k.answer == Answer::Close) {
      EXPECT_EQ(player->MyRotationItem(), nullptr);
    }
    item->Release();
  }
  game::GlobalEvent::I()->backends.ads = nullptr;
}

}  // namespace

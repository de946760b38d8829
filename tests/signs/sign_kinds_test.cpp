// What each kind of sign does once its price is met, and what a built group
// sets up.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "game/data/game_property.h"
#include "game/hub/global_event.h"
#include "game/services/ads_service.h"
#include "signs_fixture.h"

namespace signs_testing {
namespace {

// Checks what follows a paid sign: a group built and its stars added, a worker hired, a station or
// clothes level raised, a station opened once its group stands. Signs come from the fixture's
// MakeSign, are paid through FillBuildSign and then given simulated time, because paying,
// completing and coming back are spread over many steps. Requests to the store are read from the
// fixture's recorders, the results from the game state. A second fixture, with an advertisement
// the test finishes itself, covers the timed offer that raises a level without money.
class SignKinds : public SignsTest {
 protected:
  // Pays the sign's whole price and lets the completion run, and a level
  // sign come back.
  void PayInFull(game::BuildSign& sign) {
    game::GameInfo::SetMoney(100000);
    sign.FillBuildSign();
    // A price of 1000 goes in 25 chunks over about half a second; the rest covers the completion
    // and the half second a level sign stays away.
    RunFor(1.5);
  }
};

TEST_F(SignKinds, BuildSignBuildsItsGroupAndAddsItsStars) {
  engine::GameObject* group = engine::GameObject::Create("Room");
  auto* unlock = group->AddComponent<game::UnlockObject>();
  unlock->Type = ObjectType::FittingRoom1;
  auto* sign = MakeSign<game::BuildSign_build>(ObjectType::FittingRoom1, &group->transform());
  store.compass = &sign->gameObject();
  const int points = info->GetPoint();

  PayInFull(*sign);
  EXPECT_EQ(built, std::vector<ObjectType>{ObjectType::FittingRoom1});
  // The 5 is the point column of row 101 in the fixture's table, the row of fitting room 1.
  EXPECT_EQ(info->GetPoint(), points + 5);
  EXPECT_FALSE(sign->gameObject().ActiveSelf());
  EXPECT_EQ(store.compassCleared, 1);
  // Completion runs once per payment, however often it is asked for.
  sign->gameObject().SetActive(true);
  sign->AfterAnimation(0.1f);
  sign->AfterAnimation(0.1f);
  // Outlasts the 0.1 given to both calls. The count of 2 is one build from PayInFull and one from
  // the pair; a repeat let through would make it 3.
  RunFor(0.3);
  EXPECT_EQ(built.size(), 2u);
}

TEST_F(SignKinds, EmploySignHiresThenOffersTheFirstLevel) {
  auto* sign = MakeSign<game::BuildSign_upgrade>(ObjectType::Counter);
  ASSERT_EQ(sign->type, SignType::Employ);
  // Read before paying, because the cost follows the station's level and is a different number
  // after the hire.
  const int price = info->GetUpgradeCost(ObjectType::Counter);
  EXPECT_EQ(sign->priceNumber, price);

  PayInFull(*sign);
  EXPECT_EQ(hired, std::vector<ObjectType>{ObjectType::Counter});
  EXPECT_EQ(info->GetGimmickLevel(ObjectType::Counter), 1);
  // Back with the next level's price as a level sign; the paid amount
  // starts again from 0.
  EXPECT_TRUE(sign->gameObject().ActiveSelf());
  EXPECT_TRUE(Panel(*sign).ActiveSelf());
  EXPECT_NE(info->GetUpgradeCost(ObjectType::Counter), price);
  EXPECT_EQ(sign->priceNumber, info->GetUpgradeCost(ObjectType::Counter));
  EXPECT_EQ(sign->total, sign->priceNumber);
  EXPECT_EQ(info->GetOpenBuildSign_PayFor(SignType::Upgrade, ObjectType::Counter), 0);
  // The fake store now answers that the worker is in place, and the sign set up again has to be of
  // the Upgrade kind.
  store.stationed = true;
  sign->SetBuildSign();
  EXPECT_EQ(sign->type, SignType::Upgrade);
}

TEST_F(SignKinds, UpgradeSignRaisesTheLevelAndStopsAtTheTop) {
  // At level 0 the sign would be an Employ sign, as the counter's is; one level up makes it an
  // Upgrade sign.
  info->SetGimmickLevelUp(ObjectType::Machine1);
  auto* sign = MakeSign<game::BuildSign_upgrade>(ObjectType::Machine1);
  ASSERT_EQ(sign->type, SignType::Upgrade);

  game::GameInfo::SetMoney(100000);
  sign->FillBuildSign();
  RunFor(0.5 + 0.1 + 0.05);  // paid, completed, not yet back
  EXPECT_EQ(info->GetGimmickLevel(ObjectType::Machine1), 2);
  EXPECT_EQ(store.paymentsEnded, 1);
  EXPECT_FALSE(Panel(*sign).ActiveSelf()) << "away for half a second after a level";
  RunFor(0.6);
  EXPECT_TRUE(Panel(*sign).ActiveSelf());
  EXPECT_EQ(sign->priceNumber, info->GetUpgradeCost(ObjectType::Machine1));
  EXPECT_TRUE(hired.empty());

  // Level 3 → 4: the station is at its top and the sign stays away.
  info->SetGimmickLevelUp(ObjectType::Machine1);
  // The level was raised directly, from 2 to 3, so the sign is set up again before it is paid.
  sign->SetBuildSign();
  PayInFull(*sign);
  EXPECT_EQ(info->GetGimmickLevel(ObjectType::Machine1), 4);
  EXPECT_FALSE(sign->gameObject().ActiveSelf());

  // The packing table tops out at 3.
  info->SetGimmickLevelUp(ObjectType::PackingTable);
  // Two raises put the table at level 2, one payment below its top.
  info->SetGimmickLevelUp(ObjectType::PackingTable);
  auto* table = MakeSign<game::BuildSign_upgrade>(ObjectType::PackingTable);
  PayInFull(*table);
  EXPECT_EQ(info->GetGimmickLevel(ObjectType::PackingTable), 3);
  EXPECT_FALSE(table->gameObject().ActiveSelf());
}

TEST_F(SignKinds, ClothesSignRaisesTheMachinesClothesLevel) {
  auto* sign = MakeSign<game::BuildSign_clothes>(ObjectType::Machine1);
  ASSERT_EQ(sign->priceNumber, 300);
  const int points = info->GetPoint();

  PayInFull(*sign);
  // The fake store records the machine's number and raises its clothes level itself, which is why
  // the next price can be 600.
  EXPECT_EQ(clothesUps, std::vector<int>{1});
  EXPECT_EQ(info->GetPoint(), points + 2);
  EXPECT_FALSE(sign->gameObject().ActiveSelf());
  EXPECT_EQ(info->GetOpenBuildSign_PayFor(SignType::UpgradeClothes, ObjectType::Machine1), 0);
  // Set up again for the next level, its price whole.
  EXPECT_EQ(sign->priceNumber, 600);
  EXPECT_EQ(sign->total, 600);
}

TEST_F(SignKinds, BuiltGroupOpensItsStationAndCollider) {
  info->SetGimmickInit(ObjectType::Machine1);
  auto* station = MakeSign<game::BuildSign_upgrade>(ObjectType::Machine1);
  station->gameObject().SetActive(false);
  store.upgradeSigns[ObjectType::Machine1] = station;
  // A reference, not a copy, so it shows the stations initialised later in the test.
  const std::vector<ObjectType>& inits = store.inits;

  engine::GameObject* group = engine::GameObject::Create("Machine1Group");
  auto* unlock = group->AddComponent<game::UnlockObject>();
  unlock->Type = ObjectType::Machine1;
  engine::GameObject* piece = engine::GameObject::Create("Machine1", &group->transform());
  piece->AddComponent<engine::BoxCollider>();
  unlock->MyObject = piece;
  auto* sign = MakeSign<game::BuildSign_build>(ObjectType::Machine1, &group->transform());
  unlock->UnlockSignObject = sign;
  // Switched off and on again only after MyObject and UnlockSignObject are filled in, so that the
  // group is enabled with both in place.
  group->SetActive(false);
  group->SetActive(true);
  EXPECT_FALSE(piece->ActiveSelf());
  ASSERT_NE(unlock->checkCollider(), nullptr);
  EXPECT_FALSE(unlock->checkCollider()->Enabled());

  sign->isBuild = true;
  unlock->AfterUnlockObject();
  EXPECT_TRUE(unlock->checkCollider()->Enabled());
  EXPECT_TRUE(station->gameObject().ActiveSelf());
  EXPECT_FALSE(station->isBuild);
  EXPECT_EQ(inits, std::vector<ObjectType>{ObjectType::Machine1});
  // The group's own sign gives up its isBuild mark with a delay, so it is checked only after a
  // little over a second.
  RunFor(1.1);
  EXPECT_FALSE(sign->isBuild);
}

}  // namespace
}  // namespace signs_testing

namespace signs_testing {
namespace {

// A rewarded advertisement the test finishes by hand.
class HeldAd : public game::IAdsService {
 public:
  void ShowInterstitial(std::function<void()> onclose) override { onclose(); }
  void ShowRewarded(std::function<void()> onsuccess, std::function<void()> onclose) override {
    // Both callbacks are held until Finish, which lets a test look at the sign while the
    // advertisement is still open.
    success = std::move(onsuccess);
    close = std::move(onclose);
    ++shown;
  }
  void Finish(bool watched) {
    // The reward comes before the close, and the close is reported whether or not the
    // advertisement was watched.
    if (watched && success) success();
    if (close) close();
    // Emptied so that a second Finish without a new advertisement calls nothing.
    success = {};
    close = {};
  }
  std::function<void()> success, close;
  int shown = 0;
};

class UpgradeOffer : public SignsTest {
 protected:
  void SetUp() override {
    SignsTest::SetUp();
    game::GlobalEvent::I()->backends.ads = &ad;
    info->SetGimmickLevelUp(ObjectType::Machine1);
    sign = MakeSign<game::BuildSign_upgrade>(ObjectType::Machine1);
    game::GameInfo::SetMoney(100000);
  }
  void TearDown() override {
    // The backend points at a member of this fixture, so it is taken back before the fixture goes.
    game::GlobalEvent::I()->backends.ads = nullptr;
    SignsTest::TearDown();
  }
  HeldAd ad;
  game::BuildSign_upgrade* sign = nullptr;
};

// The offer raises the level for jewels or an advertisement, never for
// money, and only for half a minute.
TEST_F(UpgradeOffer, TheLevelComesForJewelsOrAnAdvertisementAndNeverForMoney) {
  struct Case {
    const char* what;
    int jewels;
    bool watched;
    int level;
    int jewelsLeft;
  };
  const int price = game::GameProperty::I()->JewelDefalt;
  // With price + 2 jewels the offer is paid and 2 are left. With price - 1 it falls to the
  // advertisement, and the jewels stay untouched whether it is watched or not.
  for (const Case k : {Case{"jewels", price + 2, false, 2, 2}, Case{"watched", price - 1, true, 2, price - 1},
                       Case{"closed early", price - 1, false, 1, price - 1}}) {
    SCOPED_TRACE(k.what);
    // Back to level 1 for each case, since the one before may have left the machine at 2.
    info->SetGimmickInit(ObjectType::Machine1);
    info->SetGimmickLevelUp(ObjectType::Machine1);
    sign->SetBuildSign();
    game::GameInfo::SetJewel(k.jewels);
    sign->SetUpgradeEvent();
    ASSERT_TRUE(sign->isEvent);
    sign->FillBuildSign();
    RunFor(1.2);
    if (k.jewels < price) {
      ASSERT_EQ(ad.shown, 1) << "too few jewels: an advertisement is asked for";
      ad.Finish(k.watched);
      ad.shown = 0;
    }
    RunFor(0.7);
    EXPECT_EQ(info->GetGimmickLevel(ObjectType::Machine1), k.level);
    EXPECT_EQ(game::GameInfo::Jewel(), k.jewelsLeft);
    EXPECT_EQ(game::GameInfo::Money(), 100000) << "the offer takes no money";
    EXPECT_EQ(sign->isEvent, k.level == 1) << "a paid offer ends";
    // The case closed early leaves its offer running, so it is ended by hand.
    sign->OffUpgradeEvent();
  }
}

TEST_F(UpgradeOffer, TheOfferEndsByItselfAfterHalfAMinute) {
  sign->SetUpgradeEvent();
  // The checks at 29.5 s and 30.5 s close in on the 30 s limit from both sides.
  RunFor(29.5);
  EXPECT_TRUE(sign->isEvent);
  RunFor(1);
  EXPECT_FALSE(sign->isEvent);
  sign->FillBuildSign();
  RunFor(1.5);
  EXPECT_EQ(info->GetGimmickLevel(ObjectType::Machine1), 2) << "after the offer the sign takes money again";
  EXPECT_LT(game::GameInfo::Money(), 100000);
}

}  // namespace
}  // namespace signs_testing

// Paying into a floor sign: the chunk sizes and pacing, the player's side of
// the run, and progress kept in the store's record across a restart.
#include <gtest/gtest.h>

#include <numeric>

#include "game/data/save_load_data.h"
#include "signs_fixture.h"

namespace signs_testing {
namespace {

std::vector<int> Repeat(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> v;
  for (auto [count, size] : runs) v.insert(v.end(), static_cast<size_t>(count), size);
  return v;
}

class SignPayment : public SignsTest {};

TEST_F(SignPayment, ChunksFollowThePriceAndTheBalance) {
  struct Case {
    const char* name;
    ObjectType room;
    int money;
    std::vector<int> chunks;
    int afterTenFrames;  // chunks paid once the run has seen ten frames
    bool completes;
  };
  const Case cases[] = {
      // 25 equal chunks, one every physics step.
      {"price 1000", ObjectType::FittingRoom1, 5000, Repeat({{25, 40}}), 11, true},
      // The first r = 10 chunks one larger than the rest.
      {"price 1010", ObjectType::FittingRoom2, 5000, Repeat({{10, 41}, {15, 40}}), 11, true},
      // A small price goes one unit per 0.025 s: every second step.
      {"price 20", ObjectType::FittingRoom3, 5000, Repeat({{20, 1}}), 5, true},
      // 30 money on 100: q = 1, r = 5; chunks of 2 while the balance is 26 or
      // more, then single units until the money is gone.
      {"30 money on 100", ObjectType::FittingRoom4, 30, Repeat({{3, 2}, {24, 1}}), 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chunks.clear();
    game::GameInfo::SetMoney(c.money);
    auto* sign = MakeSign<game::BuildSign_build>(c.room);
    int executed = 0;
    sign->fucExecuted.Subscribe([&] { ++executed; });
    const int price = sign->priceNumber;

    sign->FillBuildSign();
    RunFrames(10);
    EXPECT_EQ(static_cast<int>(chunks.size()), c.afterTenFrames);
    RunFrames(80);

    EXPECT_EQ(chunks, c.chunks);
    const int paid = std::accumulate(chunks.begin(), chunks.end(), 0);
    EXPECT_EQ(game::GameInfo::Money(), c.money - paid);
    EXPECT_EQ(info->GetOpenBuildSign_PayFor(SignType::Build, c.room), paid);
    EXPECT_EQ(sign->total, price - paid);
    EXPECT_EQ(sign->priceTxt, std::to_string(price - paid));
    EXPECT_FALSE(sign->isCounting);
    EXPECT_EQ(executed, c.completes ? 1 : 0);
    if (c.completes) {
      EXPECT_FLOAT_EQ(sign->fillAmount, 1.0f);
      EXPECT_EQ(built, std::vector<ObjectType>{c.room});
      EXPECT_FALSE(sign->gameObject().ActiveSelf());
    } else {
      EXPECT_FLOAT_EQ(sign->fillAmount, 0.3f);
      EXPECT_TRUE(built.empty());
      EXPECT_TRUE(sign->gameObject().ActiveSelf());
    }
    built.clear();
  }
}

TEST_F(SignPayment, PlayerSideStartsOnlyWhenStandingStill) {
  game::GameInfo::SetMoney(5000);
  auto* sign = MakeSign<game::BuildSign_build>(ObjectType::FittingRoom1);
  bool walking = true;
  StepOn(*sign, &walking);
  RunFor(0.5);
  EXPECT_TRUE(chunks.empty()) << "a walking player pays nothing";
  walking = false;
  RunFor(0.15);
  EXPECT_FALSE(chunks.empty());
  EXPECT_TRUE(sign->isCounting);

  // Leaving mid-payment keeps what was paid, persisted.
  sign->OnPlayerExit();
  RunFrames(2);
  const int paid = std::accumulate(chunks.begin(), chunks.end(), 0);
  RunFrames(10);
  EXPECT_EQ(std::accumulate(chunks.begin(), chunks.end(), 0), paid) << "the run ended on leaving";
  EXPECT_GT(paid, 0);
  EXPECT_LT(paid, 1000);
  EXPECT_EQ(info->GetOpenBuildSign_PayFor(SignType::Build, ObjectType::FittingRoom1), paid);
  EXPECT_EQ(game::GameInfo::Money(), 5000 - paid);
}

TEST_F(SignPayment, NoMoneyAndLockedAndFreeSigns) {
  // No money: speech bubble 14 for 2.5 s, nothing paid.
  game::GameInfo::SetMoney(0);
  auto* sign = MakeSign<game::BuildSign_build>(ObjectType::FittingRoom4);
  StepOn(*sign);
  RunFor(0.5);
  ASSERT_EQ(speech.size(), 1u);
  EXPECT_EQ(speech[0], std::make_pair(14, 2.5f));
  EXPECT_TRUE(chunks.empty());
  EXPECT_EQ(sign->total, 100);

  // The run stops when the money runs out; stepping on again says so.
  game::GameInfo::SetMoney(10);
  StepOn(*sign);
  RunFor(1.5);
  EXPECT_EQ(game::GameInfo::Money(), 0);
  EXPECT_EQ(sign->total, 90);
  EXPECT_FALSE(sign->isCounting);
  StepOn(*sign);
  RunFor(0.2);
  EXPECT_EQ(speech.size(), 2u);

  // A locked sign: the first entry only unlocks it.
  game::GameInfo::SetMoney(500);
  sign->isBuild = true;
  StepOn(*sign);
  RunFor(0.5);
  EXPECT_FALSE(sign->isBuild);
  EXPECT_EQ(sign->total, 90);

  // A free build sign completes on entry, money or not.
  game::GameInfo::SetMoney(0);
  engine::GameObject* group = engine::GameObject::Create("ClothesStandGroup");
  group->AddComponent<game::UnlockObject>()->Type = ObjectType::ClothesStand;
  auto* free = MakeSign<game::BuildSign_build>(ObjectType::ClothesStand, &group->transform());
  ASSERT_EQ(free->priceNumber, 0);
  EXPECT_FLOAT_EQ(free->fillAmount, 1.0f);
  int executed = 0;
  free->fucExecuted.Subscribe([&] { ++executed; });
  StepOn(*free);
  RunFor(0.3);
  EXPECT_EQ(executed, 1);
  EXPECT_EQ(built, std::vector<ObjectType>{ObjectType::ClothesStand});
  EXPECT_EQ(speech.size(), 2u) << "a free sign asks for no money";
}

TEST_F(SignPayment, HalfPaidSignIsRestoredAfterARestart) {
  info->AddOpenBuildSign(ObjectType::FittingRoom4);
  game::GameInfo::SetMoney(30);
  auto* sign = MakeSign<game::BuildSign_build>(ObjectType::FittingRoom4);
  sign->FillBuildSign();
  RunFor(1.0);
  ASSERT_EQ(sign->total, 70);
  ASSERT_TRUE(game::SaveLoadData::SaveCurrent());

  DropScene();
  engine::GameObject::DestroyImmediate(&sign->gameObject());
  info = &Start();
  auto* again = MakeSign<game::BuildSign_build>(ObjectType::FittingRoom4);
  EXPECT_EQ(again->priceNumber, 100);
  EXPECT_EQ(again->total, 70);
  EXPECT_EQ(again->priceTxt, "70");
  EXPECT_FLOAT_EQ(again->fillAmount, 0.3f);

  // The rest is paid, not the whole price again.
  game::GameInfo::SetMoney(500);
  chunks.clear();
  again->FillBuildSign();
  RunFor(1.0);
  EXPECT_EQ(std::accumulate(chunks.begin(), chunks.end(), 0), 70);
  EXPECT_EQ(game::GameInfo::Money(), 430);
  EXPECT_EQ(built, std::vector<ObjectType>{ObjectType::FittingRoom4});
}

}  // namespace
}  // namespace signs_testing

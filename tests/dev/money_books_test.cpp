// The run's money books: payments into piles, restores from the save and
// collections balance; money that vanishes from a pile, a pile restored
// twice, or money credited without a collection does not.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/gameobject.h"
#include "engine/core/summary.h"
#include "game/data/game_info.h"
#include "game/dev/store_summary.h"
#include "game/stations/stack_money.h"
#include "gameinfo/gameinfo_fixture.h"

namespace {

using game::GameInfo;
using game::MoneyBooks;
using game::ObjectType;
using game::StackMoney;

class MoneyBooksTest : public gameinfo_testing::GameInfoTest {
 protected:
  void SetUp() override {
    GameInfoTest::SetUp();
    gi = &Start();
    Fresh();
  }
  // A run that starts now: empty tallies and piles, nothing saved on them.
  void Fresh() {
    for (StackMoney* p : {counter, room})
      if (p) engine::GameObject::DestroyImmediate(&p->gameObject());
    for (ObjectType t : {ObjectType::Counter, ObjectType::FittingRoom1}) gi->SetTip_fromObjectType(t, 0);
    engine::Summary::Clear();
    GameInfo::SetMoney(40);
    game::StoreSummary::RecordStartingMoney();
    counter = Pile(ObjectType::Counter);
    room = Pile(ObjectType::FittingRoom1);
  }
  static StackMoney* Pile(ObjectType type) {
    StackMoney* pile = engine::GameObject::Create("Money")->AddComponent<StackMoney>();
    pile->SetParentType(type);
    return pile;
  }
  // Stands the player on the pile until it is collected.
  void Collect(StackMoney& pile) {
    pile.TakeMoney();
    RunFor(1.0);
    pile.StopMoney();
  }

 public:
  GameInfo* gi = nullptr;
  StackMoney* counter = nullptr;
  StackMoney* room = nullptr;
};

TEST_F(MoneyBooksTest, PaymentsRestoresAndCollectionsBalance) {
  // Money left on the counter by the last session comes back on the pile.
  gi->SetTip_fromObjectType(ObjectType::Counter, 25);
  counter->Init(1);
  counter->Pay(30, 1);
  room->Pay(12, 2);
  RunFor(0.5);
  Collect(*counter);

  MoneyBooks b = MoneyBooks::Read();
  EXPECT_EQ(b.piled, 25 + 30 + 12);
  EXPECT_EQ(b.collected, 55);
  EXPECT_EQ(b.onPiles, 12);
  EXPECT_EQ(b.money, 40 + 55);
  EXPECT_TRUE(b.Balanced()) << b.Describe();
}

TEST_F(MoneyBooksTest, FaultsThatLoseOrMakeMoneyShow) {
  struct Case {
    const char* name;
    std::function<void(MoneyBooksTest&)> fault;
    bool player, piles, saved;
  };
  const Case cases[] = {
      {"bills vanish from a pile", [](MoneyBooksTest& t) { t.room->myMoney -= 5; }, true, false, false},
      {"a pile restored twice",
       [](MoneyBooksTest& t) {
         t.gi->SetTip_fromObjectType(ObjectType::Counter, 20);
         t.counter->Init(1);
         t.counter->Init(1);
       },
       true, true, false},
      {"money credited without a collection", [](MoneyBooksTest&) { GameInfo::SetMoney(GameInfo::Money() + 9); }, false,
       true, true},
  };
  for (const Case& c : cases) {
    Fresh();
    room->Pay(15, 1);
    RunFor(0.5);
    c.fault(*this);
    const MoneyBooks b = MoneyBooks::Read();
    EXPECT_EQ(b.PlayerBalanced(), c.player) << c.name << ": " << b.Describe();
    EXPECT_EQ(b.PilesBalanced(), c.piles) << c.name << ": " << b.Describe();
    EXPECT_EQ(b.mismatchedPiles == 0, c.saved) << c.name << ": " << b.Describe();
    EXPECT_FALSE(b.Balanced()) << c.name;
  }
}

}  // namespace

// Customer arrivals: one every 5 s while no more than six queue at the stand,
// in the order of the store's schedule, only while the store plays with its
// counter open; the tutorial's customers and the store's very first one.
#include <string>

#include "customers/customers_fixture.h"
#include "engine/core/log.h"

namespace customers_testing {
namespace {

class ArrivalsTest : public CustomersTest {
 protected:
  void SetUp() override {
    CustomersTest::SetUp();
    // Arrivals stay in the street, so that only the queue below counts.
    stage->StageTrans->CustomerRoadInPos.Reset();
  }

  // `n` customers standing in the stand's queue.
  void Queue(int n) {
    for (int i = 0; i < n; ++i) {
      auto* q = engine::GameObject::Create("Queued" + std::to_string(queued.size()))->AddComponent<Customer>();
      q->isLine = true;
      ai->AddCustomer(q);
      queued.push_back(q);
    }
  }

  std::vector<Customer*> Arrived() const {
    std::vector<Customer*> out;
    for (const auto& r : ai->customerList)
      if (Customer* c = r.Get(); c && pools().IsSpawned(c->gameObject())) out.push_back(c);
    return out;
  }

  std::vector<Customer*> queued;
};

TEST_F(ArrivalsTest, OneEveryFiveSecondsWhileSixOrFewerQueue) {
  Queue(7);
  Arrivals(true);
  RunFor(12, kFrame);
  EXPECT_EQ(Arrived().size(), 0u) << "seven in the queue: nobody comes";

  queued[0]->isLine = false;
  RunFrames(2, kFrame);
  ASSERT_EQ(Arrived().size(), 1u) << "the clock kept running: the next one comes at once";

  RunFor(4.8, kFrame);
  EXPECT_EQ(Arrived().size(), 1u);
  RunFor(0.4, kFrame);
  ASSERT_EQ(Arrived().size(), 2u);

  // The schedule's rows in order, from the matching templates; the saved
  // index follows.
  std::vector<Customer*> a = Arrived();
  EXPECT_EQ(a[0]->GetIdx(), 0);
  EXPECT_EQ(a[0]->type, CustomerType::Normal);
  EXPECT_EQ(a[0]->myStack->stackMax, 2);
  EXPECT_EQ(a[1]->GetIdx(), 1);
  EXPECT_EQ(a[1]->type, CustomerType::Vip);
  EXPECT_EQ(pools().CountActive(*opVip), 1);
  EXPECT_EQ(info->GetCustomerIndex(), 2);
  EXPECT_EQ(Figure("customers_spawned"), 2);
  EXPECT_TRUE(a[0]->isMoveNoAgent) << "they start in the street";
}

TEST_F(ArrivalsTest, NobodyComesUnlessTheStorePlaysWithItsCounterOpen) {
  struct Case {
    const char* name;
    bool playing, counterOpen;
  };
  for (Case k : {Case{"ready", false, true}, Case{"counter closed", true, false}}) {
    SCOPED_TRACE(k.name);
    info->state = k.playing ? game::GameState::Playing : game::GameState::Ready;
    stage->isCounterOpen = k.counterOpen;
    Arrivals(true).timerCustomer = 0;
    RunFor(11, kFrame);
    EXPECT_EQ(Arrived().size(), 0u);
  }
}

TEST_F(ArrivalsTest, TheScheduleWrapsAndTheTutorialSendsItsOwn) {
  info->SetCustomerIndex(5);  // past the end of the three rows
  Customer* first = Arrivals().CreateCustomers();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetIdx(), 0);
  EXPECT_EQ(info->GetCustomerIndex(), 1);
  RunFrames(1, kFrame);  // the arrivals start

  Arrivals().SetSpecialCustomer(2);  // the phoning customer of the tutorial table
  Arrivals().timerCustomer = 4.99f;
  Arrivals().intervalCustomer = 5;
  RunFrames(2, kFrame);
  ASSERT_EQ(Arrived().size(), 2u);
  EXPECT_EQ(Arrived()[1]->type, CustomerType::Call);
  EXPECT_EQ(Arrivals().GetSpecialCustomerNumber(), 0);

  Arrivals().SetSpecialCustomer(9);  // no such row
  EXPECT_EQ(Arrivals().CreateSpecialCustomer(), nullptr);
  EXPECT_EQ(Arrivals().GetSpecialCustomerNumber(), 0);
}

TEST_F(ArrivalsTest, TheStoresFirstCustomerStartsInsideOnTheAgent) {
  Stock(1);
  Arrivals().SetFirstCustomer();
  Customer* c = Arrivals().CreateCustomers();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isFirst);
  EXPECT_FALSE(c->isMoveNoAgent);
  EXPECT_EQ(c->transform().Parent(), stage->StageTrans->CustomerFirstStartPos.Get());
  ASSERT_GT(RunUntil([&] { return c->isStandOrder; }, 10), 0) << "straight to the stand";

  Customer* next = Arrivals().CreateCustomers();
  EXPECT_FALSE(next->isFirst) << "only once";
  EXPECT_EQ(next->transform().Parent(), stage->StageTrans->CustomerInitPos.Get());
}

TEST_F(ArrivalsTest, NoTemplateLogsAndMakesNobody) {
  stage->OP_Customer = nullptr;
  engine::log::Capture log;
  EXPECT_EQ(Arrivals().CreateCustomers(), nullptr);
  EXPECT_TRUE(log.Contains("손님 오브젝트를 가져오지 못했습니다."));
  EXPECT_EQ(info->GetCustomerIndex(), 0) << "the schedule does not move on";
  EXPECT_TRUE(ai->customerList.empty());
}

}  // namespace
}  // namespace customers_testing

// The director's arrivals: one customer every 5 s while no more than six
// queue at the stand, in the order of the store's schedule, only while the
// store plays with its counter open; the tutorial's customers and the
// store's very first one; the flash sale's stream; the line of cars and
// which car row comes next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/cars_fixture.h"
#include "engine/core/log.h"
#include "game/characters/follow_camera.h"

namespace director_testing {
namespace {

using cars_testing::kFrame;
using game::Car;
using game::CarType;
using game::Customer;
using game::CustomerType;

class ArrivalsTest : public cars_testing::CarsTest {
 protected:
  void SetUp() override {
    CarsTest::SetUp();
    // Arrivals stay in the street, so that only the queue below counts.
    stage->StageTrans->CustomerRoadInPos.Reset();
    // The three rows differ in idx and num, so a customer can be traced back to its row. The
    // tutorial table below is addressed from 1: special customer 1 is its Vip row, 2 its Call row,
    // and 0 means none is asked for.
    spawner->customerDataArr[0] =
        Rows({{0, CustomerType::Normal, 2}, {1, CustomerType::Vip, 1}, {2, CustomerType::Normal, 3}});
    spawner->custTutoDataList = Rows({{0, CustomerType::Vip, 2}, {0, CustomerType::Call, 1}});
  }

  struct Row {
    int idx;
    CustomerType type;
    int num;
  };
  static std::vector<game::CustomerData> Rows(const std::vector<Row>& rows) {
    std::vector<game::CustomerData> out;
    for (const Row& r : rows) {
      game::CustomerData d;
      d.idx = r.idx;
      d.level = 1;
      d.type = r.type;
      d.num = r.num;
      d.gender = 1;
      d.hair = 1;
      out.push_back(d);
    }
    return out;
  }

  // `n` customers standing in the stand's queue.
  void Queue(int n) {
    // Names go on from queued.size(), so a second call does not repeat one. isLine is what makes a
    // customer count as queuing; a test shortens the line by clearing it on an entry of queued.
    for (int i = 0; i < n; ++i) {
      auto* q = engine::GameObject::Create("Queued" + std::to_string(queued.size()))->AddComponent<Customer>();
      q->isLine = true;
      ai->AddCustomer(q);
      queued.push_back(q);
    }
  }

  std::vector<Customer*> Arrived() const {
    // customerList also holds the customers made by Queue. Those are created directly and not
    // taken from a pool, so the IsSpawned check leaves them out. The list's order is kept, which
    // lets tests read a[0] as the earlier arrival.
    std::vector<Customer*> out;
    for (const auto& r : ai->customerList)
      if (Customer* c = r.Get(); c && pools().IsSpawned(c->gameObject())) out.push_back(c);
    return out;
  }

  int Cars() const {
    int n = 0;
    for (const auto& r : ai->carList) n += r.Get() != nullptr;
    return n;
  }

  // A car table of `rows` rows: all blue with one box, the bus at its row.
  void CarTable(int rows) {
    // Replaces the whole table. With kBusRow or fewer rows there is no bus in it, and CarTable(0)
    // leaves it empty.
    spawner->carDataList.clear();
    for (int i = 0; i < rows; ++i) {
      game::CarData d;
      d.index = i;
      d.type = i == game::CustomerSpawner::kBusRow ? CarType::bus : CarType::blue;
      d.num = 1;
      spawner->carDataList.push_back(d);
    }
  }

  std::vector<Customer*> queued;
};

TEST_F(ArrivalsTest, OneEveryFiveSecondsWhileSixOrFewerQueue) {
  Queue(7);
  ai->intervalCustomer = 5;
  RunFor(12, kFrame);
  EXPECT_EQ(Arrived().size(), 0u) << "seven in the queue: nobody comes";

  // Leaves six in the line, the largest number that still lets a customer come. New arrivals stay
  // in the street and do not count, so the second one is not held back either.
  queued[0]->isLine = false;
  RunFrames(2, kFrame);
  ASSERT_EQ(Arrived().size(), 1u) << "the clock kept running: the next one comes at once";

  // 4.8 s and then 0.4 s more put the two checks on either side of the 5 s interval.
  RunFor(4.8, kFrame);
  EXPECT_EQ(Arrived().size(), 1u);
  RunFor(0.4, kFrame);
  ASSERT_EQ(Arrived().size(), 2u);

  // The schedule's rows in order, from the matching templates; the saved
  // index follows.
  std::vector<Customer*> a = Arrived();
  EXPECT_EQ(a[0]->GetIdx(), 0);
  EXPECT_EQ(a[0]->type, CustomerType::Normal);
  // The row's num becomes the number of items the customer wants: row 0 has num 2.
  EXPECT_EQ(a[0]->myStack->stackMax, 2);
  EXPECT_EQ(a[1]->GetIdx(), 1);
  EXPECT_EQ(a[1]->type, CustomerType::Vip);
  EXPECT_EQ(pools().CountActive(*opVip), 1);
  EXPECT_EQ(info->GetCustomerIndex(), 2);
  EXPECT_TRUE(a[0]->isMoveNoAgent) << "they start in the street";
}

TEST_F(ArrivalsTest, NobodyComesUnlessTheStorePlaysWithItsCounterOpen) {
  struct Case {
    const char* name;
    bool playing, counterOpen;
  };
  ai->intervalCustomer = 5;
  // Each case breaks exactly one of the two conditions.
  for (Case k : {Case{"ready", false, true}, Case{"counter closed", true, false}}) {
    SCOPED_TRACE(k.name);
    info->state = k.playing ? game::GameState::Playing : game::GameState::Ready;
    stage->isCounterOpen = k.counterOpen;
    // Starts each case from zero, so the 11 s below cover two full intervals whatever the case
    // before left on the clock.
    ai->timerCustomer = 0;
    RunFor(11, kFrame);
    EXPECT_EQ(Arrived().size(), 0u);
  }
}

TEST_F(ArrivalsTest, TheScheduleWrapsAndTheTutorialSendsItsOwn) {
  info->SetCustomerIndex(5);  // past the end of the three rows
  Customer* first = spawner->CreateCustomers();
  ASSERT_NE(first, nullptr);
  // An index past the end goes back to row 0; it is not reduced by the row count, which would give
  // 5 mod 3 = 2. The saved index then points at row 1.
  EXPECT_EQ(first->GetIdx(), 0);
  EXPECT_EQ(info->GetCustomerIndex(), 1);

  ai->SetSpecialCustomer(2);  // the phoning customer of the tutorial table
  // Just short of the interval, so the next two frames bring the arrival without a 5 s run.
  ai->timerCustomer = 4.99f;
  ai->intervalCustomer = 5;
  RunFrames(2, kFrame);
  ASSERT_EQ(Arrived().size(), 2u);
  EXPECT_EQ(Arrived()[1]->type, CustomerType::Call);
  EXPECT_EQ(ai->GetSpecialCustomerNumber(), 0);
  EXPECT_EQ(info->GetCustomerIndex(), 2) << "a tutorial customer moves the saved index too";

  ai->SetSpecialCustomer(9);  // no such row
  // The tutorial table has two rows, so 9 yields nobody. The request is cleared all the same and
  // cannot hold up later arrivals.
  EXPECT_EQ(spawner->CreateSpecialCustomer(), nullptr);
  EXPECT_EQ(ai->GetSpecialCustomerNumber(), 0);
}

TEST_F(ArrivalsTest, TheStoresFirstCustomerStartsInsideOnTheAgent) {
  Stock(1);
  // A request for one customer only: the next CreateCustomers uses it up, and the one after starts
  // at CustomerInitPos again.
  ai->SetFirstCustomer();
  Customer* c = spawner->CreateCustomers();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isFirst);
  EXPECT_FALSE(c->isMoveNoAgent);
  EXPECT_EQ(c->transform().Parent(), stage->StageTrans->CustomerFirstStartPos.Get());

  Customer* next = spawner->CreateCustomers();
  EXPECT_FALSE(next->isFirst) << "only once";
  EXPECT_EQ(next->transform().Parent(), stage->StageTrans->CustomerInitPos.Get());
}

TEST_F(ArrivalsTest, NoTemplateLogsAndMakesNobody) {
  stage->OP_Customer = nullptr;
  engine::log::Capture log;
  EXPECT_EQ(spawner->CreateCustomers(), nullptr);
  // Matches the logged text itself, so rewording that message means changing this line too.
  EXPECT_TRUE(log.Contains("손님 오브젝트를 가져오지 못했습니다."));
  EXPECT_EQ(info->GetCustomerIndex(), 0) << "the schedule does not move on";
  EXPECT_TRUE(ai->customerList.empty());
}

TEST_F(ArrivalsTest, VideoModeWithoutItsObjectsUsesTheNormalTemplates) {
  Property().IsVideo = true;
  engine::log::Capture log;
  Customer* c = spawner->CreateCustomers();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(pools().IsSpawned(c->gameObject()));
  // One active copy from the ordinary template's pool shows that the fallback took place; the bus
  // below is checked the same way.
  EXPECT_EQ(pools().CountActive(*opCustomer), 1);
  Car* car = MakeCar(CarType::bus, 1);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(pools().CountActive(*opBus), 1);
  EXPECT_TRUE(log.Contains("Car_bus"));
  Property().IsVideo = false;
}

TEST_F(ArrivalsTest, AFlashSaleSendsOneCustomerEvery1point2SecondsUntilSixteen) {
  std::vector<Row> sale;
  for (int i = 0; i < 16; ++i) sale.push_back({i, CustomerType::Normal, 1});
  spawner->custSaleDataList = Rows(sale);
  auto saleCustomers = [&] {
    int n = 0;
    for (Customer* c : Arrived()) n += c->isSaleCustomer;
    return n;
  };
  stage->SetSaleEventStart(true);
  // When each sale customer came, and when the stream ended.
  std::vector<double> came;
  double ended = -1, t = 0;
  // Sixteen customers and the closing turn take 17 × 1.2 = 20.4 s. The 25 s limit only stops the
  // loop if the stream never ends.
  while (t < 25 && ended < 0) {
    RunFrames(1, kFrame);
    t += kFrame;
    if (saleCustomers() > static_cast<int>(came.size())) came.push_back(t);
    if (!stage->IsSaleEventStart()) ended = t;
  }
  ASSERT_EQ(came.size(), 16u);
  // Arrivals are noticed at the end of a frame, so a time can be off by up to one frame; the small
  // extra absorbs rounding.
  EXPECT_NEAR(came[0], 1.2, kFrame + 1e-6);
  for (size_t i = 1; i < came.size(); ++i) EXPECT_NEAR(came[i] - came[i - 1], 1.2, kFrame + 1e-6) << i;
  EXPECT_NEAR(ended - came.back(), 1.2, kFrame + 1e-6) << "the 17th turn ends the stream";
  // The count is back at zero once the stream has ended, so another sale would start from its
  // first row.
  EXPECT_EQ(spawner->customerSale_count, 0);
  RunFor(3, kFrame);
  EXPECT_EQ(saleCustomers(), 16);
  EXPECT_EQ(Arrived().size(), 16u) << "nobody else came meanwhile";
}

TEST_F(ArrivalsTest, TheTutorialVipIsShownOffAndTheStorePlaysAgainThreeAndAHalfSecondsLater) {
  auto* rig = engine::GameObject::Create("CameraRig")->AddComponent<Plinth::FollowCamera>();
  engine::Transform* player = &engine::GameObject::Create("Player")->transform();
  rig->player = player;
  info->state = game::GameState::Pause;  // the tutorial holds the store while the camera is away
  ai->SetSpecialCustomer(1);
  Customer* vip = spawner->CreateSpecialCustomer();
  ASSERT_NE(vip, nullptr);
  ASSERT_EQ(vip->type, CustomerType::Vip);
  // The checks fall at 1.1, 3.4, 3.6 and 4.1 s after the VIP is made. The middle pair encloses the
  // 3.5 s at which play resumes, and the camera returns only after that.
  RunFor(1.1, kFrame);
  EXPECT_EQ(rig->target.Get(), &vip->transform());
  RunFor(2.3, kFrame);  // 3.4 s
  EXPECT_EQ(info->state, game::GameState::Pause);
  RunFor(0.2, kFrame);  // 3.6 s
  EXPECT_EQ(info->state, game::GameState::Playing);
  RunFor(0.5, kFrame);  // 4.1 s
  EXPECT_EQ(rig->target.Get(), player) << "the camera is back at the player";
}

TEST_F(ArrivalsTest, NoMoreThanFiveCarsQueueUnlessABusIsSentNext) {
  CarTable(16);
  ai->intervalCar = 5;
  // Eight intervals of 5 s, three more than the cap lets through.
  RunFor(40, kFrame);
  EXPECT_EQ(Cars(), 5) << "nobody serves the window: the line stops at five";

  ai->SetBusCome(true);
  RunFor(10, kFrame);
  EXPECT_EQ(Cars(), 5) << "a bus without a window worker is not sent, and does not lift the cap";

  StationWorker(true);
  RunFor(5, kFrame);
  ASSERT_EQ(Cars(), 6) << "the bus comes past the cap";
  EXPECT_EQ(ai->carList.back()->myType, CarType::bus);
  // Sending the bus uses up the request, which is why the following 10 s bring no further car.
  EXPECT_FALSE(ai->GetBusCome());
  RunFor(10, kFrame);
  EXPECT_EQ(Cars(), 6) << "and the cap holds again";
}

TEST_F(ArrivalsTest, TheBusRowComesNextOnlyWithAWorkerAtTheWindow) {
  struct Case {
    const char* name;
    bool worker, busDue;
    int carIndex, rows;
    int rowSent, indexAfter;
    bool dueAfter;
  };
  // With a worker, a due bus jumps from index 3 to row 14 and the table goes on from 15. Without
  // one, index 14 goes to row 0, not on to row 15, and a due bus stays due. Index 16 is past the
  // end of 16 rows and wraps to 0. A table of five rows has no row 14, so row 2 is sent in turn
  // and the request is dropped.
  const Case cases[] = {
      {"worker, bus due", true, true, 3, 16, 14, 15, false},
      {"worker, no bus: the table's order", true, false, 14, 16, 14, 15, false},
      {"worker, at the table's end", true, false, 16, 16, 0, 1, false},
      {"no worker: row 14 is skipped", false, false, 14, 16, 0, 1, false},
      {"no worker, bus due", false, true, 14, 16, 0, 1, true},
      {"no bus row in a short table", true, true, 2, 5, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CarTable(c.rows);
    StationWorker(c.worker);
    spawner->isBusCome = c.busDue;
    spawner->carIndex = c.carIndex;
    Car* car = spawner->CreateCars();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->myIdx, c.rowSent);
    EXPECT_EQ(spawner->carIndex, c.indexAfter);
    EXPECT_EQ(spawner->isBusCome, c.dueAfter);
    // Gives the car back before the next case makes its own.
    car->Release();
  }
  CarTable(0);
  EXPECT_EQ(spawner->CreateCars(), nullptr) << "no rows, no car";
}

}  // namespace
}  // namespace director_testing

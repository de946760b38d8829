// Cars: the route of every store, the road from the start to the window and
// on to the end, the order served in several hand-overs and paid once, the
// queue behind the car ahead, the bus's late start, and the way back to the
// pool.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "cars/cars_fixture.h"
#include "engine/core/log.h"
#include "game/characters/follow_camera.h"

namespace cars_testing {
namespace {

using game::CarAfterOrderPoint;
using game::CarPausePoint;
using game::CarRoute;
using game::CarRouteStep;

// Gives the points the tests expect a short label. A point outside the map prints as its number,
// so an unexpected step still shows up in a failed comparison.
std::string Name(Trans t) {
  static const std::map<Trans, std::string> names = {{CarPausePoint(0), "P0"},      {CarPausePoint(1), "P1"},
                                                     {CarPausePoint(2), "P2"},      {CarAfterOrderPoint(0), "A0"},
                                                     {CarAfterOrderPoint(1), "A1"}, {Trans::Car_Order, "Order"},
                                                     {Trans::Car_End, "End"}};
  auto it = names.find(t);
  return it == names.end() ? std::to_string(game::ToInt(t)) : it->second;
}

// The rules of a store followed from `from`: "P0(90)→Order"; empty when
// there is no rule at `from`.
std::string Walk(int stage, Trans from) {
  // CarRoute fills `step` and returns false where there is no rule, which ends the walk. Store 4
  // from P0 gives "P0(-90)→", then Car_Order has no rule, so only its name is added:
  // "P0(-90)→Order".
  std::string out;
  Trans at = from;
  CarRouteStep step{};
  // The limit of ten steps ends the walk even if a table leads back to an earlier point. The
  // longest expected route takes three.
  for (int guard = 0; guard < 10 && CarRoute(stage, at, step); ++guard) {
    EXPECT_EQ(step.at, at);
    out += Name(at) + "(" + std::to_string(static_cast<int>(step.angle)) + ")→";
    at = step.next;
  }
  return out.empty() ? out : out + Name(at);
}

TEST(CarRouteTable, EveryStoreTurnsItsCarsToTheWindowAndAwayFromIt) {
  struct Case {
    int stage;
    const char* toWindow;
    const char* afterPayment;
  };
  // Stores 0 and 9 lie just outside the table and must give no rule. An empty afterPayment means
  // no rule at the first point after the window, as in store 1.
  const Case cases[] = {
      {1, "P0(90)→Order", ""},
      {2, "P0(-90)→P1(0)→P2(-90)→Order", ""},
      {3, "P0(-90)→P1(0)→P2(90)→Order", "A0(180)→A1(90)→End"},
      {4, "P0(-90)→Order", "A0(0)→End"},
      {5, "P0(90)→Order", "A0(0)→End"},
      {6, "P0(90)→P1(0)→P2(-90)→Order", "A0(0)→End"},
      {7, "P0(90)→Order", "A0(0)→End"},
      {8, "P0(-90)→Order", "A0(0)→End"},
      {0, "", ""},
      {9, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(Walk(c.stage, CarPausePoint(0)), c.toWindow);
    EXPECT_EQ(Walk(c.stage, CarAfterOrderPoint(0)), c.afterPayment);
    // Walk stops at the window only because Car_Order has no rule; one there would run the two
    // halves of the route together.
    CarRouteStep step{};
    EXPECT_FALSE(CarRoute(c.stage, Trans::Car_Order, step)) << "the window is no turn";
    EXPECT_FALSE(CarRoute(c.stage, Trans::Car_Start, step));
  }
}

TEST_F(CarsTest, ACarServedInTwoHandOversPaysOnceDressesItsPassengersAndGoesBackToItsPool) {
  // The bonus is added once per car, not per box, so a second payment or a bonus counted for each
  // hand-over would change the total checked below.
  info->driveThrBonus = 7;
  const int boxPrice = info->GetBoxPrice();
  ASSERT_GT(boxPrice, 0);
  // Two boxes of kind 0 for an order of four leave the car half served. The later two are of kind
  // 1, so the outfits show which box decided them.
  StockBoxes(2, 0);
  ServeWindow(true);

  Car* car = MakeCar(CarType::blue, 4);
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(CarListed(car));
  EXPECT_EQ(car->transform().Parent(), stage->StageTrans->CarStartPos.Get());
  EXPECT_TRUE(car->fxPos->ActiveSelf());
  RunFor(0.15, kFrame);
  EXPECT_FLOAT_EQ(car->transform().Position().x, -20) << "it waits 0.2 s before it drives";

  ASSERT_GT(RunUntil([&] { return car->isOrder; }, 10), 0) << "it reaches the window";
  EXPECT_NEAR(car->transform().Position().x, 3, 1e-3);
  EXPECT_NEAR(Yaw(*car), 90, 1e-3) << "turned at P0";

  ASSERT_GT(RunUntil([&] { return car->myStack->Count() == 2; }, 2), 0);
  // Two more seconds with an empty pile show that the car neither leaves nor pays for a partial
  // order. The bubble then shows what is still owed: 4 - 2 = 2.
  RunFor(2, kFrame);
  EXPECT_EQ(car->myStack->Count(), 2) << "the window is out of boxes: the car waits";
  EXPECT_TRUE(car->isOrder);
  EXPECT_TRUE(window->orderObj->ActiveSelf());
  EXPECT_EQ(window->orderTxt->text, "2");
  EXPECT_EQ(WindowMoney(), 0);

  StockBoxes(2, 1);
  ASSERT_GT(RunUntil([&] { return !car->isOrder; }, 2), 0);
  EXPECT_EQ(car->myStack->Count(), 4);
  EXPECT_FALSE(window->orderObj->ActiveSelf());
  EXPECT_EQ(WindowMoney(), 0) << "it pays when the passengers have changed, a second later";

  // The run goes just past the one second the change of clothes takes. With a box price of 10, for
  // example, the total would be 4 * 10 + 7 = 47.
  RunFor(1.1, kFrame);
  const int paid = 4 * boxPrice + 7;
  EXPECT_TRUE(car->isPutOn);
  EXPECT_EQ(WindowMoney(), paid);
  // The money lies on the window's pile and is also recorded in `info`; both must show the same
  // sum.
  EXPECT_EQ(PersistedWindowMoney(), paid);
  for (const auto& r : car->myStack->stackList) EXPECT_FALSE(r->gameObject().ActiveSelf()) << "boxes out of sight";
  // In each seat child 0 is the bare passenger and child 1 the outfit holder, in the order
  // MakeSeat creates them. The address of the list tells the male seats from the female ones.
  for (const auto* seats : {&car->maleObjList, &car->femaleObjList}) {
    const engine::Transform& seat = (*seats)[0]->transform();
    EXPECT_FALSE(seat.GetChild(0)->gameObject().ActiveSelf()) << "the bare passenger is hidden";
    ASSERT_EQ(seat.GetChild(1)->ChildCount(), 1);
    const engine::GameObject& outfit = seat.GetChild(1)->GetChild(0)->gameObject();
    EXPECT_NE(outfit.Name().find(seats == &car->maleObjList ? "OutfitM1" : "OutfitF1"), std::string::npos)
        << outfit.Name() << ": the kind of the last box";
    EXPECT_NEAR(outfit.transform().LocalScale().x, Car::kOutfitScale, 1e-4);
    // MakeSeat gave the passenger hair style 2, so the outfit has to take it over.
    EXPECT_EQ(ShownHair(outfit), 2) << "the outfit keeps the passenger's hair";
    EXPECT_NE(outfit.GetComponent<engine::Animator>(), nullptr);
  }

  ASSERT_GT(RunUntil([&] { return !car->gameObject().ActiveSelf(); }, 10), 0) << "it drives off to the end";
  // Destroyed objects go at the end of a frame, so one more frame runs before the pool and the
  // seats are checked.
  RunFrames(1, kFrame);
  EXPECT_EQ(WindowMoney(), paid) << "paid exactly once";
  EXPECT_EQ(PersistedWindowMoney(), paid);
  EXPECT_FALSE(CarListed(car));
  EXPECT_FALSE(pools().IsSpawned(car->gameObject()));
  EXPECT_EQ(pools().CountInactive(*opBlue), 1);
  EXPECT_EQ(car->myStack->Count(), 0);
  EXPECT_EQ(car->maleObjList[0]->transform().GetChild(1)->ChildCount(), 0) << "the outfits are gone";
}

TEST_F(CarsTest, ACarWaitsBehindTheCarAheadAndDrivesOnWhenItHasGone) {
  // The start point may face any way: the cars are made under it, and the
  // route's turns are headings on the map all the same.
  for (const float startYaw : {0.0f, 90.0f}) {
    SCOPED_TRACE(startYaw);
    stage->StageTrans->CarStartPos->SetRotation(engine::EulerToQuat(Vec3(0, startYaw, 0)));
    // Nobody serves the window yet, so this car stays there and blocks the road for the next one.
    Car* ahead = MakeCar(CarType::blue, 1);
    ASSERT_GT(RunUntil([&] { return ahead->isOrder; }, 10), 0);
    Car* behind = MakeCar(CarType::yellow, 1);
    RunFor(6, kFrame);
    EXPECT_FALSE(behind->isMove);
    EXPECT_EQ(behind->TargetPoint(), Trans::Car_Order);
    // The car ahead stands at 3 and its body is 4 long, so its tail is at 1. The sensor reaches
    // 3.5 ahead of a car's centre and first touches that tail at about x = -2.5, well inside the
    // checked range of -10 to 0.
    const float x = behind->transform().Position().x;
    EXPECT_LT(x, ahead->transform().Position().x - 3) << "it keeps its distance";
    EXPECT_GT(x, -10) << "it came as close as its sensor lets it";

    // One box is enough for the car ahead only. The second car then stays at the window with its
    // order open, until the next box is stocked.
    StockBoxes(1);
    ServeWindow(true);
    ASSERT_GT(RunUntil([&] { return behind->isOrder; }, 10), 0) << "the one ahead paid and left";
    EXPECT_NEAR(behind->transform().Position().x, 3, 1e-3);
    EXPECT_EQ(ahead->TargetPoint(), Trans::Car_End);
    EXPECT_GT(ahead->transform().Position().x, behind->transform().Position().x + 3) << "still ahead on its way out";
    StockBoxes(1);
    // The road must be empty and the service off before the next pass, or its first car would not
    // be held at the window.
    ASSERT_GT(RunUntil([&] { return ai->carList.empty(); }, 30), 0) << "both reach the end of the road";
    ServeWindow(false);
  }
}

TEST_F(CarsTest, TheCarQueueWithBothPauseListsTurnsAtEveryPointOfStoreThree) {
  stage->StageNumber = 3;
  // Store 3 has rules for three points before the window and two after it, so the road needs a
  // position for each of them.
  MakeRoad({Vec3(-18, 0, -13), Vec3(-18, 0, -20), Vec3(-6, 0, -20)}, {Vec3(8, 0, -13), Vec3(8, 0, -6)});
  StockBoxes(1);
  ServeWindow(true);
  Car* car = MakeCar(CarType::blue, 1);
  std::string road;
  // The first target is taken as already seen, so the record begins when the car turns at P0 and
  // heads for P1.
  Trans last = car->TargetPoint();
  ASSERT_GT(RunUntil(
                [&] {
                  if (car->TargetPoint() != last) {
                    last = car->TargetPoint();
                    // The heading is the one the car has once the new target is set, so each entry
                    // pairs a point with the turn made at the point before it. The yaw is rounded
                    // because it comes back from a rotation as a float.
                    road += Name(last) + "(" + std::to_string(static_cast<int>(std::lround(Yaw(*car)))) + ") ";
                  }
                  return !car->gameObject().ActiveSelf();
                },
                30),
            0);
  // The turns are those of the route table: -90, 0 and 90 up to the window, then 180 and 90. A0
  // still shows 90 because the window itself is no turn.
  EXPECT_EQ(road, "P1(-90) P2(0) Order(90) A0(90) A1(180) End(90) ");
  EXPECT_EQ(WindowMoney(), info->GetBoxPrice() + info->GetDriveThrBonus());
}

TEST_F(CarsTest, ADueBusIsShownOffAndStartsLaterThanOtherCars) {
  auto* rig = engine::GameObject::Create("CameraRig")->AddComponent<Plinth::FollowCamera>();
  struct Case {
    const char* name;
    CarType type;
    bool busDue;
    float startDelay;
    bool dueAfter;
    bool shownOff;
  };
  const Case cases[] = {
      {"the bus that is due", CarType::bus, true, Car::kBusStartDelay, false, true},
      {"a bus nobody waits for", CarType::bus, false, Car::kStartDelay, false, false},
      {"a car while the bus is due", CarType::yellow, true, Car::kStartDelay, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only a bus uses up the flag: the yellow car in the last case must leave it set.
    ai->SetBusCome(c.busDue);
    Car* car = MakeCar(c.type, 1);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(ai->GetBusCome(), c.dueAfter);
    // The two runs bracket the start. With a delay of 0.2 s the car must stand still at 0.15 s and
    // have moved by 0.25 s.
    RunFor(c.startDelay - 0.05, kFrame);
    EXPECT_FLOAT_EQ(car->transform().Position().x, -20);
    if (c.shownOff) {
      EXPECT_EQ(rig->target.Get(), &car->transform()) << "the camera is on the bus";
    }
    RunFor(0.1, kFrame);
    EXPECT_GT(car->transform().Position().x, -20);
    // Released by hand, the car is off the road before the next case makes its own.
    car->Release();
    RunFor(4, kFrame);  // the camera comes back
  }
}

TEST_F(CarsTest, ACarLeavesWhateverHappensToItsRoadOrItsPool) {
  // A car that was never one of the pool's goes away altogether.
  engine::GameObject* loose = engine::GameObject::Instantiate(*opBlue);
  // The id is kept because the pointer must not be used once the object is destroyed.
  const engine::ObjectId looseId = loose->Id();
  Car* car = loose->GetComponent<Car>();
  ai->AddCar(car);
  car->Release();
  RunFrames(1, kFrame);
  EXPECT_FALSE(engine::Object::Find(looseId));
  EXPECT_TRUE(ai->carList.empty());

  // A store without its window's stop: the car says so and leaves the road
  // instead of blocking it.
  stage->StageTrans->CarOrderPos.Reset();
  engine::log::Capture log;
  Car* lost = MakeCar(CarType::blue, 1);
  ASSERT_GT(RunUntil([&] { return !lost->gameObject().ActiveSelf(); }, 5), 0);
  EXPECT_TRUE(log.Contains("lost its way"));
  EXPECT_FALSE(CarListed(lost));

  // No template: nothing comes and the row stays next.
  stage->OP_CarYellow = nullptr;
  // A failed creation must leave the index alone, or the row would be skipped and its car would
  // never come.
  const int next = spawner->carIndex;
  EXPECT_EQ(MakeCar(CarType::yellow, 1), nullptr);
  EXPECT_TRUE(log.Contains("차 오브젝트를 가져오지 못했습니다."));
  EXPECT_EQ(spawner->carIndex, next);
}

}  // namespace
}  // namespace cars_testing

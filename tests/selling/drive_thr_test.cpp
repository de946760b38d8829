// The drive-through window: a car whose order is met finishes at once, a car
// waits for somebody to serve and for boxes, boxes go one at a time at the
// server's pace, the payment lands on the money pile, the bubble and the
// barrier.
#include "game/stations/drive_thr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/core/math.h"
#include "selling_fixture.h"

namespace selling_testing {
namespace {

using game::DrivingThr;
using game::StackObjectType;

// The window is built anew for each test, so a test starts with no order, no server and an empty
// pile, and adds cars, boxes and a server itself.
class DriveThrTest : public SellingTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first: it creates the GameInfo with the box price and bonus before the
    // window is enabled and initialised.
    SellingTest::SetUp();
    window = MakeWindow();
  }
  int Horns() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), "car_horn")); }
  // A hidden bubble reads as an empty string whatever text it still holds, so comparing with ""
  // tests that it is off.
  std::string Bubble() const { return window->orderObj->ActiveSelf() ? window->orderTxt->text : std::string(); }

  DrivingThr* window = nullptr;
};

TEST_F(DriveThrTest, ACarWhoseOrderIsMetFinishesAtOnceWithoutAServer) {
  // Ordered 2 and already holding 2, so nothing is missing when Order is called.
  TestCar* car = MakeCar(2, 2);
  Fill(*window->myStack, StackObjectType::Pack, 3);
  window->Order(*car);
  EXPECT_EQ(car->orderDone, 1);
  EXPECT_TRUE(window->isOrderDone());
  EXPECT_FALSE(window->isOrder);
  EXPECT_EQ(Horns(), 0);
  EXPECT_EQ(Bubble(), "");
  RunFor(1);
  EXPECT_EQ(window->myStack->Count(), 3) << "nothing more is handed over";
  EXPECT_EQ(car->orderDone, 1);
}

TEST_F(DriveThrTest, ACarWaitsForAServerAndForBoxesThenIsServedBoxByBox) {
  struct Case {
    bool stationed;
    // Seconds from one box to the next.
    float perBox;
  } cases[] = {{false, DrivingThr::kPlayerServeTime}, {true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stationed ? "stationed worker" : "player");
    // Both cases share one window, and the first leaves 3 boxes on it; the pile and the recorded
    // sounds are emptied so the counts below start from zero.
    window->myStack->DeleteAll();
    sounds.clear();
    TestCar* car = MakeCar(4);
    // Two boxes for an order of four, so the sale runs dry halfway.
    Fill(*window->myStack, StackObjectType::Pack, 2);
    window->Order(*car);
    EXPECT_EQ(Bubble(), "4");
    EXPECT_EQ(Horns(), 1);
    RunFor(2);
    EXPECT_EQ(car->pile->Count(), 0) << "nobody serves";

    game::MovingCharacter* worker = nullptr;
    if (c.stationed) {
      worker = MakeWorkerFigure();
      window->SetStationedWorker(AsWorker(*worker));
    } else {
      window->SetWorkPlace(true);  // the player steps on the spot
    }
    EXPECT_TRUE(Served(*window->workPlaceObj));
    // Timed from the server's arrival, and the second from the first hand-over, so both should
    // equal perBox; 0.05 s allows three frames.
    double first = TimeUntil([&] { return car->pile->Count() == 1; }, 3);
    EXPECT_NEAR(first, c.perBox, 0.05);
    double second = TimeUntil([&] { return car->pile->Count() == 2; }, 3);
    EXPECT_NEAR(second, c.perBox, 0.05);
    EXPECT_EQ(car->pile->Top()->Type(), StackObjectType::Pack);

    // Out of boxes: the car honks again and waits for two more.
    RunFor(0.1);
    EXPECT_EQ(Horns(), 3);
    EXPECT_EQ(Bubble(), "2");
    RunFor(2);
    EXPECT_EQ(car->orderDone, 0);
    // The car still lacks 2, so 5 new boxes leave 3 on the window.
    Fill(*window->myStack, StackObjectType::Pack, 5);
    ASSERT_GE(TimeUntil([&] { return car->orderDone > 0; }, 5), 0);
    EXPECT_EQ(car->pile->Count(), 4);
    EXPECT_EQ(window->myStack->Count(), 3) << "a full car takes nothing more";
    EXPECT_EQ(Bubble(), "") << "the sale is over";
    EXPECT_FALSE(window->isCanBuy);
    EXPECT_TRUE(window->isOrderDone());
    if (worker) engine::GameObject::DestroyImmediate(&worker->gameObject());
    // Takes the player off the spot again, or the next case would not begin with nobody serving.
    window->SetWorkPlace(false);
  }
}

TEST_F(DriveThrTest, ACarThatLeavesEndsItsOrder) {
  TestCar* car = MakeCar(3);
  window->Order(*car);
  // The car goes while its order is open. A server and boxes follow, so the missing car is all
  // that can keep the 2 boxes on the pile.
  engine::GameObject::DestroyImmediate(&car->gameObject());
  window->SetWorkPlace(true);
  Fill(*window->myStack, StackObjectType::Pack, 2);
  RunFor(1);
  EXPECT_EQ(window->myStack->Count(), 2);
  EXPECT_FALSE(window->isOrder);
  EXPECT_EQ(Bubble(), "");
}

TEST_F(DriveThrTest, APaymentIsTheBoxesAtTheBoxPricePlusTheBonus) {
  ASSERT_EQ(info->GetBoxPrice(), 40);
  EXPECT_EQ(window->myMoneyStack->myParentType, game::ToInt(game::ObjectType::DrivingThr));
  // The bonus is added once per payment, not per box: 3 boxes give 135, 1 box gives 55, together
  // 190.
  EXPECT_EQ(window->PayOrder(3), 3 * 40 + 15);
  EXPECT_EQ(info->GetTip_fromObjectType(game::ObjectType::DrivingThr), 135) << "persisted at once";
  EXPECT_EQ(window->PayOrder(1), 55);
  RunFor(1);
  EXPECT_EQ(window->myMoneyStack->myMoney, 190);
  EXPECT_EQ(info->GetTip_fromObjectType(game::ObjectType::DrivingThr), 190);

  // After a restart the pile comes back once, however often the stations start.
  window->gameObject().SetActive(false);
  // Switching the window off and on stands in for the restart; restoring the saved 190 twice would
  // show 380.
  window->gameObject().SetActive(true);
  window->Init();
  window->Init();
  EXPECT_EQ(window->myMoneyStack->TotalMoney(), 190);
}

TEST_F(DriveThrTest, TheBarrierLiftsHoldsAndCloses) {
  auto near = [&](float x) {
    const engine::Quat want = engine::EulerToQuat(engine::Vec3(x, 0, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value; 0.9999
    // accepts about 1.6 degrees of difference.
    return std::abs(glm::dot(window->boomGate->LocalRotation(), want)) > 0.9999f;
  };
  auto isClosed = [&] { return near(DrivingThr::kBarrierClosedX); };
  auto isOpen = [&] { return near(0); };
  EXPECT_TRUE(isClosed()) << "closed at enable";
  window->OpenBoomGate();
  // Counted from OpenBoomGate, the checks fall at 0.35 s, 1.25 s and 1.75 s.
  RunFor(0.35);
  EXPECT_TRUE(isOpen());
  RunFor(0.9);
  EXPECT_TRUE(isOpen()) << "held for a second";
  RunFor(0.5);
  EXPECT_TRUE(isClosed());
}

TEST_F(DriveThrTest, TheBubbleShowsTheCountAndHidesAtZero) {
  window->SetOrderUI(3);
  EXPECT_EQ(Bubble(), "3");
  window->SetOrderUI(0);
  EXPECT_EQ(Bubble(), "");
  window->SetOrderUI(-2);
  EXPECT_EQ(Bubble(), "");
}

}  // namespace
}  // namespace selling_testing

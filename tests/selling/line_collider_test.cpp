// The queue sensors: a customer stops behind a customer of its own queue
// (stand or counter queue) and walks on when that one has gone; fans keep their order
// by index; nothing else stops it — another layer, a sensor, a customer in
// a new outfit. A car stops behind a car and only the car it stopped for
// lets it go.
#include "game/characters/line_collider.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "game/characters/customer.h"
#include "selling_fixture.h"

namespace selling_testing {
namespace {

using game::Customer;
using game::Layers;
using game::ToInt;

class LineColliderTest : public SellingTest {
 protected:
  // A customer's body at (x, 0, z) with its queue sensor just in front (+z).
  Customer* MakeCustomer(float x, float z, int layer = ToInt(Layers::Customer)) {
    engine::GameObject* go = engine::GameObject::Create("Customer");
    go->SetLayer(layer);
    go->transform().SetPosition(engine::Vec3(x, 0, z));
    auto* body = go->AddComponent<engine::BoxCollider>();
    body->isTrigger = true;
    body->size = engine::Vec3(0.4f);
    auto* c = go->AddComponent<Customer>();
    c->myStack = MakePile("Stack", 3, &go->transform());

    engine::GameObject* sensor = engine::GameObject::Create("LineCollider", &go->transform());
    sensor->SetLayer(ToInt(Layers::Customer));
    sensor->transform().SetLocalPosition(engine::Vec3(0, 0, 0.6f));
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = engine::Vec3(0.4f);
    sensor->AddComponent<game::LineCollider>();
    c->lineCollider = box;
    return c;
  }
  static void Walk(Customer& c) { c.MoveAni(true); }
  static void MoveAway(Customer& c) { c.transform().SetPosition(engine::Vec3(20, 0, 0)); }
};

// Each queue waits only for its own customers. The counter queue passes the
// stand's line on its way to the paying spot: were a counter customer to
// wait behind the stand's line while the stand's first customer waits for a
// counter queue point, neither queue would move again.
TEST_F(LineColliderTest, ACustomerStopsBehindACustomerOfItsOwnQueueAndWalksOnWhenItHasGone) {
  struct Case {
    const char* name;
    bool meInCounterLine;
    bool aheadInStandLine;
    bool aheadInCounterLine;
    bool stops;
  } cases[] = {
      {"walking to the stand, behind the stand queue", false, true, false, true},
      {"walking to the stand, past the counter queue", false, false, true, false},
      {"walking to the stand, behind somebody walking", false, false, false, false},
      {"in the counter queue, behind the counter queue", true, false, true, true},
      {"in the counter queue, past the stand queue", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x = 3.0f * static_cast<float>(&c - cases);
    Customer* me = MakeCustomer(x, 0);
    me->isCounterLine = c.meInCounterLine;
    Walk(*me);
    Customer* ahead = MakeCustomer(x, 0.9f);
    ahead->isLine = c.aheadInStandLine;
    ahead->isCounterLine = c.aheadInCounterLine;
    RunFor(0.1);
    EXPECT_EQ(!me->IsMove, c.stops);
    EXPECT_EQ(me->isLine, c.stops && !c.meInCounterLine) << "joins the stand queue only behind it";
    EXPECT_EQ(me->isCounterLine, c.meInCounterLine) << "the counter queue is joined at its queue point only";

    MoveAway(*ahead);
    RunFor(0.1);
    EXPECT_TRUE(me->IsMove) << "walks on once the one ahead has gone";
  }
}

// The one ahead pays and leaves the counter queue for a room while still in
// front: its way out may lead through the spot where the next one waits, so
// the next one walks on; a stand queue keeps waiting for its customer to go.
TEST_F(LineColliderTest, TheCounterQueueWalksOnOnceTheOneAheadHasPaidEvenBeforeItIsGone) {
  struct Case {
    const char* name;
    bool counterQueue;
    bool walksOn;
  } cases[] = {{"the counter queue", true, true}, {"the stand queue", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x = 3.0f * static_cast<float>(&c - cases);
    Customer* me = MakeCustomer(x, 0);
    me->isCounterLine = c.counterQueue;
    Walk(*me);
    Customer* ahead = MakeCustomer(x, 0.9f);
    ahead->isCounterLine = c.counterQueue;
    ahead->isLine = !c.counterQueue;
    RunFor(0.1);
    ASSERT_FALSE(me->IsMove);
    // It leaves its queue where it stands.
    ahead->isCounterLine = false;
    ahead->isLine = false;
    RunFor(0.1);
    EXPECT_EQ(me->IsMove, c.walksOn);
    MoveAway(*ahead);
    RunFor(0.1);
    EXPECT_TRUE(me->IsMove);
  }
}

TEST_F(LineColliderTest, OnlyQueuingCustomerBodiesStopACustomer) {
  struct Case {
    const char* name;
    int aheadLayer;
    bool mePutOn;
    bool aheadPutOn;
    bool meSale;
  } cases[] = {
      {"a body on the default layer", ToInt(Layers::Default), false, false, false},
      {"a car", ToInt(Layers::Car), false, false, false},
      {"an employee", ToInt(Layers::Employee), false, false, false},
      {"in a new outfit", ToInt(Layers::Customer), true, false, false},
      {"the one ahead in a new outfit", ToInt(Layers::Customer), false, true, false},
      {"a sale customer", ToInt(Layers::Customer), false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x = 3.0f * static_cast<float>(&c - cases);
    Customer* me = MakeCustomer(x, 0);
    me->SetIsPutOn(c.mePutOn);
    me->isSaleCustomer = c.meSale;
    Walk(*me);
    Customer* ahead = MakeCustomer(x, 0.9f, c.aheadLayer);
    ahead->SetIsPutOn(c.aheadPutOn);
    ahead->isLine = true;
    RunFor(0.1);
    EXPECT_TRUE(me->IsMove);
    EXPECT_FALSE(me->isLine);
  }
}

TEST_F(LineColliderTest, AnotherCustomersSensorDoesNotStopACustomer) {
  // Side by side: only the sensors touch.
  Customer* me = MakeCustomer(0, 0);
  Walk(*me);
  Customer* beside = MakeCustomer(0.3f, 0);
  beside->isLine = true;
  RunFor(0.1);
  EXPECT_TRUE(me->IsMove);
}

TEST_F(LineColliderTest, AFanWaitsOnlyBehindTheFanOnePlaceAhead) {
  struct Case {
    int aheadIdx;
    bool stops;
  } cases[] = {{4, true}, {3, false}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aheadIdx);
    const float x = 3.0f * static_cast<float>(&c - cases);
    Customer* me = MakeCustomer(x, 0);
    me->isFanCustomer = true;
    me->idx = 5;
    Walk(*me);
    Customer* ahead = MakeCustomer(x, 0.9f);
    ahead->isFanCustomer = true;
    ahead->idx = c.aheadIdx;
    ahead->isLine = true;
    RunFor(0.1);
    EXPECT_EQ(!me->IsMove, c.stops);
    MoveAway(*ahead);
    RunFor(0.1);
    EXPECT_TRUE(me->IsMove);
  }
  // A fan already holding its clothes never queues.
  Customer* served = MakeCustomer(20, 0);
  served->isFanCustomer = true;
  served->idx = 5;
  Fill(*served->myStack, game::StackObjectType::Clothes, 1);
  Walk(*served);
  Customer* ahead = MakeCustomer(20, 0.9f);
  ahead->isFanCustomer = true;
  ahead->idx = 4;
  ahead->isLine = true;
  RunFor(0.1);
  EXPECT_TRUE(served->IsMove);
}

// --------------------------------------------------------------------- cars

class CarLineTest : public SellingTest {
 protected:
  TestCar* MakeQueueCar(float z, int layer = ToInt(Layers::Car)) {
    TestCar* car = MakeCar(2);
    car->gameObject().SetLayer(layer);
    car->transform().SetPosition(engine::Vec3(0, 0, z));
    auto* body = car->gameObject().AddComponent<engine::BoxCollider>();
    body->isTrigger = true;
    body->size = engine::Vec3(1.0f);
    engine::GameObject* sensor = engine::GameObject::Create("CarLineCollider", &car->transform());
    sensor->SetLayer(ToInt(Layers::Car));
    sensor->transform().SetLocalPosition(engine::Vec3(0, 0, 1.2f));
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = engine::Vec3(0.6f);
    sensor->AddComponent<game::CarLineCollider>();
    return car;
  }
};

TEST_F(CarLineTest, ACarStopsBehindACarAndGoesWhenThatCarHasGone) {
  TestCar* me = MakeQueueCar(0);
  TestCar* ahead = MakeQueueCar(1.8f);
  RunFor(0.1);
  EXPECT_FALSE(me->isMove);
  EXPECT_TRUE(ahead->isMove);

  // Another car passing through the sensor does not let it go.
  TestCar* other = MakeQueueCar(30);
  other->transform().SetPosition(engine::Vec3(0.5f, 0, 1.6f));
  RunFor(0.1);
  other->transform().SetPosition(engine::Vec3(30, 0, 0));
  RunFor(0.1);
  EXPECT_FALSE(me->isMove);

  ahead->transform().SetPosition(engine::Vec3(0, 0, 10));
  RunFor(0.1);
  EXPECT_TRUE(me->isMove);
}

TEST_F(CarLineTest, ACarStillAheadWhenTheFirstOneLeavesStopsItAgain) {
  TestCar* me = MakeQueueCar(0);
  TestCar* first = MakeQueueCar(1.8f);
  RunFor(0.1);
  TestCar* second = MakeQueueCar(30);
  second->transform().SetPosition(engine::Vec3(0.5f, 0, 1.6f));
  RunFor(0.1);
  first->transform().SetPosition(engine::Vec3(0, 0, 10));
  RunFor(0.1);
  EXPECT_FALSE(me->isMove) << "the car still in front holds it";
  second->transform().SetPosition(engine::Vec3(30, 0, 0));
  RunFor(0.1);
  EXPECT_TRUE(me->isMove);
}

TEST_F(CarLineTest, ACustomerOnTheLaneDoesNotStopACar) {
  TestCar* me = MakeQueueCar(0);
  engine::GameObject* walker = engine::GameObject::Create("Customer");
  walker->SetLayer(ToInt(Layers::Customer));
  walker->transform().SetPosition(engine::Vec3(0, 0, 1.2f));
  walker->AddComponent<engine::BoxCollider>()->isTrigger = true;
  RunFor(0.1);
  EXPECT_TRUE(me->isMove);
}

}  // namespace
}  // namespace selling_testing

namespace selling_testing {
namespace {

// Crowding can turn two queuing neighbours round after one stopped behind
// the other; the second must not then wait for the first, or both wait for
// ever and the whole queue with them.
TEST_F(LineColliderTest, TwoCustomersNeverWaitForEachOther) {
  Customer* back = MakeCustomer(0, 0);
  Walk(*back);
  Customer* front = MakeCustomer(0, 0.9f);
  front->isLine = true;
  RunFor(0.1);
  ASSERT_FALSE(back->IsMove) << "it waits behind the one in front";

  // The one in front is turned towards the one waiting for it.
  front->transform().SetRotation(engine::EulerToQuat(engine::Vec3(0, 180, 0)));
  Walk(*front);
  RunFor(0.1);
  EXPECT_TRUE(front->IsMove) << "it does not wait for the one waiting for it";
  EXPECT_FALSE(back->IsMove);
}

}  // namespace
}  // namespace selling_testing

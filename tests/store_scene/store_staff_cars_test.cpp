// Staff, cars, the order customers, the director's spawners and the cleaning
// robot as store 1's scene sets them up: each pool template has its
// component with every part it reaches, the cars' queue sensors see only the
// car ahead, and the robot switches its faces and signs. (Where staff walk to
// is checked for every store in store_reach_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navmesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "game/characters/ai_manager.h"
#include "game/characters/car.h"
#include "game/characters/cleaning_robot.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/delivery.h"
#include "game/characters/employee.h"
#include "game/characters/employee_spawner.h"
#include "game/characters/line_collider.h"
#include "game/characters/moving_character.h"
#include "game/characters/utuber.h"
#include "game/core/tags.h"
#include "game/stage/stage_prefab.h"
#include "game/stations/clothes_stand.h"
#include "game/stations/fitting_room.h"
#include "game/stations/machine.h"
#include "game/stations/pack_table.h"
#include "game/stations/stack.h"
#include "game/stations/trash_can.h"
#include "game/world/stage_transforms.h"
#include "store_scene_fixture.h"

namespace store_scene_testing {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using game::ObjectType;

game::StagePrefab* Stage(const engine::Scene& scene) {
  GameObject* store = scene.Find("Store");
  return store ? store->GetComponent<game::StagePrefab>() : nullptr;
}

TEST_F(StoreSceneTest, TheStaffTemplateHasItsFigureAgentPileAndDozingEffect) {
  game::StagePrefab* stage = Stage(*scene);
  ASSERT_NE(stage, nullptr);
  GameObject* t = stage->OP_Employee.Get();
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->ActiveInHierarchy()) << "a pool template";
  EXPECT_EQ(t->Layer(), game::ToInt(game::Layers::Employee));
  auto* e = t->GetComponent<game::Employee>();
  ASSERT_NE(e, nullptr);
  // The figure, its agent and its pile, on the employee itself or below it.
  ASSERT_NE(e->myChar.Get(), nullptr);
  EXPECT_EQ(&e->myChar->gameObject(), t);
  ASSERT_NE(e->nav.Get(), nullptr);
  EXPECT_EQ(&e->nav->gameObject(), t);
  EXPECT_NEAR(e->nav->radius, 0.3f, 0.05f);
  ASSERT_NE(e->myStack.Get(), nullptr);
  EXPECT_TRUE(e->myStack->transform().IsChildOf(t->transform()));
  EXPECT_GT(e->myStack->transform().LocalPosition().y, 0.8f) << "carried at the hands";
  EXPECT_NE(e->myPool.Get(), nullptr);
  // The staff body plays the figures' controller, at its modelled size: the
  // skin holder undoes the 1.3 the spawner gives it.
  GameObject* body = e->myChar->model.Get();
  ASSERT_NE(body, nullptr);
  auto* ani = body->GetComponent<engine::Animator>();
  ASSERT_TRUE(ani && ani->controller);
  EXPECT_EQ(ani->controller->source, "anim/Player");
  for (const char* param : {"Run", "PickUp", "Doze", "Selling", "Packing"})
    EXPECT_GE(ani->controller->FindParameter(param), 0) << param;
  EXPECT_NEAR(body->transform().LocalScale().x, 1.3f, 1e-3f);
  EXPECT_NEAR(body->transform().LossyScale().x, 1.0f, 0.01f);
  // Dozing shows a sleep effect over the head; it waits hidden.
  ASSERT_NE(e->fx_sleep.Get(), nullptr);
  EXPECT_FALSE(e->fx_sleep->ActiveSelf());
  EXPECT_GT(e->fx_sleep->transform().LocalPosition().y, 1.8f);
  // Doors see staff through the capsule volume.
  auto* volume = t->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(volume, nullptr);
  EXPECT_TRUE(volume->isTrigger);
}

TEST_F(StoreSceneTest, CarTemplatesHaveTheirSeatsPileAndAQueueSensorThatSeesOnlyTheCarAhead) {
  game::StagePrefab* stage = Stage(*scene);
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->aniController_CustomerSit, "anim/CustomerSit");
  ASSERT_NE(engine::AnimatorControllers::Load(stage->aniController_CustomerSit), nullptr);
  struct Case {
    const engine::Ref<GameObject>& field;
    game::CarType type;
    size_t seats;  // men, and as many women
  };
  const Case cases[] = {{stage->OP_CarBlue, game::CarType::blue, 1},
                        {stage->OP_CarYellow, game::CarType::yellow, 1},
                        {stage->OP_CarBus, game::CarType::bus, 3}};
  for (const Case& c : cases) {
    GameObject* t = c.field.Get();
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(t->Name());
    EXPECT_FALSE(t->ActiveInHierarchy());
    EXPECT_EQ(t->Layer(), game::ToInt(game::Layers::Car));
    auto* car = t->GetComponent<game::Car>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->myType, c.type);
    ASSERT_NE(car->myStack.Get(), nullptr);
    EXPECT_TRUE(car->myStack->transform().IsChildOf(t->transform()));
    ASSERT_NE(car->fxPos.Get(), nullptr);
    EXPECT_FALSE(car->fxPos->ActiveSelf()) << "shown once the car sets off";
    ASSERT_EQ(car->maleObjList.size(), c.seats);
    ASSERT_EQ(car->femaleObjList.size(), c.seats);
    for (const auto* list : {&car->maleObjList, &car->femaleObjList})
      for (const auto& seat : *list) {
        ASSERT_NE(seat.Get(), nullptr);
        ASSERT_EQ(seat->transform().ChildCount(), 2) << seat->Name();
        auto* bare = seat->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
        ASSERT_TRUE(bare && bare->controller) << seat->Name();
        EXPECT_EQ(bare->controller->source, stage->aniController_CustomerSit) << seat->Name();
      }
    // The body the car behind sees, and the sensor in front: it meets only
    // cars, and never its own car's body, or the car would stop for itself.
    auto* body = t->GetComponent<BoxCollider>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isTrigger);
    std::vector<game::CarLineCollider*> sensors;
    t->GetComponentsInChildren(sensors, true);
    ASSERT_EQ(sensors.size(), 1u);
    GameObject& sensor = sensors[0]->gameObject();
    EXPECT_NE(&sensor, t);
    EXPECT_EQ(sensor.Layer(), game::ToInt(game::Layers::Car));
    auto* reach = sensor.GetComponent<BoxCollider>();
    ASSERT_NE(reach, nullptr);
    EXPECT_TRUE(reach->isTrigger);
    EXPECT_EQ(reach->includeLayers, engine::LayerBit(game::ToInt(game::Layers::Car)));
    // In the car's own frame, the way it drives (+Z).
    const float bodyFront = body->center.z + body->size.z / 2;
    const float sensorBack = sensor.transform().LocalPosition().z + reach->center.z - reach->size.z / 2;
    EXPECT_GT(sensorBack, bodyFront + 0.05f);
    EXPECT_LT(sensorBack, bodyFront + 1.0f) << "too far ahead: cars would queue with big gaps";
    EXPECT_LE(reach->size.x, body->size.x);
  }
}

TEST_F(StoreSceneTest, OrderCustomersAreCustomersOfTheirOwnClass) {
  game::StagePrefab* stage = Stage(*scene);
  ASSERT_NE(stage, nullptr);
  GameObject* delivery = stage->OP_Delivery.Get();
  GameObject* utuber = stage->OP_Utuber.Get();
  ASSERT_TRUE(delivery && utuber);
  auto* d = delivery->GetComponent<game::Delivery>();
  auto* u = utuber->GetComponent<game::Utuber>();
  ASSERT_TRUE(d && u);
  EXPECT_EQ(d->type, game::CustomerType::Delivery);
  EXPECT_EQ(u->type, game::CustomerType::Utuber);
  for (game::Customer* c : {static_cast<game::Customer*>(d), static_cast<game::Customer*>(u)}) {
    SCOPED_TRACE(c->Name());
    EXPECT_FALSE(c->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(c->gameObject().CompareTag(game::tags::kCustomer));
    EXPECT_EQ(c->gameObject().Layer(), game::ToInt(game::Layers::Customer));
    EXPECT_EQ(c->customerObjList.size(), 2u);
    EXPECT_NE(c->nav.Get(), nullptr);
    EXPECT_NE(c->myStack.Get(), nullptr);
    EXPECT_NE(c->putOnTrans.Get(), nullptr);
    EXPECT_NE(c->lineCollider.Get(), nullptr);
  }
}

TEST_F(StoreSceneTest, TheDirectorSendsFiguresThroughTheSpawnersBesideIt) {
  GameObject* game = scene->Find("Game");
  ASSERT_NE(game, nullptr);
  auto* ai = game->GetComponent<game::AIManager>();
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->customerSpawner.Get(), game->GetComponent<game::CustomerSpawner>());
  EXPECT_EQ(ai->employeeSpawner.Get(), game->GetComponent<game::EmployeeSpawner>());
  EXPECT_NE(ai->customerSpawner.Get(), nullptr);
  EXPECT_NE(ai->employeeSpawner.Get(), nullptr);
}

TEST_F(StoreWorldTest, TheRobotSleepsUntilWokenAndGoesBackToSleep) {
  GameObject* g = scene->Find("Store/CleaningRobot");
  ASSERT_NE(g, nullptr);
  auto* robot = g->GetComponent<game::CleaningRobot>();
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->nav.Get(), nullptr) << "it stands where the store puts it";
  ASSERT_TRUE(robot->eyeSmile && robot->eyeSleep && robot->ready && robot->noEnergy);
  ASSERT_TRUE(robot->ani_ready && robot->ani_noEnergy);
  auto expect = [&](bool awake, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(robot->eyeSmile->ActiveSelf(), awake);
    EXPECT_EQ(robot->ready->ActiveSelf(), awake);
    EXPECT_EQ(robot->eyeSleep->ActiveSelf(), !awake);
    EXPECT_EQ(robot->noEnergy->ActiveSelf(), !awake);
    engine::Animator* playing = awake ? robot->ani_ready.Get() : robot->ani_noEnergy.Get();
    EXPECT_TRUE(playing->IsActiveAndEnabled());
    EXPECT_EQ(playing->GetCurrentStateInfo().name, awake ? "Ready" : "NoEnergy");
  };
  RunFrames(2);
  expect(false, "in a new store");
  robot->SetReady();
  RunFrames(30);
  expect(true, "woken");
  robot->SetSleep();
  RunFrames(2);
  expect(false, "sent to sleep");
  // Its step keeps still without an agent, and a robot made bare, with
  // none of its parts, switches without them.
  RunFrames(10);
  EXPECT_FALSE(robot->navIsMoving);
  GameObject* bare = GameObject::Create("BareRobot");
  auto* lone = bare->AddComponent<game::CleaningRobot>();
  lone->SetReady();
  lone->SetSleep();
  RunFrames(2);
  EXPECT_FALSE(lone->navIsMoving);
}

}  // namespace
}  // namespace store_scene_testing

// The selling stations in a store: the stage manager finds them in their
// sections, hands out the counter's queue points as the customers' waypoint,
// resolves the packing table's staff point and the stations' upgrade signs,
// and starts them with the other stations.
#include <gtest/gtest.h>

#include <string>

#include "game/core/port.h"
#include "game/data/game_property.h"
#include "game/signs/build_sign_upgrade.h"
#include "game/signs/sign_host.h"
#include "game/stations/counter.h"
#include "game/stations/drive_thr.h"
#include "game/stations/pack_table.h"
#include "stage/stage_fixture.h"

namespace stage_testing {
namespace {

// Hangs selling stations onto a store's sections and checks what the stage manager reports about
// them. The order of steps matters: BuildStore comes first, AddStation then puts a station and its
// upgrade sign on a section's piece, the test fills in the station's references, and only then
// does StartStore run. Station objects are switched on last, where a check needs them standing.
// The manager is then asked for signs and stationed workers by ObjectType and for floor points by
// Trans.
class SellingStoreTest : public StageTest {
 protected:
  // A section of `type` whose piece carries station C, set up as the scene
  // has it; the piece shows once the section stands.
  template <class C>
  C* AddStation(ObjectType type) {
    // Reads store->buildAll, so BuildStore has to have run before a station is added.
    game::UnlockObject* section = Section(*store->buildAll, type);
    engine::GameObject* piece = Piece(*section);
    C* c = piece->AddComponent<C>();
    engine::GameObject* signObj = engine::GameObject::Create("Upgrade", &piece->transform());
    engine::GameObject::Create("Panel", &signObj->transform());
    c->myBuildSign = signObj->AddComponent<game::BuildSign_upgrade>();
    return c;
  }
  static engine::Transform* Point(engine::GameObject& parent, const std::string& name) {
    return &engine::GameObject::Create(name, &parent.transform())->transform();
  }
};

TEST_F(SellingStoreTest, TheStoreReachesItsSellingStations) {
  BuildStore();
  auto* counter = AddStation<game::Counter>(ObjectType::Counter);
  engine::GameObject* line = engine::GameObject::Create("Line", &counter->transform());
  for (int i = 0; i < 3; ++i) Point(*line, "P" + std::to_string(i));
  counter->linePosObj = line;
  counter->Pos_customerLine = Point(counter->gameObject(), "Pay");
  auto* table = AddStation<game::PackTable>(ObjectType::PackingTable);
  // Set before StartStore, because the manager is later expected to answer Employ_GoPackTable with
  // this very transform.
  table->employ_goPosStack = Point(table->gameObject(), "Staff");
  auto* window = AddStation<game::DrivingThr>(ObjectType::DrivingThr);
  StartStore(0);

  EXPECT_EQ(manager->GetCounter(), counter);
  EXPECT_EQ(manager->GetPackTable(), table);
  EXPECT_EQ(manager->GetDriveThr(), window);
  EXPECT_EQ(manager->GetUpgradeSign(ObjectType::Counter), counter->myBuildSign.Get());
  EXPECT_EQ(manager->GetUpgradeSign(ObjectType::PackingTable), table->myBuildSign.Get());
  EXPECT_EQ(manager->GetUpgradeSign(ObjectType::DrivingThr), window->myBuildSign.Get());
  EXPECT_EQ(manager->GetTransform(Trans::Employ_GoPackTable), table->employ_goPosStack.Get());
  EXPECT_EQ(manager->GetTransform(Trans::Customer_NewCounter), counter->Pos_customerLine.Get());

  // The counter stands: customers asking for the queue's entry get its points.
  counter->gameObject().SetActive(true);
  // An ASSERT, since the lines below index linePosTransList and would read past its end if the
  // points had not been collected.
  ASSERT_EQ(counter->lineMax, 3);
  // Asking has a side effect: each successful call takes the next point. With lineMax 3 the
  // answers are point 0, point 1 and then nullptr, so a caller has to expect null from a full
  // queue.
  EXPECT_EQ(manager->GetTransform(Trans::Customer_NewCounterLine), counter->linePosTransList[0].Get());
  EXPECT_EQ(manager->GetTransform(Trans::Customer_NewCounterLine), counter->linePosTransList[1].Get());
  EXPECT_EQ(manager->GetTransform(Trans::Customer_NewCounterLine), nullptr);
  // Gives one place back. The next request gets point 1 again, not point 0, so the queue refills
  // from its end.
  counter->SetLineOff();
  EXPECT_EQ(manager->GetTransform(Trans::Customer_NewCounterLine), counter->linePosTransList[1].Get());
}

TEST_F(SellingStoreTest, TheStationsStartWithTheStoreAndReportTheirStationedWorkers) {
  BuildStore();
  auto* counter = AddStation<game::Counter>(ObjectType::Counter);
  auto* window = AddStation<game::DrivingThr>(ObjectType::DrivingThr);
  auto* table = AddStation<game::PackTable>(ObjectType::PackingTable);
  // The window and the table get real piles here because the stackMax checks after GimmickInit
  // read through myStack.
  window->myStack = engine::GameObject::Create("Pile", &window->transform())->AddComponent<game::Stack>();
  table->myStack = engine::GameObject::Create("Pile", &table->transform())->AddComponent<game::Stack>();
  StartStore(0);

  counter->gameObject().SetActive(true);
  window->gameObject().SetActive(true);
  table->gameObject().SetActive(true);
  EXPECT_TRUE(store->isDriveThrOpen) << "the window tells the store it is open";
  EXPECT_FALSE(window->myBuildSign->gameObject().ActiveSelf()) << "its sign waits to be offered";
  manager->GimmickInit();
  EXPECT_EQ(window->myStack->stackMax, game::GameProperty::I()->tableMaxStack);
  EXPECT_EQ(table->myStack->stackMax, game::GameProperty::I()->tableMaxStack);

  const game::SignHost* host = game::Port<game::SignHost>::Find();
  // The manager is cast to SignHost so that both sides are pointers to the same base; a mismatch
  // stops the test before host is dereferenced.
  ASSERT_EQ(host, static_cast<game::SignHost*>(manager)) << "the stage manager answers the signs";
  EXPECT_FALSE(host->IsWorkerStationed(ObjectType::Counter));
  // A bare object is enough: the counter is handed a reference made from its id, with no character
  // component added. The window's answer stays false, which shows that the stations are told apart
  // by type.
  engine::GameObject* cashier = engine::GameObject::Create("Employee");
  counter->SetStationedWorker(engine::Ref<game::Employee>::FromId(cashier->Id()));
  EXPECT_TRUE(host->IsWorkerStationed(ObjectType::Counter));
  EXPECT_FALSE(host->IsWorkerStationed(ObjectType::DrivingThr));
}

}  // namespace
}  // namespace stage_testing

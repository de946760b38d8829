// Hiring: cashiers at the counter and the window (and their replacement),
// the packer, roaming staff at the desk and again at a store restore, and
// staff going back to the pool.
#include "engine/core/log.h"
#include "game/core/port.h"
#include "game/signs/staff_desk.h"
#include "staff/staff_fixture.h"

namespace staff_testing {
namespace {

using game::ObjectType;

// The helpers below take a station type and read the matching piece, so one test body can loop
// over both cashier posts.
class HiringTest : public StaffTest {
 protected:
  // The desk the signs and stations hire through: the director.
  static game::StaffDesk& desk() { return game::Port<game::StaffDesk>::Get(); }

  struct Post {
    const char* name;
    ObjectType station;
    EmployeeSpawn spawn;
  };
  // Each row's station and spawn must mean the same post: a test may hire by spawn and then look
  // the worker up by station.
  static constexpr Post kCashierPosts[] = {
      {"counter", ObjectType::Counter, EmployeeSpawn::Counter},
      {"window", ObjectType::DrivingThr, EmployeeSpawn::DrivingThr},
  };

  // The cashier's spot, stationed worker and "somebody serves" of a post.
  engine::Transform* Spot(ObjectType s) const {
    // Anything other than Counter falls through to the window, here and in the three helpers
    // below, so they suit only the two cashier posts; PackingTable would silently give the
    // window's spot.
    return s == ObjectType::Counter ? counter->pos_employee.Get() : window->pos_employee.Get();
  }
  Employee* Worker(ObjectType s) const {
    return s == ObjectType::Counter ? counter->myWorker.Get() : window->myWorker.Get();
  }
  bool Served(ObjectType s) const { return s == ObjectType::Counter ? counter->isWorkerHere : window->isWorkerHere; }
  const engine::GameObject* Marker(ObjectType s) const {
    return s == ObjectType::Counter ? counter->workPlaceObj.Get() : window->workPlaceObj.Get();
  }
};

TEST_F(HiringTest, AStationAsksForOneCashierAndGetsOne) {
  for (const Post& p : kCashierPosts) {
    SCOPED_TRACE(p.name);
    // The port yields the desk interface while the fixture holds the director, so the cast makes
    // both pointers the same type before they are compared.
    ASSERT_EQ(game::Port<game::StaffDesk>::Find(), static_cast<game::StaffDesk*>(ai));
    desk().EmployStationed(p.station);
    Employee* cashier = Worker(p.station);
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->type, EmployeeType::Stop);
    EXPECT_EQ(cashier->transform().Parent(), Spot(p.station));
    EXPECT_TRUE(Served(p.station));
    // The marker's children count by order: in the window's marker, child 0 is "Nobody" and child
    // 1 is "Served", so swapping them in the fixture would break this pair of checks.
    EXPECT_TRUE(Marker(p.station)->transform().GetChild(1)->gameObject().ActiveSelf());
    EXPECT_FALSE(Marker(p.station)->transform().GetChild(0)->gameObject().ActiveSelf());
    EXPECT_TRUE(Lists(ai->employeeList, cashier));
    EXPECT_FALSE(Lists(ai->moveEmployeeList, cashier));
    EXPECT_FLOAT_EQ(cashier->GetMyChar()->model->transform().LocalScale().x, game::EmployeeSpawner::kBodyScale);

    // Asked again while it works there: nobody new.
    const size_t staff = ai->employeeList.size();
    // The count is compared with the one taken just before, not with 1, because in the second
    // round the counter's cashier is still on the list.
    desk().EmployStationed(p.station);
    EXPECT_EQ(Worker(p.station), cashier);
    EXPECT_EQ(ai->employeeList.size(), staff);

    // A stationed cashier never leaves its spot, whatever the chore pass does.
    ai->intervalWork = 0.1f;
    // The fixture sets the chore interval to 1e9 so that no pass comes by itself. It drops to 0.1
    // for this one second, then goes back up so that chores don't disturb the next post's round.
    RunFor(1, customers_testing::kFrame);
    ai->intervalWork = 1e9f;
    EXPECT_FALSE(cashier->nav->Enabled());
    EXPECT_LT(Distance(cashier->transform(), *Spot(p.station)), 1e-4f);
    EXPECT_FALSE(cashier->isWork);
  }
}

TEST_F(HiringTest, ANewCashierSendsTheOldOneCarrying) {
  for (const Post& p : kCashierPosts) {
    SCOPED_TRACE(p.name);
    // The previous round leaves two garments on the stand. Without emptying it, the wait for a
    // count of 2 below would succeed at once, before anything was carried.
    stand->myStack->DeleteAll();
    machine1->myStack->DeleteAll();
    ai->Init();
    Employee* first = ai->Employ(EmployeeType::Stop, p.spawn);
    Employee* second = ai->Employ(EmployeeType::Stop, p.spawn);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    EXPECT_EQ(Worker(p.station), second);
    EXPECT_TRUE(Served(p.station));
    EXPECT_EQ(first->type, EmployeeType::Move);
    EXPECT_TRUE(Lists(ai->moveEmployeeList, first));
    EXPECT_FALSE(Lists(ai->moveEmployeeList, second));
    // No frame has run since the second hire, so the replaced cashier must get its chore within
    // Employ itself, not from a later chore pass.
    EXPECT_TRUE(first->isWork);
    EXPECT_EQ(first->workType, WorkKind::MachineToCounter);
    EXPECT_EQ(first->transform().Parent(), manager->GetTransform(game::Trans::Employ_HR));

    // And it really carries: clothes from the machine reach the stand.
    StockClothes(*machine1->myStack, 2);
    // Two garments fit in one trip, as the fixture sets the staff's capacity to 3. RunUntil gives
    // a negative result when the limit passes, hence the comparison with 0.
    ASSERT_GE(RunUntil([&] { return stand->myStack->Count() == 2; }, 20), 0);
    ASSERT_TRUE(RunUntilIdle(*first, 5));
    EXPECT_LT(Distance(second->transform(), *Spot(p.station)), 1e-4f);
  }
}

TEST_F(HiringTest, ThePackingTableGetsOnePacker) {
  // The packing table's section starts locked; this turns on its piece and the check volume.
  Unlock(ObjectType::PackingTable);
  desk().EmployStationed(ObjectType::PackingTable);
  Employee* packer = packTable->myWorker.Get();
  ASSERT_NE(packer, nullptr);
  EXPECT_EQ(packer->type, EmployeeType::Stop);
  EXPECT_EQ(packer->transform().Parent(), packTable->employeePos.Get());
  EXPECT_TRUE(packTable->isWorkerHere);

  desk().EmployStationed(ObjectType::PackingTable);
  EXPECT_EQ(packTable->myWorker.Get(), packer);
  EXPECT_EQ(ai->employeeList.size(), 1u);
}

TEST_F(HiringTest, TheStoreRestoreHiresOneRoamingEmployeePerHireLevel) {
  // Whoever was there before the restart goes home first.
  ASSERT_NE(Hire(), nullptr);
  // With the roaming hire above, this makes two staff before the restore, one roaming and one
  // stationed. The total is therefore 2 both before and after; it is the roaming list growing from
  // 1 to 2 that shows the rehiring.
  ai->EmployCounter();
  ASSERT_TRUE(counter->HasStationedWorker());
  info->MyData.Employ_countLv = 2;

  stage->Init();

  EXPECT_FALSE(counter->HasStationedWorker());
  ASSERT_EQ(ai->moveEmployeeList.size(), 2u);
  EXPECT_EQ(ai->employeeList.size(), 2u);
  for (const auto& r : ai->moveEmployeeList) {
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->gameObject().ActiveInHierarchy());
    EXPECT_EQ(r->type, EmployeeType::Move);
    EXPECT_EQ(r->transform().Parent(), manager->GetTransform(game::Trans::Employ_HR));
    EXPECT_TRUE(Dozing(*r));
  }
}

TEST_F(HiringTest, ReleasedStaffLeaveTheirPostsTheListsAndTheScene) {
  Employee* carrier = Hire();
  ASSERT_NE(carrier, nullptr);
  // The load is there so that the empty pile after release proves something.
  StockClothes(*carrier->myStack, 2);
  ai->EmployDriveThr();
  Employee* cashier = window->myWorker.Get();
  ASSERT_NE(cashier, nullptr);

  cashier->ReleaseMe();
  EXPECT_FALSE(window->HasStationedWorker());
  EXPECT_FALSE(window->isWorkerHere);
  EXPECT_FALSE(Lists(ai->employeeList, cashier));

  carrier->ReleaseMe();
  EXPECT_FALSE(carrier->gameObject().ActiveSelf());
  // The pointer can still be read here because a pooled employee is switched off and kept, not
  // destroyed.
  EXPECT_FALSE(pools().IsSpawned(carrier->gameObject()));
  EXPECT_TRUE(carrier->myStack->IsEmpty());
  EXPECT_TRUE(ai->employeeList.empty());
  EXPECT_TRUE(ai->moveEmployeeList.empty());

  // One that no pool made (placed by hand) is destroyed instead.
  engine::GameObject* loose = engine::GameObject::Instantiate(*opEmployee);
  auto* handMade = loose->GetComponent<Employee>();
  ai->AddEmployee(handMade, true);
  // The Ref turns false once its object is destroyed, whereas the raw pointer would dangle and
  // must not be used after the frame below.
  const engine::Ref<Employee> ref(handMade);
  handMade->ReleaseMe();
  RunFrames(1, customers_testing::kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ai->moveEmployeeList.empty());

  // The pool hands the released one out again, as good as new.
  Employee* again = Hire();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->myStack->IsEmpty());
  EXPECT_FALSE(again->isWork);
  EXPECT_TRUE(Dozing(*again));
}

TEST_F(HiringTest, NoTemplateNoEmployee) {
  stage->OP_Employee = nullptr;
  // The capture has to exist before the hiring attempts, or their messages would be missed.
  engine::log::Capture log;
  EXPECT_EQ(Hire(), nullptr);
  ai->EmployCounter();
  EXPECT_TRUE(log.Contains("직원 오브젝트를 가져오지 못했습니다."));
  EXPECT_FALSE(counter->HasStationedWorker());
  EXPECT_TRUE(ai->employeeList.empty());
}

}  // namespace
}  // namespace staff_testing

// Roaming staff on their chores through the small store: a carrier from a
// machine to the stand or the packing table and back to dozing, a carrier at
// an empty machine, one at a station not built yet, and a cleaner from a
// dirty room to the trash can.
#include "staff/staff_fixture.h"

namespace staff_testing {
namespace {

using game::FittingRoom;
using game::FittingRoomState;
using game::ObjectType;
using game::StackObjectType;

class TripsTest : public StaffTest {
 protected:
  void SetUp() override {
    StaffTest::SetUp();
    e = Hire();
    ASSERT_NE(e, nullptr);
  }

  Employee* e = nullptr;
};

TEST_F(TripsTest, ACarrierTakesItsLoadToTheStationAndDozesOffThere) {
  struct Case {
    const char* name;
    WorkKind chore;
    game::Stack* destination;
    engine::Transform* dropSpot;
  };
  Unlock(ObjectType::PackingTable);
  const Case cases[] = {
      {"to the stand", WorkKind::MachineToCounter, stand->myStack.Get(), stand->employ_goPos.Get()},
      {"to the packing table", WorkKind::MachineToPack, packTable->myStack.Get(), packTable->employ_goPosStack.Get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ai->Init();  // machine 1 next
    machine1->myStack->DeleteAll();
    StockClothes(*machine1->myStack, 5);
    c.destination->DeleteAll();

    e->Work(c.chore);
    EXPECT_FALSE(Dozing(*e));
    // The load is taken up to the staff's capacity, and carried in the
    // carrying pose.
    ASSERT_GE(RunUntil([&] { return e->myStack->Count() == 3; }, 10), 0);
    RunFrames(1, customers_testing::kFrame);
    EXPECT_TRUE(e->GetMyChar()->isPickUp);
    EXPECT_EQ(machine1->myStack->Count(), 2);

    ASSERT_TRUE(RunUntilIdle(*e));
    EXPECT_EQ(c.destination->Count(), 3);
    EXPECT_TRUE(e->myStack->IsEmpty());
    EXPECT_LT(Distance(e->transform(), *c.dropSpot), 0.6f);
    RunFrames(1, customers_testing::kFrame);
    EXPECT_FALSE(e->GetMyChar()->isPickUp);
    EXPECT_TRUE(Dozing(*e));
  }
}

TEST_F(TripsTest, AnEmptyMachineSendsTheCarrierIdleWhereItStands) {
  e->Work(WorkKind::MachineToCounter);
  ASSERT_TRUE(RunUntilIdle(*e));
  EXPECT_LT(Distance(e->transform(), *machine1->goPosTrans), 0.6f);
  EXPECT_TRUE(e->myStack->IsEmpty());
  EXPECT_TRUE(stand->myStack->IsEmpty());
  EXPECT_TRUE(Dozing(*e));
}

TEST_F(TripsTest, AColleagueDozingOnTheSpotDoesNotStopTheNextCarrier) {
  // The first one delivers and dozes off on the stand's drop-off spot.
  Employee* dozer = Hire();
  ASSERT_NE(dozer, nullptr);
  StockClothes(*machine1->myStack, 2);
  dozer->Work(WorkKind::MachineToCounter);
  ASSERT_TRUE(RunUntilIdle(*dozer));
  ASSERT_EQ(stand->myStack->Count(), 2);
  ASSERT_LT(Distance(dozer->transform(), *stand->employ_goPos), 0.6f);

  ai->Init();
  StockClothes(*machine1->myStack, 2);
  e->Work(WorkKind::MachineToCounter);
  ASSERT_TRUE(RunUntilIdle(*e));
  EXPECT_EQ(stand->myStack->Count(), 4);
  EXPECT_TRUE(e->myStack->IsEmpty());
}

TEST_F(TripsTest, AStationNotBuiltYetKeepsTheCarrierWaitingWithItsLoad) {
  StockClothes(*machine1->myStack, 3);
  e->Work(WorkKind::MachineToPack);
  ASSERT_GE(RunUntil([&] { return e->IsWaitingAtStation(); }, 15), 0);
  RunFor(2, customers_testing::kFrame);
  EXPECT_TRUE(e->isWork);
  EXPECT_EQ(e->myStack->Count(), 3);
  EXPECT_LT(Distance(e->transform(), *packTable->employ_goPosStack), 0.6f);

  Unlock(ObjectType::PackingTable);
  ASSERT_TRUE(RunUntilIdle(*e, 5));
  EXPECT_EQ(packTable->myStack->Count(), 3);
  EXPECT_TRUE(e->myStack->IsEmpty());
}

TEST_F(TripsTest, ACleanerCarriesTheLitterToTheTrashCan) {
  FittingRoom* room = MakeRoom(2);
  room->LeaveLitter(2);
  room->SetDirty();

  e->Work(WorkKind::Cleaning);
  EXPECT_EQ(room->state, FittingRoomState::Cleaning);
  EXPECT_EQ(e->targetRoom.Get(), room);

  // The room is clean the moment the litter is in the cleaner's hands.
  ASSERT_GE(RunUntil([&] { return room->state == FittingRoomState::Empty; }, 15), 0);
  EXPECT_TRUE(e->isWork);
  EXPECT_EQ(e->myStack->Count(), 2);
  ASSERT_NE(e->myStack->Bottom(), nullptr);
  EXPECT_EQ(e->myStack->Bottom()->Type(), StackObjectType::Trash);
  EXPECT_TRUE(room->myStack->IsEmpty());
  EXPECT_EQ(info->GetTrash_fromFittingRoom(room->GetObjectType()), 0);

  ASSERT_TRUE(RunUntilIdle(*e));
  EXPECT_TRUE(e->myStack->IsEmpty());
  EXPECT_LT(Distance(e->transform(), *trashCan->employ_goPos), 0.6f);
  EXPECT_TRUE(Dozing(*e));
}

TEST_F(TripsTest, ACleanerFindingNothingToCarryLeavesTheRoomUsable) {
  struct Case {
    const char* name;
    int litter;
    bool cleanedMeanwhile;  // the player took the litter first
  };
  const Case cases[] = {
      {"dirty room without litter", 0, false},
      {"cleaned by the player on the way", 2, true},
  };
  FittingRoom* room = MakeRoom(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room->SetEmpty(false);
    room->LeaveLitter(c.litter);
    room->SetDirty();
    e->Work(WorkKind::Cleaning);
    ASSERT_EQ(room->state, FittingRoomState::Cleaning);
    if (c.cleanedMeanwhile) room->SetEmpty(false);

    ASSERT_TRUE(RunUntilIdle(*e));
    EXPECT_EQ(room->state, FittingRoomState::Empty);
    EXPECT_TRUE(e->myStack->IsEmpty());
    EXPECT_LT(Distance(e->transform(), *room->goPos), 0.6f);
    EXPECT_EQ(ai->GetFittingRoomEmpty(), room);
  }
}

}  // namespace
}  // namespace staff_testing

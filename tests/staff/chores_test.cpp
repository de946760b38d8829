// The director's chores: the to-do list, planning by what the piles and the
// rooms need, handing chores out, the 2 s chore pass, and the machine the
// carriers take turns at.
#include <algorithm>
#include <set>

#include "staff/staff_fixture.h"

namespace staff_testing {
namespace {

using Chores = std::vector<WorkKind>;

// Follows a chore through the staff director: AddWorkToToDoList guards the list, MakeWork fills it
// from pile counts and room states, GiveWork moves an entry to an employee, and Employee::Work
// picks the machine to walk to. The tests call these steps directly, except one that lets the
// timed pass drive them. The list, the piles and the machine turn outlive a loop round, so the
// rounds set up again what they depend on. Planning is sized by the roaming staff, which is why
// employees are hired before MakeWork runs.
class ChoresTest : public StaffTest {
 protected:
  // Three roaming employees, idle at the staff desk.
  void HireThree() {
    // A failed ASSERT leaves just this helper; the calling test carries on with fewer employees.
    for (int i = 0; i < 3; ++i) ASSERT_NE(Hire(), nullptr);
  }
};

TEST_F(ChoresTest, ToDoListHoldsFiveAndTheDuplicateTestKeepsOneOfAKind) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(ai->AddWorkToToDoList(WorkKind::MachineToCounter, false)) << i;
  EXPECT_FALSE(ai->AddWorkToToDoList(WorkKind::Cleaning, false));
  // MachineToPack is not listed yet, so it is the cap of five that refuses it, not the duplicate
  // test.
  EXPECT_FALSE(ai->AddWorkToToDoList(WorkKind::MachineToPack, true));
  EXPECT_EQ(ai->toDoList.size(), 5u);

  ai->toDoList.clear();
  EXPECT_TRUE(ai->AddWorkToToDoList(WorkKind::MachineToCounter, true));
  EXPECT_FALSE(ai->AddWorkToToDoList(WorkKind::MachineToCounter, true));
  EXPECT_TRUE(ai->AddWorkToToDoList(WorkKind::MachineToPack, true));
  // With the flag off a second MachineToCounter gets in, at the end of the list.
  EXPECT_TRUE(ai->AddWorkToToDoList(WorkKind::MachineToCounter, false));
  EXPECT_EQ(ai->toDoList, (Chores{WorkKind::MachineToCounter, WorkKind::MachineToPack, WorkKind::MachineToCounter}));
}

struct PlanCase {
  const char* name;
  int standItems;
  bool tableBuilt;
  int tableItems;
  int alreadyListed;  // Cleaning chores on the list before planning
  // The three sets differ in strictness: a chore outside allowed fails at once, alwaysPlanned must
  // be listed under every seed, and plannedOverDraws must turn up under at least one.
  std::set<WorkKind> allowed;
  std::set<WorkKind> alwaysPlanned;
  std::set<WorkKind> plannedOverDraws;
};

TEST_F(ChoresTest, PlanningFollowsWhatThePilesNeed) {
  const WorkKind toStand = WorkKind::MachineToCounter;
  const WorkKind toTable = WorkKind::MachineToPack;
  const PlanCase cases[] = {
      {"empty stand, table not built", 0, false, 0, 0, {toStand}, {toStand}, {toStand}},
      {"stocked stand, empty table", 10, true, 0, 0, {toTable}, {toTable}, {toTable}},
      {"stand and table stocked", 10, true, 10, 0, {}, {}, {}},
      {"stand and table running low", 2, true, 2, 0, {toStand, toTable}, {}, {toStand, toTable}},
      {"a chore for everyone already", 0, true, 0, 3, {WorkKind::Cleaning}, {}, {}},
  };
  HireThree();
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    stand->myStack->DeleteAll();
    StockClothes(*stand->myStack, c.standItems);
    packTable->myStack->DeleteAll();
    if (c.tableBuilt) {
      // Nothing locks the table again, so the case without a table has to come before those with
      // one.
      Unlock(game::ObjectType::PackingTable);
      packTable->myStack->SetMaxStack(kPileCapacity);
      for (int i = 0; i < c.tableItems; ++i) packTable->myStack->StackClothes(1);
    }

    std::set<WorkKind> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      engine::Random::Game().Seed(seed);
      // Replaces what the previous seed planned. Three Cleaning entries already match the three
      // employees, so that case expects no carrying chore even with an empty stand.
      ai->toDoList.assign(static_cast<size_t>(c.alreadyListed), WorkKind::Cleaning);
      ai->MakeWork();
      for (WorkKind w : ai->toDoList) {
        EXPECT_TRUE(c.allowed.count(w)) << "seed " << seed << ": chore " << game::ToInt(w);
        seen.insert(w);
      }
      for (WorkKind w : c.alwaysPlanned)
        EXPECT_NE(std::find(ai->toDoList.begin(), ai->toDoList.end(), w), ai->toDoList.end()) << "seed " << seed;
      // Planning tops the list up to one chore per roaming employee, no more.
      if (c.alreadyListed == 0) {
        EXPECT_LE(ai->toDoList.size(), 3u);
      }
    }
    // Checked after all twelve seeds because a draw may skip a chore: with 2 items on both piles
    // neither carrying chore is certain, yet both must appear sooner or later.
    for (WorkKind w : c.plannedOverDraws) EXPECT_TRUE(seen.count(w)) << "never planned: " << game::ToInt(w);
  }
}

TEST_F(ChoresTest, EveryDirtyRoomGetsOneCleaningChore) {
  game::FittingRoom* rooms[] = {MakeRoom(1), MakeRoom(2), MakeRoom(3)};
  rooms[0]->SetDirty();
  rooms[2]->state = game::FittingRoomState::Dirty;  // dirty without the mark
  // A stocked stand and a table left locked give no carrying chores, so the two entries below can
  // come from the rooms alone.
  StockClothes(*stand->myStack, 10);
  ASSERT_NE(Hire(), nullptr);
  ASSERT_NE(Hire(), nullptr);

  ai->MakeWork();
  EXPECT_TRUE(ai->isFittingRoomDirty);
  EXPECT_EQ(ai->toDoList, (Chores{WorkKind::Cleaning, WorkKind::Cleaning}));
  // Planning also takes the mark off room 1, which SetDirty had put up.
  for (game::FittingRoom* r : rooms) EXPECT_FALSE(r->isToDo) << r->gameObject().Name();

  // Planned again while both chores wait: nothing more.
  ai->MakeWork();
  EXPECT_EQ(ai->toDoList.size(), 2u);

  for (game::FittingRoom* r : rooms) r->SetEmpty(true);
  // Emptied by hand, so an empty list after MakeWork shows that clean rooms add nothing.
  ai->toDoList.clear();
  ai->MakeWork();
  EXPECT_FALSE(ai->isFittingRoomDirty);
  EXPECT_TRUE(ai->toDoList.empty());
}

TEST_F(ChoresTest, GiveWorkHandsOutOneListedChoreAndStrikesItsFirstEntry) {
  Employee* e = Hire();
  ASSERT_NE(e, nullptr);
  std::set<WorkKind> given;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    engine::Random::Game().Seed(seed);
    e->ReadyWork();
    ai->toDoList = {WorkKind::MachineToCounter, WorkKind::MachineToPack, WorkKind::MachineToCounter};
    ai->GiveWork(*e);
    ASSERT_TRUE(e->isWork);
    given.insert(e->workType);
    // The order left behind tells which entry was struck. Giving out MachineToCounter must leave
    // pack, counter; removing the last entry instead would leave counter, pack.
    const Chores left = e->workType == WorkKind::MachineToCounter
                            ? Chores{WorkKind::MachineToPack, WorkKind::MachineToCounter}
                            : Chores{WorkKind::MachineToCounter, WorkKind::MachineToCounter};
    EXPECT_EQ(ai->toDoList, left) << "seed " << seed;
  }
  EXPECT_EQ(given, (std::set<WorkKind>{WorkKind::MachineToCounter, WorkKind::MachineToPack}));

  // Nothing listed: the employee is left idle, not stuck with an empty chore.
  ai->toDoList.clear();
  // The employee still holds the chore from seed 10, so this call has to clear isWork itself.
  ai->GiveWork(*e);
  EXPECT_FALSE(e->isWork);
  EXPECT_TRUE(Dozing(*e));
}

TEST_F(ChoresTest, TheFirstIdleEmployeePlansAndGetsItsChoreAtTheNextPass) {
  // An empty stand, an empty built table and room left on both: planning
  // makes three chores, whatever the draws.
  Unlock(game::ObjectType::PackingTable);
  HireThree();
  std::vector<Employee*> staff;
  for (const auto& r : ai->moveEmployeeList) staff.push_back(r.Get());
  ai->intervalWork = 2;
  ai->timer = 0;

  // Watches staff[0] too, so a chore handed to it too early ends the run and fails the check
  // below.
  const double first = RunUntil([&] { return staff[1]->isWork || staff[0]->isWork; }, 5);
  ASSERT_GE(first, 0);
  EXPECT_NEAR(first, 2.0, 0.05);
  EXPECT_FALSE(staff[0]->isWork);
  EXPECT_TRUE(staff[1]->isWork);
  EXPECT_TRUE(staff[2]->isWork);
  // Three planned, two handed to staff[1] and staff[2], one left for staff[0], which spent its
  // turn planning.
  EXPECT_EQ(ai->toDoList.size(), 1u);

  const double second = RunUntil([&] { return staff[0]->isWork; }, 5);
  ASSERT_GE(second, 0);
  EXPECT_NEAR(second, 2.0, 0.05);
}

TEST_F(ChoresTest, CarriersTakeTurnsAtTheMachines) {
  struct Case {
    const char* name;
    bool secondMachineBuilt;
    std::vector<const game::Machine*> expected;
  };
  const Case cases[] = {
      {"both machines", true, {machine1, machine2, machine1, machine2}},
      {"machine 2 not built", false, {machine1, machine1, machine1, machine1}},
  };
  Employee* e = Hire();
  ASSERT_NE(e, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine2->gameObject().SetActive(c.secondMachineBuilt);
    // Puts the turn back to machine 1; otherwise a case would start wherever the last one stopped.
    ai->Init();
    ASSERT_TRUE(ai->isFirstMachineGo);
    std::vector<const game::Machine*> went;
    for (WorkKind w :
         {WorkKind::MachineToCounter, WorkKind::MachineToPack, WorkKind::MachineToCounter, WorkKind::MachineToPack}) {
      // Both carrying kinds share one turn: counter goes to machine 1, pack to machine 2, counter
      // to machine 1 again.
      e->Work(w);
      went.push_back(e->targetMachine.Get());
      EXPECT_EQ(e->moveToTrans.Get(), e->targetMachine->goPosTrans.Get());
    }
    EXPECT_EQ(went, c.expected);
  }
}

}  // namespace
}  // namespace staff_testing

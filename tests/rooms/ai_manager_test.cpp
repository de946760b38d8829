// The director's registry: which room a customer or a cleaner gets, the
// pooled emoji effects, and sending everyone home at a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/characters/car.h"
#include "game/characters/customer_spawner.h"
#include "game/characters/employee.h"
#include "game/core/transform_extensions.h"
#include "game/stage/stage_prefab.h"
#include "rooms_fixture.h"

namespace rooms_testing {
namespace {

using game::FX;

// These tests drive the director on the store built by RoomsTest. The room tests put fitting rooms
// into chosen states, ask for a room and check that the room handed out changes state while the
// others keep theirs. The effect tests play pooled emoji on a figure and step time past their
// release, and the restart test lists staff and cars, releases them and reads the order in which
// they left. Rooms are numbered from 1 in the tables but held from index 0.
struct RoomSetup {
  FittingRoomState state;
  bool built = true;
  bool vip = false;
};

class AIManagerTest : public RoomsTest {
 protected:
  // Rooms 1 … n of the store; a missing entry is a room the store lacks.
  std::vector<FittingRoom*> BuildRooms(const std::vector<std::optional<RoomSetup>>& setups) {
    // The result keeps a null for each missing room, so room n is at index n - 1 whatever the
    // store lacks.
    std::vector<FittingRoom*> rooms;
    for (size_t i = 0; i < setups.size(); ++i) {
      FittingRoom* r = nullptr;
      if (setups[i]) {
        r = MakeRoom(game::FittingRoomType(static_cast<int>(i)), setups[i]->vip, setups[i]->built);
        // The state is set after MakeRoom because that call switches the room on; set last, the
        // state of the case stands whatever the activation did.
        r->state = setups[i]->state;
      }
      rooms.push_back(r);
    }
    return rooms;
  }
};

// Each case asks for a customer's room first and a cleaner's room second, on the same rooms. With
// room 1 missing, room 2 dirty and room 3 empty, the customer reserves room 3 and the cleaner
// claims room 2. Unbuilt rooms are passed over by both, even when their state would fit.
TEST_F(AIManagerTest, CustomersGetTheFirstBuiltEmptyRoomAndCleanersTheFirstDirtyOne) {
  using S = FittingRoomState;
  struct Case {
    const char* name;
    std::vector<std::optional<RoomSetup>> rooms;
    int customer;  // room number reserved, 0: none
    int cleaner;   // room number claimed, 0: none
  };
  const std::vector<Case> cases = {
      {"all free", {RoomSetup{S::Empty}, RoomSetup{S::Empty}}, 1, 0},
      {"a VIP room is no one's first choice", {RoomSetup{S::Empty}, RoomSetup{S::Empty, true, true}}, 1, 0},
      {"the first is not built", {RoomSetup{S::Empty, false}, RoomSetup{S::Dirty, false}, RoomSetup{S::Empty}}, 3, 0},
      {"the store lacks room 1", {std::nullopt, RoomSetup{S::Dirty}, RoomSetup{S::Empty}}, 3, 2},
      {"every room busy",
       {RoomSetup{S::Reservation}, RoomSetup{S::Using}, RoomSetup{S::Dirty}, RoomSetup{S::Cleaning}},
       0,
       3},
      {"dirty after a free one",
       {RoomSetup{S::Using}, RoomSetup{S::Empty}, RoomSetup{S::Dirty}, RoomSetup{S::Dirty}},
       2,
       3},
      {"nothing to clean", {RoomSetup{S::Cleaning}, RoomSetup{S::Reservation}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // MakeRoom only lengthens the list and fills its own slot. Without clearing, a case of two
    // rooms after one of four would leave slots 2 and 3 pointing at rooms already destroyed.
    manager->FittingRoomList.clear();
    std::vector<FittingRoom*> rooms = BuildRooms(c.rooms);
    std::vector<FittingRoomState> before;
    // A missing room gets Empty merely as a placeholder, to keep the indexes in step; the
    // comparison below skips it.
    for (FittingRoom* r : rooms) before.push_back(r ? r->state : S::Empty);

    FittingRoom* got = ai->GetFittingRoomEmpty();
    FittingRoom* want = c.customer ? rooms[c.customer - 1] : nullptr;
    EXPECT_EQ(got, want);
    if (got) {
      EXPECT_EQ(got->state, S::Reservation);
      // The expected change is entered into the snapshot, so the loop at the end can compare all
      // rooms alike, the chosen ones included.
      before[c.customer - 1] = S::Reservation;
    }
    FittingRoom* claimed = ai->GetFittingRoomTarget();
    EXPECT_EQ(claimed, c.cleaner ? rooms[c.cleaner - 1] : nullptr);
    if (claimed) {
      EXPECT_EQ(claimed->state, S::Cleaning);
      before[c.cleaner - 1] = S::Cleaning;
    }
    for (size_t i = 0; i < rooms.size(); ++i) {
      if (!rooms[i]) continue;
      EXPECT_EQ(rooms[i]->state, before[i]) << "room " << i + 1 << " is left as it was";
    }
    for (FittingRoom* r : rooms)
      if (r) DropRoom(r);
  }
}

// The reservation made by each call is what keeps the next customer out: a is taken, then b, then
// nothing is left. SetEmpty puts a back into the choice.
TEST_F(AIManagerTest, CustomersOneAfterTheOtherGetDifferentRoomsUntilNoneIsLeft) {
  FittingRoom* a = MakeRoom(ObjectType::FittingRoom1);
  FittingRoom* b = MakeRoom(ObjectType::FittingRoom2);
  EXPECT_EQ(ai->GetFittingRoomEmpty(), a);
  EXPECT_EQ(ai->GetFittingRoomEmpty(), b);
  EXPECT_EQ(ai->GetFittingRoomEmpty(), nullptr);
  a->SetEmpty(false);
  EXPECT_EQ(ai->GetFittingRoomEmpty(), a) << "a room freed is handed out again";
}

// Sets up templates for the kiss, sleep and cool effects only. The other effects stay without one,
// which the test of missing templates relies on.
class EffectsTest : public RoomsTest {
 protected:
  void SetUp() override {
    RoomsTest::SetUp();
    ai->OP_fx_emoji_kiss = Template("FxKiss");
    ai->OP_fx_sleep = Template("FxSleep");
    ai->OP_fx_emoji_cool = Template("FxCool");
    head = &engine::GameObject::Create("Head")->transform();
    // A scale other than 1 is needed to show that an effect makes up for its parent: under a head
    // of scale 2 it must have a local scale of 0.5 to reach world scale 1.
    head->SetLocalScale(2.0f);
    head->SetPosition(engine::Vec3(3, 2, 1));
  }
  engine::GameObject* Template(const char* name) {
    engine::GameObject* t = engine::GameObject::Create(name, rt().Scenes().Templates());
    pools().WarmPool(*t, 4);
    return t;
  }
  int Out(const engine::Ref<engine::GameObject>& tmpl) { return pools().CountActive(*tmpl.Get()); }

  engine::Transform* head = nullptr;
};

TEST_F(EffectsTest, AnEffectSitsOnItsFigureAndGoesBackToItsPoolThreeSecondsLater) {
  engine::GameObject* fx = ai->Play_Fx(FX::Fx_kiss, head, true);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().Parent(), head);
  EXPECT_NEAR(glm::length(fx->transform().Position() - head->Position()), 0, 1e-5);
  EXPECT_NEAR(fx->transform().LossyScale().x, 1, 1e-5) << "world scale 1 whatever the figure's scale";
  EXPECT_EQ(Out(ai->OP_fx_emoji_kiss), 1);
  // The two steps bracket the three seconds: the effect is still out at 2.8 s and back at 3.2 s.
  RunFor(2.8);
  EXPECT_EQ(Out(ai->OP_fx_emoji_kiss), 1);
  RunFor(0.4);
  EXPECT_EQ(Out(ai->OP_fx_emoji_kiss), 0);
  EXPECT_EQ(pools().CountInactive(*ai->OP_fx_emoji_kiss.Get()), 1) << "back in the pool, not destroyed";

  engine::GameObject* kept = ai->Play_Fx(FX::Fx_sleep, head, false);
  RunFor(5.0);
  EXPECT_EQ(Out(ai->OP_fx_sleep), 1) << "without autoRelease it stays";
  // A release by hand takes its own delay, here 0.5 s, so stepping 0.6 s is enough to see the
  // effect gone.
  ai->ReleaseFX(kept, 0.5f);
  RunFor(0.6);
  EXPECT_EQ(Out(ai->OP_fx_sleep), 0);
}

TEST_F(EffectsTest, EffectsWithoutATemplateOrGoneMeanwhileAreLeftAlone) {
  engine::log::Capture log;
  // The cast value 9 stands beside the named effects to check that a number without a template
  // also gives null and not a stray child on the head.
  for (FX fx : {FX::Fx_thumbs, FX::Fx_angry, FX::Fx_utuberLike, FX::Fx_appear, static_cast<FX>(9)})
    EXPECT_EQ(ai->Play_Fx(fx, head, true), nullptr) << static_cast<int>(fx);
  EXPECT_EQ(head->ChildCount(), 0);

  engine::GameObject* fx = ai->Play_Fx(FX::Fx_cool, head, true);
  ASSERT_NE(fx, nullptr);
  // The effect is a child of the head and is destroyed with it while its timed release is still
  // due. Running to 3.5 s lets that moment pass, and the log must stay empty.
  engine::GameObject::DestroyImmediate(&head->gameObject());  // the figure went, its effect with it
  RunFor(3.5);
  EXPECT_EQ(Out(ai->OP_fx_emoji_cool), 0);
  EXPECT_TRUE(log.Lines().empty()) << "nothing to complain about";
}

// The first play starts at 0 s, is returned at 1.0 s, and the same object goes out again at about
// 1.1 s. Stepping 3 s more reaches 4.1 s, well past the first timer's end at 3 s. The second play
// has no automatic release, so only the old timer could take it back.
TEST_F(EffectsTest, AnEarlyReturnedEffectPlayedAgainIsNotTakenByTheOldTimer) {
  engine::GameObject* first = ai->Play_Fx(FX::Fx_cool, head, true);
  RunFor(1.0);
  ai->ReleaseFX(first, 0);  // its customer went home early
  RunFor(0.1);
  ASSERT_EQ(Out(ai->OP_fx_emoji_cool), 0);
  engine::Transform* other = &engine::GameObject::Create("OtherHead")->transform();
  engine::GameObject* second = ai->Play_Fx(FX::Fx_cool, other, false);
  ASSERT_EQ(second, first) << "the pool hands the same effect out again";
  RunFor(3.0);
  EXPECT_EQ(Out(ai->OP_fx_emoji_cool), 1) << "the first play's 3 s timer must not take it back";
  EXPECT_EQ(second->transform().Parent(), other);
}

// Notes the order in which figures leave the floor: a figure sent back to
// its pool is switched off at once.
class Goodbye : public engine::ComponentT<Goodbye> {
 public:
  // Where the names go; while it is null, a figure being switched off is not recorded.
  static std::vector<std::string>* sink;

 protected:
  void OnDisable() override {
    if (sink) sink->push_back(gameObject().Name());
  }
};
std::vector<std::string>* Goodbye::sink = nullptr;

// Two employees and two cars come from pools, are listed with the director and then sent home by
// ReleaseAll followed by Init. The lists must be empty, the figures back in their pools, and the
// flags of director and spawner at their starting values.
TEST_F(AIManagerTest, ARestartSendsStaffAndCarsHomeLastFirstAndResetsTheFlags) {
  auto* storeObj = engine::GameObject::Create("Store");
  auto* store = storeObj->AddComponent<game::StagePrefab>();
  manager->myStage = store;
  auto* spawner = game_->AddComponent<game::CustomerSpawner>();
  ai->customerSpawner = spawner;
  // Game is switched off and on only after the store and the spawner are attached, so its
  // components are activated with both in place.
  game_->SetActive(false);
  game_->SetActive(true);

  engine::GameObject* staffTemplate = engine::GameObject::Create("OP_Employee", rt().Scenes().Templates());
  staffTemplate->AddComponent<game::Employee>()->myStack =
      engine::GameObject::Create("Stack", &staffTemplate->transform())->AddComponent<game::Stack>();
  staffTemplate->AddComponent<Goodbye>();
  engine::GameObject* carTemplate = engine::GameObject::Create("OP_Car", rt().Scenes().Templates());
  carTemplate->AddComponent<game::Car>()->myStack =
      engine::GameObject::Create("Boxes", &carTemplate->transform())->AddComponent<game::Stack>();
  carTemplate->AddComponent<Goodbye>();
  auto take = [&](engine::GameObject* tmpl, const std::string& name) {
    engine::GameObject* g = pools().Spawn(tmpl);
    // Goodbye records object names, so each figure needs its own name to make the order readable.
    g->SetName(name);
    return g;
  };
  auto* cashier = take(staffTemplate, "cashier")->GetComponent<game::Employee>();
  auto* runner = take(staffTemplate, "runner")->GetComponent<game::Employee>();
  cashier->FirstSet(game::EmployeeType::Stop);
  runner->FirstSet(game::EmployeeType::Move);
  ai->AddEmployee(cashier, false);
  ai->AddEmployee(runner, true);
  // The runner is added a second time on purpose; the list must still hold two employees.
  ai->AddEmployee(runner, true);
  EXPECT_EQ(ai->employeeList.size(), 2u) << "a figure is listed once";
  std::vector<game::Car*> cars;
  for (const char* name : {"blue car", "bus"}) {
    cars.push_back(take(carTemplate, name)->GetComponent<game::Car>());
    ai->AddCar(cars.back());
  }
  // Every flag and counter gets a value different from the one expected after the restart, so a
  // field that is not reset shows up.
  ai->isAngryTime = true;
  ai->isFirstMachineGo = false;
  ai->isFittingRoomDirty = true;
  spawner->isSpecialCust = 2;
  spawner->customerIndex = 3;

  std::vector<std::string> sentHome;
  // Recording covers only the release and Init. The pointer is cleared afterwards because it
  // refers to a local vector, and figures switched off later must not write to it.
  Goodbye::sink = &sentHome;
  ai->ReleaseAll();  // what the store root does as it restarts
  ai->Init();
  Goodbye::sink = nullptr;
  // Staff go before cars, and each list is emptied from its end: cashier then runner were added,
  // so runner leaves first, and bus leaves before blue car.
  EXPECT_EQ(sentHome, (std::vector<std::string>{"runner", "cashier", "bus", "blue car"}));
  for (engine::Component* figure : std::vector<engine::Component*>{cashier, runner, cars[0], cars[1]})
    EXPECT_FALSE(pools().IsSpawned(figure->gameObject())) << figure->gameObject().Name() << " is back in its pool";
  EXPECT_TRUE(ai->employeeList.empty());
  EXPECT_TRUE(ai->moveEmployeeList.empty());
  EXPECT_TRUE(ai->carList.empty());
  EXPECT_FALSE(ai->isAngryTime);
  EXPECT_TRUE(ai->isFirstMachineGo);
  EXPECT_FALSE(ai->isFittingRoomDirty);
  EXPECT_EQ(spawner->isSpecialCust, 0) << "the spawner starts over";
  EXPECT_EQ(spawner->customerIndex, 0);
}

}  // namespace
}  // namespace rooms_testing

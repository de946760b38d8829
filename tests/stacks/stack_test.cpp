// Piles of goods: the layout of each kind, single transfers and the paced
// runs between piles with their limits, type checks and endings, the dump
// and trash pickup runs, and the pickup feedback numbers.
#include "game/stations/stack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "stacks_fixture.h"

using namespace engine;
using game::MyObject;
using game::Stack;
using game::StackObjectType;
using stacks_testing::StacksTest;
using stacks_testing::TestRoom;

namespace {

// Moves pooled goods between piles and checks counts, positions, callbacks and feedback.
// GiveObjectTo hands over one item, while GiveObject, GetObject, TakeTrashFromRoom and DumpTrash
// start runs that continue over simulated time and report their end through a callback. An item
// joins the receiving pile's list at take-off but reaches its slot only on landing, so tests
// advance time before they check positions. Cases in a table share the item pools, so they empty
// or destroy their piles before the next case starts.
class StackTest : public StacksTest {
 protected:
  void SetUp() override {
    StacksTest::SetUp();
    // Heights apart from the shipped ones, so that a built-in number shows.
    property().heightOnTypeClothes = 0.2f;
    property().heightOnTypePack = 0.4f;
    property().heightTypeTrash = 0.3f;
  }
  // Long enough for any run here to have ended and its items to have landed.
  void Settle() { RunFor(3.0); }

  // The pile hangs under the room's object, so tests clean up by destroying the room alone. Its
  // capacity of 50 is well above the 4 or 6 pieces of litter used here.
  TestRoom* MakeRoom(int litter) {
    GameObject* go = GameObject::Create("FittingRoom1");
    TestRoom* room = go->AddComponent<TestRoom>();
    room->pile = MakePile("roomStack", 50, &go->transform());
    Fill(*room->pile, StackObjectType::Trash, litter);
    return room;
  }
};

// Heights are relative to each item's parent and follow the list order, from the first item added
// to the last.
std::vector<float> LocalHeights(const Stack& s) {
  std::vector<float> out;
  for (const auto& r : s.stackList) out.push_back(r->transform().LocalPosition().y);
  return out;
}

// The first item sits at 0, so a spacing of 0.2 and three items give 0, 0.2 and 0.4. A spacing of
// 0 describes items that all lie at the same height.
std::vector<float> Steps(float spacing, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(spacing * static_cast<float>(i));
  return out;
}

void ExpectHeights(const Stack& s, const std::vector<float>& want, const std::string& what) {
  std::vector<float> got = LocalHeights(s);
  // A size mismatch leaves this helper before the loop can index past the end of want. It does not
  // end the calling test, which goes on with its next check.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << what << ", item " << i;
}

TEST_F(StackTest, NewItemsComeFromTheirKindsTemplateAndStackByKind) {
  struct Case {
    const char* name;
    std::function<void(Stack&)> make;
    // A pointer to member names the template slot, so the test can read it from the current links
    // with links().*c.tmpl.
    Ref<GameObject> game::StackLinks::*tmpl;
    StackObjectType type;
    float spacing;
    int kind;  // clothes only
  };
  // Kinds 0 and 1 have templates of their own. Kind 2 and the unlisted kind 5 both use
  // OP_Clothes_2, yet the item still has to report the kind it was asked for, so 5 stays 5.
  const std::vector<Case> cases = {
      {"clothes of kind 0", [](Stack& s) { s.StackClothes(0); }, &game::StackLinks::OP_Clothes,
       StackObjectType::Clothes, 0.2f, 0},
      {"clothes of kind 1", [](Stack& s) { s.StackClothes(1); }, &game::StackLinks::OP_Clothes_1,
       StackObjectType::Clothes, 0.2f, 1},
      {"clothes of kind 2", [](Stack& s) { s.StackClothes(2); }, &game::StackLinks::OP_Clothes_2,
       StackObjectType::Clothes, 0.2f, 2},
      {"clothes of another kind", [](Stack& s) { s.StackClothes(5); }, &game::StackLinks::OP_Clothes_2,
       StackObjectType::Clothes, 0.2f, 5},
      {"packs", [](Stack& s) { s.StackPacks(); }, &game::StackLinks::OP_Pack, StackObjectType::Pack, 0.4f, 0},
      {"stacked litter", [](Stack& s) { s.StackTrash(true, true); }, &game::StackLinks::OP_Trash,
       StackObjectType::Trash, 0.3f, 0},
      {"litter left in a room", [](Stack& s) { s.StackTrash(false, false); }, &game::StackLinks::OP_Trash,
       StackObjectType::Trash, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack* pile = MakePile("Pile", 10);
    GameObject* anchor = GameObject::Create("Point", &pile->transform());
    // Raised one unit above the pile, so an item placed relative to the pile instead of this point
    // would show a wrong height. Measured from the point, the first item is at 0.
    anchor->transform().SetLocalPosition(Vec3(0, 1, 0));
    pile->clothesStacksPoint = &anchor->transform();
    for (int i = 0; i < 3; ++i) c.make(*pile);

    ASSERT_EQ(pile->Count(), 3);
    EXPECT_EQ(Live(links().*c.tmpl), 3) << "every item from its kind's template";
    ExpectHeights(*pile, Steps(c.spacing, 3), c.name);
    for (const auto& r : pile->stackList) {
      EXPECT_EQ(r->Type(), c.type);
      EXPECT_EQ(r->transform().Parent(), &anchor->transform());
      EXPECT_TRUE(r->isMovedone);
      // The cast gives null for packs and litter, which have no kind to compare.
      if (auto* clothes = dynamic_cast<game::Clothes*>(r.Get())) {
        EXPECT_EQ(clothes->GetKind(), c.kind);
      }
    }
    if (c.type == StackObjectType::Trash) {
      // The spacing doubles as the flag here: litter stacked at 0.3 must be visible, while litter
      // left in a room has spacing 0 and must be hidden.
      bool visible = c.spacing > 0;
      EXPECT_EQ(pile->Top()->meshRenderer->Enabled(), visible) << "litter shows only when asked to";
    }
    // Needed before the next case, because some cases share a template. Three live items of kind 2
    // would turn the count expected for kind 5 from 3 into 6.
    pile->DeleteAll();
    EXPECT_EQ(pile->Count(), 0);
    EXPECT_EQ(Live(links().*c.tmpl), 0) << "DeleteAll returns every item to its pool";
    GameObject::DestroyImmediate(&pile->gameObject());
  }
}

TEST_F(StackTest, AMissingTemplateIsLoggedAndAddsNothing) {
  links().OP_Pack.Reset();
  Stack* pile = MakePile("Pile", 10);
  // Has to exist before StackPacks runs, so that the message logged during the call is captured.
  log::Capture logs;
  EXPECT_EQ(pile->StackPacks(), nullptr);
  EXPECT_EQ(pile->Count(), 0);
  EXPECT_TRUE(logs.Contains("오브젝트를 가져오지 못했습니다."));
}

TEST_F(StackTest, ItemsJoinTheirDestinationAtTakeOffAndLandInItsSlots) {
  Stack* from = MakePile("Machine", 10);
  Stack* to = MakePile("Stand", 10);
  to->transform().SetPosition(Vec3(3, 0, 2));
  Fill(*from, StackObjectType::Clothes, 3);

  // The result tells whether the giver still holds items, not whether one was moved. With three
  // items the calls return true, true and false, and the third still moves its item, as the count
  // of 3 below shows.
  EXPECT_TRUE(from->GiveObjectTo(to, true));
  EXPECT_EQ(from->Count(), 2);
  ASSERT_EQ(to->Count(), 1) << "the item is the destination's while it flies";
  EXPECT_FALSE(to->Top()->isMovedone);
  EXPECT_TRUE(from->GiveObjectTo(to, true));
  EXPECT_FALSE(from->GiveObjectTo(to, true)) << "false once the giver is empty";
  EXPECT_FALSE(from->GiveObjectTo(to, true)) << "an empty giver gives nothing";
  EXPECT_FALSE(from->GiveObjectTo(nullptr, true));
  EXPECT_EQ(to->Count(), 3);

  Settle();
  ExpectHeights(*to, Steps(0.2f, 3), "landed");
  for (const auto& r : to->stackList) {
    EXPECT_TRUE(r->isMovedone);
    EXPECT_EQ(r->transform().Parent(), &to->Anchor());
    // The destination stands at (3, 0, 2), away from the giver, so an item that kept its old place
    // would fail. The expected world position is the pile's own plus the item's local height.
    EXPECT_NEAR(glm::distance(r->transform().Position(),
                              to->transform().Position() + Vec3(0, r->transform().LocalPosition().y, 0)),
                0, 1e-4f);
  }
}

TEST_F(StackTest, AHandOverWithoutTheArcLandsOnThePilesOwnPoint) {
  Stack* from = MakePile("DrivingThr", 10);
  Stack* car = MakePile("Car", 3);
  Fill(*from, StackObjectType::Pack, 2);
  // With false the items go to the pile's own transform at height 0 instead of getting a slot by
  // type. Both packs end up at the same height, where stacking would have put the second at 0.4.
  from->GiveObjectTo(car, false);
  from->GiveObjectTo(car, false);
  Settle();
  ASSERT_EQ(car->Count(), 2);
  for (const auto& r : car->stackList) {
    EXPECT_EQ(r->transform().Parent(), &car->transform());
    EXPECT_NEAR(r->transform().LocalPosition().y, 0, 1e-5f) << "unstacked";
  }
}

TEST_F(StackTest, AGiveRunWaitsOnAFullTargetAndGoesOnWhenItHasRoom) {
  Stack* giver = MakePile("Employee", 10);
  Stack* stand = MakePile("ClothesStand", 2);
  // Five items for a target that holds two, so the run has to wait twice before it can empty the
  // giver.
  Fill(*giver, StackObjectType::Clothes, 5);
  int done = 0;
  giver->GiveObject(stand, StackObjectType::Clothes, [&] { ++done; });
  EXPECT_EQ(stand->Count(), 1) << "the first item goes before GiveObject returns";

  RunFor(1.0);
  EXPECT_EQ(stand->Count(), 2);
  EXPECT_EQ(giver->Count(), 3);
  EXPECT_TRUE(giver->isGiveCoroutine) << "a full target does not end the run";
  EXPECT_EQ(done, 0);

  // Frees two places, and the waiting run fills them without being started again: the giver goes
  // from 3 to 1.
  stand->DeleteAll();
  RunFor(1.0);
  EXPECT_EQ(stand->Count(), 2);
  EXPECT_EQ(giver->Count(), 1);

  // Raising the limit also lets the run go on. The last item makes the stand 2 + 1 = 3, and the
  // empty giver is what finally ends the run and triggers the callback.
  stand->SetMaxStack(50);
  RunFor(1.0);
  EXPECT_EQ(stand->Count(), 3);
  EXPECT_EQ(giver->Count(), 0);
  EXPECT_FALSE(giver->isGiveCoroutine);
  EXPECT_EQ(done, 1) << "the run ends when the giver is empty";
}

TEST_F(StackTest, GiveRunsEndOnTheirTypeTheirPartnerOrAStop) {
  struct Case {
    const char* name;
    StackObjectType given;  // what the giver holds
    StackObjectType runType;
    std::function<void(Stack& giver, Stack& target)> after;  // right after the start
    // Is 1 where the run starts normally, because the first item has already gone by the time the
    // after step interrupts it. Runs refused because of their type move 0.
    int moved;
  };
  // The give run and the get run keep their partner in the same field, which is why stopping a get
  // run also ends a give run.
  const std::vector<Case> cases = {
      {"clothes given as packs", StackObjectType::Clothes, StackObjectType::Pack, nullptr, 0},
      {"the trash can's All moves nothing", StackObjectType::Trash, StackObjectType::All, nullptr, 0},
      {"stopped", StackObjectType::Clothes, StackObjectType::Clothes, [](Stack& g, Stack&) { g.StopGiveObject(); }, 1},
      {"a stop of the get run clears the shared partner", StackObjectType::Clothes, StackObjectType::Clothes,
       [](Stack& g, Stack&) { g.StopGetObject(); }, 1},
      {"the target goes", StackObjectType::Clothes, StackObjectType::Clothes,
       [](Stack&, Stack& t) { GameObject::DestroyImmediate(&t.gameObject()); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack* giver = MakePile("Giver", 10);
    Stack* target = MakePile("Target", 10);
    Fill(*giver, c.given, 4);
    // Tracks whether the target still exists. One case destroys it during the run, and the raw
    // pointer must not be used for cleanup after that.
    Ref<GameObject> targetObj(&target->gameObject());
    int done = 0;
    giver->GiveObject(target, c.runType, [&] { ++done; });
    if (c.after) c.after(*giver, *target);
    RunFor(1.0);
    // Exactly one call is expected however the run ends, including a stop, a refused type and a
    // destroyed target, so callers can rely on it to continue.
    EXPECT_EQ(done, 1) << "the callback runs once the run ends";
    EXPECT_FALSE(giver->isGiveCoroutine);
    EXPECT_EQ(4 - giver->Count(), c.moved);
    GameObject::DestroyImmediate(&giver->gameObject());
    if (targetObj) GameObject::DestroyImmediate(targetObj.Get());
  }
}

TEST_F(StackTest, MoneyHandedOutByARunCannotBeStopped) {
  Stack* giver = MakePile("Giver", 10);
  Stack* target = MakePile("Target", 10);
  Fill(*giver, StackObjectType::Clothes, 2);
  giver->GiveObject(target, StackObjectType::Money);  // ends at once on its type
  // The run above is already over, so the flag is set by hand to stand for a money run in
  // progress. A stop request must then leave both the flag and the partner as they are.
  giver->isGiveCoroutine = true;
  giver->StopGiveObject();
  EXPECT_TRUE(giver->isGiveCoroutine);
  EXPECT_EQ(giver->targetStack.Get(), target);
}

TEST_F(StackTest, AGetRunWithKeepGoingWaitsForAnEmptyMachine) {
  Stack* machine = MakePile("Machine", 10);
  Stack* employee = MakePile("Employee", 10);
  int done = 0;
  // The last argument is keepGoing. With it an empty source is something to wait for, so the run
  // stays active with no item to take and no callback.
  employee->GetObject(
      machine, StackObjectType::Clothes, [&] { ++done; }, true);
  RunFor(1.0);
  EXPECT_TRUE(employee->isGetCoroutine);
  EXPECT_EQ(done, 0) << "it keeps waiting while the machine is empty";

  Fill(*machine, StackObjectType::Clothes, 2);
  RunFor(1.0);
  EXPECT_EQ(employee->Count(), 2);
  EXPECT_EQ(machine->Count(), 0);
  EXPECT_TRUE(employee->isGetCoroutine);

  // The run does not report its end within this call as far as the test relies on it; the short
  // wait gives it time to notice the stop and call back once.
  employee->StopGetObject();
  RunFor(0.3);
  EXPECT_FALSE(employee->isGetCoroutine);
  EXPECT_EQ(done, 1);
}

TEST_F(StackTest, GetRunsEndOnCapacityTypeOrAnEmptySource) {
  struct Case {
    const char* name;
    StackObjectType held;    // what the taker holds
    StackObjectType source;  // what the source holds (5 items, 0 for none)
    int sourceCount;
    StackObjectType runType;
    bool keepGoing;
    int takerMax;
    int taken;
  };
  // Keep-going covers one condition only, a source that is empty for now. A full taker or a wrong
  // type ends the run despite it, and so does litter from an empty source.
  const std::vector<Case> cases = {
      {"the taker is full", StackObjectType::Empty, StackObjectType::Clothes, 5, StackObjectType::Clothes, true, 3, 3},
      {"the source holds another type", StackObjectType::Empty, StackObjectType::Pack, 5, StackObjectType::Clothes,
       true, 10, 0},
      {"a pile of clothes takes no packs", StackObjectType::Clothes, StackObjectType::Pack, 5, StackObjectType::Pack,
       true, 10, 0},
      {"no keep-going on an empty source", StackObjectType::Empty, StackObjectType::Clothes, 0,
       StackObjectType::Clothes, false, 10, 0},
      {"litter from an empty room ends even with keep-going", StackObjectType::Empty, StackObjectType::Trash, 0,
       StackObjectType::Trash, true, 10, 0},
      {"without keep-going it ends when the source runs out", StackObjectType::Empty, StackObjectType::Clothes, 2,
       StackObjectType::Clothes, false, 10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack* source = MakePile("Source", 10);
    Stack* taker = MakePile("Taker", c.takerMax);
    // Empty means that the taker starts with nothing; otherwise it gets one item, which fixes the
    // type it accepts.
    if (c.held != StackObjectType::Empty) Fill(*taker, c.held, 1);
    Fill(*source, c.source, c.sourceCount);
    // The taker may already hold that one item, so the number taken is measured as a difference.
    // In the first case a limit of 3 takes 3 of 5 and leaves 2 at the source.
    int before = taker->Count();
    int done = 0;
    taker->GetObject(
        source, c.runType, [&] { ++done; }, c.keepGoing);
    RunFor(1.5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(taker->isGetCoroutine);
    EXPECT_EQ(taker->Count() - before, c.taken);
    EXPECT_EQ(source->Count(), c.sourceCount - c.taken);
    GameObject::DestroyImmediate(&source->gameObject());
    GameObject::DestroyImmediate(&taker->gameObject());
  }
}

TEST_F(StackTest, LitterIsTakenBeyondTheTakersCapacity) {
  struct Case {
    const char* name;
    std::function<void(StackTest&, TestRoom&, Stack& taker)> start;
  };
  const std::vector<Case> cases = {
      {"the player's pickup from a room",
       [](StackTest&, TestRoom& room, Stack& taker) { taker.TakeTrashFromRoom(&room, [] {}); }},
      {"a give run of litter",
       [](StackTest&, TestRoom& room, Stack& taker) { room.pile->GiveObject(&taker, StackObjectType::Trash); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoom* room = MakeRoom(6);
    // A capacity of 2 against 6 pieces of litter: both ways of moving it have to ignore the limit
    // and empty the room, unlike a run of clothes, which waits or ends at a full pile.
    Stack* taker = MakePlayerPile(2);
    c.start(*this, *room, *taker);
    RunFor(2.0);
    EXPECT_EQ(taker->Count(), 6);
    EXPECT_EQ(room->pile->Count(), 0);
    for (const auto& r : taker->stackList) EXPECT_TRUE(r->meshRenderer->Enabled()) << "taken litter shows";
    GameObject::DestroyImmediate(&room->gameObject());
    // Destroys the pile's parent when it has one, so that the object carrying the pile does not
    // remain for the next case.
    GameObject::DestroyImmediate(taker->transform().Parent() ? &taker->transform().Parent()->gameObject()
                                                             : &taker->gameObject());
  }
}

TEST_F(StackTest, TheTrashPickupEmptiesTheRoomOrEndsAtOnce) {
  struct Case {
    const char* name;
    game::FittingRoomState state;
    StackObjectType carried;
    int taken;
    int emptied;
  };
  // The pickup needs a room that is dirty or being cleaned and a player who carries nothing or
  // litter. Clothes in hand or a room in use refuse it before the first item moves.
  const std::vector<Case> cases = {
      {"a dirty room", game::FittingRoomState::Dirty, StackObjectType::Empty, 4, 1},
      {"a room being cleaned", game::FittingRoomState::Cleaning, StackObjectType::Trash, 4, 1},
      {"the player carries clothes", game::FittingRoomState::Dirty, StackObjectType::Clothes, 0, 0},
      {"the room is in use", game::FittingRoomState::Using, StackObjectType::Empty, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestRoom* room = MakeRoom(4);
    room->state = c.state;
    Stack* player = MakePlayerPile(10);
    if (c.carried != StackObjectType::Empty) Fill(*player, c.carried, 1);
    int before = player->Count();
    int done = 0;
    player->TakeTrashFromRoom(room, [&] { ++done; });
    RunFor(2.0);
    // The callback runs once even when the pickup is refused, so a caller waiting for it is not
    // left hanging.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(player->Count() - before, c.taken);
    // The room is told once that it is empty, after all 4 pieces, and not once per piece. A
    // refused pickup must not tell it at all.
    EXPECT_EQ(room->emptied, c.emptied);
    GameObject::DestroyImmediate(&room->gameObject());
    GameObject::DestroyImmediate(player->transform().Parent() ? &player->transform().Parent()->gameObject()
                                                              : &player->gameObject());
  }
}

TEST_F(StackTest, PickupFeedbackClimbsToElevenWithinARunAndRestarts) {
  Stack* machine = MakePile("Machine", 50);
  Stack* player = MakePlayerPile(50);
  Fill(*machine, StackObjectType::Clothes, 14);
  player->GetObject(machine, StackObjectType::Clothes, nullptr, false);
  RunFor(3.0);
  ASSERT_EQ(player->Count(), 14);
  std::vector<std::string> want;
  // The number rises by one per item and then stays at 11, so 14 items give 0 to 10, followed by
  // 11 three times.
  for (int i = 0; i < 14; ++i) want.push_back("acquire_" + std::to_string(std::min(i, 11)));
  EXPECT_EQ(sounds, want);
  EXPECT_EQ(vibration->Requests().size(), 14u) << "one Medium pulse per item";
  for (const auto& r : vibration->Requests()) EXPECT_EQ(r.milliseconds, 40);

  sounds.clear();
  Stack* stand = MakePile("ClothesStand", 50);
  player->GiveObject(stand, StackObjectType::Clothes);
  // Long enough for at least two items of the new run but not a wait for all 14, since only the
  // restart of the numbering matters here.
  RunFor(0.25);
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0], "acquire_0") << "a new run starts again at 0";
  EXPECT_EQ(sounds[1], "acquire_1");
  RunFor(2.0);
  ASSERT_EQ(player->Count(), 0);

  sounds.clear();
  Stack* employee = MakePile("Employee", 50);
  // The same kind of run as before, but neither the stand nor the employee is made by
  // MakePlayerPile, so it has to stay silent even though items move.
  stand->GiveObject(employee, StackObjectType::Clothes);
  RunFor(1.0);
  EXPECT_TRUE(sounds.empty()) << "only the player's piles sound";
}

TEST_F(StackTest, TheDumpThrowsEverythingAwayOneByOne) {
  Stack* player = MakePlayerPile(10);
  Fill(*player, StackObjectType::Pack, 3);
  int done = 0;
  player->DumpTrash([&] { ++done; });
  EXPECT_TRUE(player->isDumpTrash());
  EXPECT_EQ(trashCan->opened, 1);
  // No time has passed since DumpTrash, so the first of the three packs is thrown within the call
  // itself and the rest follow at intervals.
  EXPECT_EQ(player->Count(), 2) << "the first item goes at once";
  RunFor(1.0);
  EXPECT_EQ(player->Count(), 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(player->isDumpTrash());
  EXPECT_EQ(trashCan->closed, 1);
  // The list is empty as soon as the last pack takes off, but the pool gets a pack back only when
  // it lands, so this also proves that the flights have ended.
  EXPECT_EQ(Live(links().OP_Pack), 0) << "thrown items return to their pool when they land";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "trash"), 3);

  // Nothing to throw: the lid stays shut.
  player->DumpTrash();
  // The opened count stays at the 1 from the first dump, which shows that an empty pile does not
  // start a new one.
  RunFor(0.2);
  EXPECT_EQ(trashCan->opened, 1);
}

TEST_F(StackTest, AnEnabledPileStartsEmptyAndIdle) {
  Stack* pile = MakePile("Customer", 10);
  Stack* stand = MakePile("ClothesStand", 10);
  Fill(*stand, StackObjectType::Clothes, 5);
  pile->GetObject(stand, StackObjectType::Clothes, nullptr, true);
  // Stops partway through the run, with some clothes taken and some still on the stand, so that
  // disabling the pile interrupts real work.
  RunFor(0.15);
  ASSERT_GT(pile->Count(), 0);
  pile->gameObject().SetActive(false);
  // Enabling the pile again must not resume the old run or bring back its items: it starts at
  // count 0 with the get flag cleared.
  pile->gameObject().SetActive(true);
  EXPECT_EQ(pile->Count(), 0);
  EXPECT_FALSE(pile->isGetCoroutine);
  int left = stand->Count();
  RunFor(1.0);
  EXPECT_EQ(stand->Count(), left) << "the run stopped with the pile";
  // The live clothes are just those left on the stand. The ones the pile had taken went back to
  // the pool instead of staying in the scene without an owner.
  EXPECT_EQ(Live(links().OP_Clothes), left);
}

}  // namespace

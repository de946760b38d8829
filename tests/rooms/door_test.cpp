// The doors: the double door swings away from the walker, the automatic
// doors slide; each opens at its opening volumes and shuts when a walker
// leaves its closing volume.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/math.h"
#include "game/core/tags.h"
#include "rooms_fixture.h"

namespace rooms_testing {
namespace {

using game::Door;
using game::DoorType;

// in, out and close point at the volumes of the door built last: a second MakeDoor moves them to
// the new door, while an earlier one is reached only through its own pointer.
class DoorTest : public RoomsTest {
 protected:
  // The door piece with its leaves and its three volumes (children of the
  // piece, as the store lays them out).
  Door* MakeDoor(DoorType type) {
    engine::GameObject* piece = engine::GameObject::Create("Door");
    // The piece stays inactive while it is put together and is switched on at the end, so that
    // whatever the Door does on becoming active finds its type, leaves, effect and volumes in
    // place.
    piece->SetActive(false);
    Door* d = piece->AddComponent<Door>();
    d->Type = type;
    d->leftObj = engine::GameObject::Create("DoorL", &piece->transform());
    d->rigntObj = engine::GameObject::Create("DoorR", &piece->transform());
    d->fx_doorOpen = engine::GameObject::Create("Fx", &piece->transform());
    in = Volume(*piece, game::tags::kDoor_in);
    out = Volume(*piece, game::tags::kDoor_out);
    close = Volume(*piece, game::tags::kDoor_close);
    piece->SetActive(true);
    return d;
  }
  static engine::GameObject* Volume(engine::GameObject& piece, const char* tag) {
    engine::GameObject* v = engine::GameObject::Create(tag, &piece.transform());
    v->SetTag(tag);
    return v;
  }
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so 0.9999 lets a leaf be off by about 1.6
  // degrees, while a leaf 90 degrees off gives 0.71 and fails.
  static bool Turned(const engine::Transform& t, const engine::Vec3& euler) {
    return std::abs(glm::dot(t.LocalRotation(), engine::EulerToQuat(euler))) > 0.9999f;
  }

  engine::GameObject* in = nullptr;
  engine::GameObject* out = nullptr;
  engine::GameObject* close = nullptr;
};

TEST_F(DoorTest, ADoorOpensAwayFromTheWalkerAndShutsWhenTheWalkerLeaves) {
  struct Case {
    DoorType type;
    const char* side;  // the opening volume stepped into
    float yaw;         // a double door's left leaf; the right one turns the other way
    float slide;       // an automatic door's left leaf; the right one slides the other way
    int sounds;
  };
  const Case cases[] = {
      {DoorType::Double, game::tags::kDoor_in, 90, 0, 0},
      {DoorType::Double, game::tags::kDoor_out, -90, 0, 0},
      {DoorType::Auto, game::tags::kDoor_out, 0, 0.8f, 1},
      {DoorType::MainAuto, game::tags::kDoor_in, 0, 1.2f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " from " + c.side);
    // The fixture's hook appends to this list for the whole test, so without the clearing the Auto
    // case's sound would be counted again for MainAuto.
    sounds.clear();
    Door* d = MakeDoor(c.type);
    engine::Transform& l = d->leftObj->transform();
    engine::Transform& r = d->rigntObj->transform();
    EXPECT_FALSE(d->fx_doorOpen->ActiveSelf());
    // MakeDoor gives the leaves no rotation, so the shut pose seen here has to come from the door
    // itself.
    if (c.type == DoorType::Double) {
      EXPECT_TRUE(Turned(l, {-90, 0, -90}));
      EXPECT_TRUE(Turned(r, {-90, 0, 90}));
    }

    // The side is a C string; wrapping it in std::string compares the text and not the pointers.
    // WalkerEnter is static and gets nothing but the volume, so the door is found from there.
    EXPECT_TRUE(Door::WalkerEnter(std::string(c.side) == game::tags::kDoor_in ? *in : *out));
    // The door counts as open from the moment the walker enters, while isOpenning lasts until the
    // leaves have stopped.
    EXPECT_TRUE(d->isDoorOpen);
    RunFor(0.6);
    EXPECT_FALSE(d->isOpenning);
    if (c.type == DoorType::Double) {
      // Stepping into the in volume turns the left leaf to yaw 90 and the right one to -90; from
      // the out volume both signs flip.
      EXPECT_TRUE(Turned(l, {-90, c.yaw, -90}));
      EXPECT_TRUE(Turned(r, {-90, -c.yaw, 90}));
    } else {
      EXPECT_NEAR(l.LocalPosition().x, c.slide, 1e-4);
      EXPECT_NEAR(r.LocalPosition().x, -c.slide, 1e-4);
    }
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "door_auto"), c.sounds);

    EXPECT_FALSE(Door::WalkerExit(*in, true)) << "an opening volume closes nothing";
    EXPECT_TRUE(d->isDoorOpen);
    EXPECT_TRUE(Door::WalkerExit(*close, false));
    EXPECT_FALSE(d->isDoorOpen);
    EXPECT_TRUE(d->isClosing);
    RunFor(0.6);
    EXPECT_FALSE(d->isClosing);
    if (c.type == DoorType::Double) {
      EXPECT_TRUE(Turned(l, {-90, 0, -90}));
      EXPECT_TRUE(Turned(r, {-90, 0, 90}));
    } else {
      EXPECT_NEAR(l.LocalPosition().x, 0, 1e-4);
      EXPECT_NEAR(r.LocalPosition().x, 0, 1e-4);
    }
    // The volumes go with the piece, so in, out and close must not be used until the next MakeDoor
    // sets them again.
    engine::GameObject::DestroyImmediate(&d->gameObject());
  }
}

TEST_F(DoorTest, OpeningAnOpenOrOpeningDoorDoesNothingAndAnOpeningDoubleDoorWillNotClose) {
  Door* d = MakeDoor(DoorType::Double);
  d->OpenDoor(game::tags::kDoor_in);
  RunFor(0.1);
  // This comes 0.1 s into the swing and from the other side; taking it would replace the recorded
  // side 0 and send the leaves the other way.
  d->OpenDoor(game::tags::kDoor_out);
  EXPECT_EQ(d->singDoorType, 0) << "the first walker's side holds";
  d->CloseDoor();
  EXPECT_TRUE(d->isDoorOpen) << "a double door finishes its swing before it closes";
  RunFor(0.6);
  // By now the swing has ended, so this covers the door at rest: a second opening from the out
  // side would bring the left leaf to -90 instead of 90.
  d->OpenDoor(game::tags::kDoor_out);
  RunFor(0.6);
  EXPECT_TRUE(Turned(d->leftObj->transform(), {-90, 90, -90})) << "an open door does not swing round";

  Door* slide = MakeDoor(DoorType::Auto);
  slide->OpenDoor(game::tags::kDoor_in);
  RunFor(0.1);
  slide->CloseDoor();
  EXPECT_FALSE(slide->isDoorOpen) << "a sliding door closes even while it opens";
  RunFor(0.5);
  EXPECT_NEAR(slide->leftObj->transform().LocalPosition().x, 0, 1e-4);
  slide->OpenDoor(game::tags::kDoor_in);
  EXPECT_TRUE(slide->isDoorOpen) << "and opens again for the next walker";
}

TEST_F(DoorTest, AWalkerCuttingAClosingShortLeavesADoorThatStillCloses) {
  for (DoorType type : {DoorType::Double, DoorType::Auto}) {
    SCOPED_TRACE(static_cast<int>(type));
    Door* d = MakeDoor(type);
    Door::WalkerEnter(*out);
    RunFor(0.6);
    Door::WalkerExit(*close, true);
    RunFor(0.1);
    // The first opening came from the out side and this one from the in side, so the leaves are
    // sent to the opposite yaw from a half-shut pose.
    Door::WalkerEnter(*in);  // the next walker, while the leaves swing shut
    EXPECT_TRUE(d->isDoorOpen);
    RunFor(0.6);
    // The second closing is the point of the test: state left over from the closing that was cut
    // short must neither block it nor leave isClosing set, and the leaves must reach their exact
    // shut pose.
    Door::WalkerExit(*close, true);
    RunFor(0.6);
    EXPECT_FALSE(d->isDoorOpen);
    EXPECT_FALSE(d->isClosing);
    if (type == DoorType::Double)
      EXPECT_TRUE(Turned(d->leftObj->transform(), {-90, 0, -90}));
    else
      EXPECT_NEAR(d->leftObj->transform().LocalPosition().x, 0, 1e-4);
    engine::GameObject::DestroyImmediate(&d->gameObject());
  }
}

}  // namespace
}  // namespace rooms_testing

// Trigger messages: the enter/stay/exit sequence, which pairs report,
// switching colliders off and on, destruction, layers and compound bodies.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {

// Steps the physics with shapes placed by hand and compares the messages their Recorders logged
// with the expected list. Overlapping builds a touching pair and takes its Enter messages, so a
// test that calls it starts from a running contact with an empty log. It overwrites the pointers
// below on each call, so looping tests destroy station and holder before calling it again. Take
// empties the log, which means each check covers just the steps since the one before. OnEnterDo
// changes the scene while messages are being delivered.
class Triggers : public PhysicsTest {
 protected:
  // A trigger station at the origin and a solid walker standing in it.
  void Overlapping() {
    station = Object("station", Vec3(0));
    stationCol = Box(station, Vec3(2), true);
    // Made without the Object helper, so it has no Recorder and adds no messages of its own; it is
    // there to be deactivated as the walker's parent.
    holder = GameObject::Create("holder");
    walker = Object("walker", Vec3(0.5f, 0, 0), 0, &holder->transform());
    walkerCol = Sphere(walker, 0.5f, false);
    Step();
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(Take(), (Events{"station:Enter:walker", "walker:Enter:station"}));
  }
  GameObject *station = nullptr, *walker = nullptr, *holder = nullptr;
  BoxCollider* stationCol = nullptr;
  SphereCollider* walkerCol = nullptr;
};

// Runs an action on the other collider from inside a trigger message.
class OnEnterDo : public ComponentT<OnEnterDo> {
 public:
  int action = 0;  // 1: destroy the other's object, 2: deactivate it
  // The two actions differ in timing: Destroy waits for the end of the frame, so the other side
  // still gets its messages in this step, while SetActive(false) cuts it off at once.
  void OnTriggerEnter(Collider& o) override {
    if (action == 1) GameObject::Destroy(&o.gameObject());
    if (action == 2) o.gameObject().SetActive(false);
  }
};

TEST_F(Triggers, EnterOnceThenStayEveryStepThenExitOnce) {
  GameObject* station = Object("station", Vec3(0));
  Box(station, Vec3(2), true);
  GameObject* walker = Object("walker", Vec3(-3, 0, 0));
  Sphere(walker, 0.5f, false);
  Step();
  EXPECT_TRUE(Take().empty()) << "apart";

  walker->transform().SetPosition(Vec3(-1.45f, 0, 0));  // the sphere's edge is 0.05 inside
  Step();
  EXPECT_EQ(Take(), (Events{"station:Enter:walker", "walker:Enter:station"}));
  // The Enter step brought no Stay, and each later step brings one per side, so two steps make
  // four messages.
  Step(2);
  EXPECT_EQ(Take(),
            (Events{"station:Stay:walker", "station:Stay:walker", "walker:Stay:station", "walker:Stay:station"}));

  walker->transform().SetPosition(Vec3(-1.55f, 0, 0));  // just clear of the box
  Step();
  EXPECT_EQ(Take(), (Events{"station:Exit:walker", "walker:Exit:station"}));
  Step(3);
  EXPECT_TRUE(Take().empty());
  // An ended contact is dropped from the world's records, not just silent.
  EXPECT_EQ(World().ContactCount(), 0u);
}

TEST_F(Triggers, OnlyPairsWithATriggerReportAndRotatedShapesAreExact) {
  struct Case {
    const char* what;
    bool aTrigger, bTrigger;
    float yaw;  // of the box b
    Vec3 bPos;
    bool reports;
  };
  // The unturned boxes have half widths 1 and 0.5 and stand 1.5 apart, so they share just a face,
  // and that counts as meeting. At (1.5, 1.5) the turned box's near face is 2.12 - 0.5 = 1.62 from
  // a's centre along the diagonal, beyond a's corner at 1.41. At (1.5, 0) its corner reaches in to
  // x = 0.79.
  const Case cases[] = {
      {"trigger meets trigger", true, true, 0, Vec3(1.5f, 0, 0), true},
      {"trigger meets solid", true, false, 0, Vec3(1.5f, 0, 0), true},
      {"solid meets trigger", false, true, 0, Vec3(1.5f, 0, 0), true},
      {"solid meets solid", false, false, 0, Vec3(1.5f, 0, 0), false},
      // Bounds overlap, the turned box does not: its corner points away.
      {"turned box misses", true, true, 45, Vec3(1.5f, 0, 1.5f), false},
      {"turned box corner touches", true, true, 45, Vec3(1.5f, 0, 0), true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own place 100 units on, far from the others.
    Vec3 base(100.0f * static_cast<float>(i++), 0, 0);
    GameObject* a = Object("a", base);
    Box(a, Vec3(2), c.aTrigger);
    GameObject* b = Object("b", base + c.bPos);
    b->transform().SetEulerAngles(Vec3(0, c.yaw, 0));
    Box(b, Vec3(1), c.bTrigger);
    Step();
    EXPECT_EQ(Take(), c.reports ? (Events{"a:Enter:b", "b:Enter:a"}) : Events{});
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
  }
}

TEST_F(Triggers, SwitchedOffSideGetsNothingOtherSideExitsNextStepAndSwitchingOnEntersAfresh) {
  struct Case {
    const char* what;
    bool walkerSide;  // else the station is switched
    int how;          // 0: disable the collider, 1: deactivate the object, 2: deactivate its parent
  };
  const Case cases[] = {
      {"walker collider disabled", true, 0},    {"walker deactivated", true, 1},
      {"walker's parent deactivated", true, 2}, {"station collider disabled", false, 0},
      {"station deactivated", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Overlapping();
    auto set = [&](bool on) {
      // The cast gives both branches of the conditional a common type, as the two colliders are of
      // different classes.
      if (c.how == 0) (c.walkerSide ? static_cast<Component*>(walkerCol) : stationCol)->SetEnabled(on);
      if (c.how == 1) (c.walkerSide ? walker : station)->SetActive(on);
      if (c.how == 2) holder->SetActive(on);
    };
    const char* stays = c.walkerSide ? "station" : "walker";
    const char* goes = c.walkerSide ? "walker" : "station";

    set(false);
    EXPECT_TRUE(Take().empty()) << "nothing until the next step";
    Step();
    // One message only: the side that was switched off does not hear the contact end.
    EXPECT_EQ(Take(), (Events{std::string(stays) + ":Exit:" + goes}));
    Step();
    EXPECT_TRUE(Take().empty()) << "no stay while switched off";

    set(true);
    Step();
    // The old contact is not resumed: both sides get Enter, not Stay.
    EXPECT_EQ(Take(), (Events{"station:Enter:walker", "walker:Enter:station"}));
    GameObject::DestroyImmediate(station);
    GameObject::DestroyImmediate(holder);
    // Drops whatever the clean-up logged, so the next case starts with an empty log.
    Take();
  }
}

TEST_F(Triggers, OffAndOnWithinOneFrameExitsThenEnters) {
  Overlapping();
  // No step runs between the two calls, so comparing the collider's state from step to step would
  // show no change and give a Stay.
  walkerCol->SetEnabled(false);
  walkerCol->SetEnabled(true);
  Step();
  // Left unsorted because the order matters here, and sorting would put Enter before Exit.
  EXPECT_EQ(Take(/*sorted=*/false), (Events{"station:Exit:walker", "station:Enter:walker", "walker:Enter:station"}));
  Step();
  EXPECT_EQ(Take(), (Events{"station:Stay:walker", "walker:Stay:station"}));
}

TEST_F(Triggers, DestroyedColliderHandsItsExitOverAsItGoes) {
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object destroyed" : "collider destroyed");
    Overlapping();
    if (wholeObject)
      GameObject::Destroy(walker);
    else
      GameObject::Destroy(walkerCol);
    Step();  // the fixed step still sees it; the end of the frame destroys it
    // The list is sorted, so Exit comes first although the Stay messages were sent earlier in the
    // frame. The walker gets no Exit.
    EXPECT_EQ(Take(), (Events{"station:Exit:walker", "station:Stay:walker", "walker:Stay:station"}));
    Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(World().ContactCount(), 0u);
    // The walker is not named here because in the first round it is already gone; destroying its
    // parent clears up either way.
    GameObject::DestroyImmediate(station);
    GameObject::DestroyImmediate(holder);
  }
}

TEST_F(Triggers, HandlersThatRemoveTheOtherSideKeepMessagesBalanced) {
  struct Case {
    const char* what;
    int action;
    Events enterStep, nextStep;
  };
  const Case cases[] = {
      // The walker still hears of the contact that began; the station then
      // hears it end when the walker goes at the end of the frame.
      {"destroy", 1, {"station:Enter:walker", "station:Exit:walker", "walker:Enter:station"}, {}},
      // Switched off before its turn: the walker hears nothing at all.
      {"deactivate", 2, {"station:Enter:walker"}, {"station:Exit:walker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* station = Object("station", Vec3(0));
    Box(station, Vec3(2), true);
    // Sits beside the station's Recorder, so the station logs its Enter as well as acting on it.
    station->AddComponent<OnEnterDo>()->action = c.action;
    GameObject* walker = Object("walker", Vec3(0));
    // Becomes null once the walker is destroyed, which lets the clean-up below skip it in the
    // first case and remove it in the second.
    Ref<GameObject> walkerRef(walker);
    Sphere(walker, 0.5f, false);
    Step();
    EXPECT_EQ(Take(), c.enterStep);
    Step();
    EXPECT_EQ(Take(), c.nextStep);
    GameObject::DestroyImmediate(station);
    if (walkerRef) GameObject::DestroyImmediate(walkerRef.Get());
  }
}

TEST_F(Triggers, QueueSensorsMeetOnlyTheirOwnKind) {
  struct Case {
    const char* what;
    int layer;
    bool customerSensorSees, carSensorSees;
  };
  const Case cases[] = {
      {"player", 8, false, false},
      {"employee", 9, false, false},
      {"customer", 10, true, false},
      {"car", 13, false, true},
  };
  // A figure with a solid body and a sensor trigger in front of it; the
  // sensor overlaps its own body, which it must never report.
  auto figure = [&](const std::string& name, const Vec3& pos, int layer, uint32_t sensorMask) {
    GameObject* body = Object(name, pos, layer);
    Capsule(body, 0.3f, 1.7f, false);
    GameObject* sensor = Object(name + "Sensor", Vec3(0), layer, &body->transform());
    // Object places things in world space, so the offset is set again relative to the body;
    // otherwise the van's sensor would stay at the origin, 50 units away.
    sensor->transform().SetLocalPosition(Vec3(0, 0, 0.5f));
    Box(sensor, Vec3(0.6f, 1.0f, 0.8f), true)->includeLayers = sensorMask;
    return body;
  };
  figure("shopper", Vec3(0), 10, LayerBit(10));
  figure("van", Vec3(50, 0, 0), 13, LayerBit(13));
  Step();
  EXPECT_TRUE(Take().empty()) << "a sensor never reports its own figure";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The sensor spans z = 0.1 to 0.9 and this capsule starts at 1.1 - 0.3 = 0.8, so it enters the
    // sensor by 0.1 while staying clear of the figure's body, which ends at 0.3.
    GameObject* a = Object(c.what, Vec3(0, 0, 1.1f), c.layer);
    Capsule(a, 0.3f, 1.7f, false);
    GameObject* b = Object(c.what, Vec3(50, 0, 1.1f), c.layer);
    Capsule(b, 0.3f, 1.7f, false);
    Step();
    Events got = Take();
    auto saw = [&](const std::string& sensor) {
      return std::count(got.begin(), got.end(), sensor + ":Enter:" + c.what) == 1;
    };
    EXPECT_EQ(saw("shopperSensor"), c.customerSensorSees);
    EXPECT_EQ(saw("vanSensor"), c.carSensorSees);
    GameObject::DestroyImmediate(a);
    GameObject::DestroyImmediate(b);
  }
}

TEST_F(Triggers, LayerMatrixFiltersPairsAndBadLayersAreReported) {
  GameObject* player = Object("player", Vec3(0), 8);
  Sphere(player, 0.5f, true);
  GameObject* bg = Object("bg", Vec3(0.5f, 0, 0), 12);
  Box(bg, Vec3(1), true);

  EXPECT_TRUE(World().Layers().SetCollision(12, 8, false));
  EXPECT_FALSE(World().Layers().Collides(8, 12)) << "the matrix is symmetric";
  Step();
  EXPECT_TRUE(Take().empty());
  // The pair already overlaps, so allowing the layers is enough to start the contact without
  // moving anything.
  World().Layers().SetCollision(8, 12, true);
  Step();
  EXPECT_EQ(Take(), (Events{"bg:Enter:player", "player:Enter:bg"}));

  log::Capture cap;
  EXPECT_FALSE(World().Layers().SetCollision(32, 8, false));
  EXPECT_TRUE(cap.Contains("layers are 0 … 31"));
  EXPECT_TRUE(World().Layers().Collides(8, 8));

  // Both sides hear this Exit, unlike when a collider is switched off, because both are still
  // active.
  bg->SetLayer(40);
  Step(3);
  EXPECT_EQ(Take(), (Events{"bg:Exit:player", "player:Exit:bg"}));
  EXPECT_EQ(cap.Count("outside 0 … 31: it meets nothing"), 1) << "said once, not every step";
}

TEST_F(Triggers, ChildCollidersReportToTheirRigidbodysObject) {
  GameObject* player = Object("player", Vec3(0));
  auto* rb = player->AddComponent<Rigidbody>();
  GameObject* body = Object("body", Vec3(0), 0, &player->transform());
  Capsule(body, 0.3f, 1.7f, false);
  GameObject* reach = Object("reach", Vec3(0), 0, &player->transform());
  Sphere(reach, 1.0f, true);
  EXPECT_EQ(reach->GetComponent<Collider>()->AttachedRigidbody(), rb);
  GameObject* station = Object("station", Vec3(1.4f, 0, 0));
  Box(station, Vec3(1), true);  // within reach, clear of the body
  Step();
  // The player has no collider of its own and hears the station through its Rigidbody. The station
  // is told of the child that touched it, reach, not of the player.
  EXPECT_EQ(Take(), (Events{"player:Enter:station", "reach:Enter:station", "station:Enter:reach"}))
      << "the body and the reach of one Rigidbody never meet each other";

  player->transform().SetPosition(Vec3(0.9f, 0, 0));
  Step();
  // The body now reaches 0.9 + 0.3 = 1.2, past the station's face at 0.9. The player hears each
  // child's contact separately, so it gets Enter for the body and Stay for the reach in one step.
  EXPECT_EQ(Take(), (Events{"body:Enter:station", "player:Enter:station", "player:Stay:station", "reach:Stay:station",
                            "station:Enter:body", "station:Stay:reach"}));

  // Without a Rigidbody the parent hears nothing of its children's contacts.
  rb->SetEnabled(false);
  EXPECT_EQ(reach->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
  Step();
  Events got = Take();
  // rfind with position 0 matches only at the start, so this counts messages the player received,
  // not those naming it as the other side.
  EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& e) { return e.rfind("player:", 0) == 0; }), 0);
  // Losing the Rigidbody does not restart the contact: the body goes on with Stay.
  EXPECT_EQ(std::count(got.begin(), got.end(), "body:Stay:station"), 1);
}

}  // namespace

// The drive-through's cars and the cleaning robot. Every seat holds the bare
// passenger the car shows (child 0) and the empty holder the car makes the
// new outfit in (child 1); passengers sit inside their car at their modelled
// size, and the seated controller drives outfits as well as bare bodies. The
// robot's faces and signs are the parts its component switches, and its two
// signs move by themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "models/models_fixture.h"

namespace models_test {
namespace {

using engine::Animator;
using engine::Bounds;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

struct Seats {
  std::string car;
  int males, females;
};
const std::vector<Seats> kSeats = {{"CarBlue", 1, 1}, {"CarYellow", 1, 1}, {"CarBus", 3, 3}};

// The box round the car itself, its passengers left out.
Bounds CarBodyBounds(const GameObject& car) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (Transform* c : car.transform().Children()) {
    if (c->gameObject().Name() == "Seats") continue;
    Bounds b = BoundsOf(c->gameObject());
    if (b.extents.y <= 0) continue;
    lo = glm::min(lo, b.Min());
    hi = glm::max(hi, b.Max());
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::vector<Transform*> SeatsOf(GameObject& car, const Seats& s) {
  std::vector<Transform*> out;
  for (const char* gender : {"Male", "Female"})
    for (int i = 1; i <= (gender[0] == 'M' ? s.males : s.females); ++i)
      out.push_back(car.transform().Find("Seats/" + std::string(gender) + std::to_string(i)));
  return out;
}

TEST_F(ModelsTest, EverySeatHoldsABarePassengerAndAnEmptyOutfitHolder) {
  for (const Seats& s : kSeats) {
    SCOPED_TRACE(s.car);
    GameObject* car = Load(s.car);
    ASSERT_NE(car, nullptr);
    Transform* holder = car->transform().Find("Seats");
    ASSERT_NE(holder, nullptr);
    // A seat the car does not list would carry a passenger nobody dresses.
    EXPECT_EQ(holder->ChildCount(), s.males + s.females);
    for (Transform* seat : SeatsOf(*car, s)) {
      ASSERT_NE(seat, nullptr);
      SCOPED_TRACE(seat->Path());
      ASSERT_EQ(seat->ChildCount(), 2);
      const bool female = seat->gameObject().Name().rfind("Female", 0) == 0;
      GameObject& bare = seat->GetChild(0)->gameObject();
      GameObject& outfit = seat->GetChild(1)->gameObject();
      auto* ani = bare.GetComponent<Animator>();
      ASSERT_TRUE(ani && ani->controller);
      EXPECT_EQ(ani->controller->source, "anim/CustomerSit");
      // A shopper's body of the seat's gender, showing one hair style.
      ASSERT_EQ(bare.transform().ChildCount(), 4);
      EXPECT_EQ(bare.transform().Find("Hair1/Body/Head/Tail") != nullptr, female);
      for (int h = 1; h <= 3; ++h)
        EXPECT_EQ(bare.transform().GetChild(h)->gameObject().ActiveSelf(), h == 1) << "hair " << h;
      EXPECT_EQ(outfit.transform().ChildCount(), 0);
      for (const auto& c : outfit.Components())
        EXPECT_NE(dynamic_cast<const Transform*>(c.get()), nullptr) << "the outfit holder is an empty point";
      // The car makes outfits at 1.2 under the holder: they and the bare
      // passenger show at their modelled size, in the same place, facing
      // the way the car drives.
      EXPECT_NEAR(bare.transform().LossyScale().x, 1.0f, 0.01f);
      EXPECT_NEAR(outfit.transform().LossyScale().x * 1.2f, 1.0f, 0.01f);
      EXPECT_LT(glm::length(bare.transform().Position() - outfit.transform().Position()), 1e-4f);
      EXPECT_GT(glm::dot(seat->Forward(), Vec3(0, 0, 1)), 0.999f);
    }
  }
}

TEST_F(ModelsTest, SeatedPassengersSitInsideTheirCar) {
  for (const Seats& s : kSeats) {
    SCOPED_TRACE(s.car);
    GameObject* car = Spawn(s.car);
    ASSERT_NE(car, nullptr);
    RunFor(0.5);
    const Bounds body = CarBodyBounds(*car);
    const float floorTop = BoundsOf(car->transform().Find("Floor")->gameObject()).Max().y;
    for (Transform* seat : SeatsOf(*car, s)) {
      SCOPED_TRACE(seat->Path());
      GameObject& bare = seat->GetChild(0)->gameObject();
      EXPECT_EQ(bare.GetComponent<Animator>()->GetCurrentStateInfo().name, "Sit");
      // Thighs along the seat: the feet are forward of the hips, up off the
      // floor.
      const Vec3 hips = bare.transform().Find("Rig/Hips")->Position();
      for (const char* foot : {"Rig/FootL", "Rig/FootR"}) {
        const Vec3 f = bare.transform().Find(foot)->Position();
        EXPECT_GT(f.z - hips.z, 0.4f) << foot;
        EXPECT_GT(f.y, hips.y - 0.2f) << foot;
      }
      const Bounds p = BoundsOf(bare);
      EXPECT_GE(p.Min().y, floorTop - 0.05f) << "through the floor";
      EXPECT_GT(p.Max().y, body.Max().y - 0.6f) << "sunk out of sight";
      for (int axis : {0, 2}) {
        EXPECT_GE(p.Min()[axis], body.Min()[axis]) << "sticks out of the car, axis " << axis;
        EXPECT_LE(p.Max()[axis], body.Max()[axis]) << "sticks out of the car, axis " << axis;
      }
    }
  }
}

// The car gives the outfits it makes the seated controller: it must pose an
// outfit (hair styles and all) as it poses a bare passenger, and switch
// between sitting and showing off the clothes with "PutOn".
TEST_F(ModelsTest, TheSeatedControllerSitsBodiesAndOutfitsAndShowsOffWithPutOn) {
  auto sit = engine::AnimatorControllers::Load("anim/CustomerSit");
  ASSERT_NE(sit, nullptr);
  const int putOn = sit->FindParameter("PutOn");
  ASSERT_GE(putOn, 0);
  EXPECT_EQ(sit->parameters[static_cast<size_t>(putOn)].type, engine::AnimatorController::ParamType::Bool);
  for (const char* name : {"CustomerMale", "PutOnFemale2", "VIPPutOnMale3"}) {
    SCOPED_TRACE(name);
    GameObject* g = Spawn(name);
    ASSERT_NE(g, nullptr);
    auto* a = g->GetComponent<Animator>();
    engine::log::Capture capture;
    a->controller = sit;
    // Hands in the lap while sitting, over the shoulders while showing off.
    auto handsUp = [&](bool up) {
      for (const char* side : {"L", "R"}) {
        const float shoulder = g->transform().Find(std::string("Rig/Body/Arm") + side)->Position().y;
        const float hand = g->transform().Find(std::string("Rig/Body/Arm") + side + "/Hand")->Position().y;
        EXPECT_EQ(hand > shoulder + 0.1f, up) << "arm " << side;
      }
    };
    RunFor(0.4);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Sit");
    handsUp(false);
    const float seatedHip = g->transform().Find("Rig/Body")->Position().y;
    a->SetBool("PutOn", true);
    RunFor(0.5);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "PutOn");
    handsUp(true);
    const Vec3 head = g->transform().Find("Rig/Body/Head")->Position();
    // The hair rides on the head in the new pose too.
    EXPECT_LT(glm::length(g->transform().Find("Hair1/Body/Head")->Position() - head), 1e-3f);
    a->SetBool("PutOn", false);
    RunFor(0.5);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Sit");
    EXPECT_NEAR(g->transform().Find("Rig/Body")->Position().y, seatedHip, 0.03f);
    for (const engine::log::Line& line : capture.Lines())
      EXPECT_LT(line.level, engine::log::Level::Warn) << line.message;
  }
}

TEST_F(ModelsTest, TheRobotShowsItsSleepingFaceAndFlatBatteryAsMade) {
  GameObject* robot = Load("CleaningRobot");
  ASSERT_NE(robot, nullptr);
  struct Part {
    std::string path;
    bool shown;
    std::string animation;  // the sign's own looping state, or none
  };
  const std::vector<Part> parts = {
      {"EyeSmile", false, ""}, {"EyeSleep", true, ""}, {"Ready", false, "Ready"}, {"NoEnergy", true, "NoEnergy"}};
  for (const Part& p : parts) {
    SCOPED_TRACE(p.path);
    Transform* t = robot->transform().Find(p.path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject().ActiveSelf(), p.shown);
    EXPECT_GT(BoundsOf(t->gameObject()).extents.x, 0.0f) << "nothing to see";
    auto* a = t->gameObject().GetComponent<Animator>();
    ASSERT_EQ(a != nullptr, !p.animation.empty());
    if (!a) continue;
    ASSERT_NE(a->controller, nullptr);
    const auto& def = a->controller->states[static_cast<size_t>(a->controller->defaultState)];
    EXPECT_EQ(def.name, p.animation);
    ASSERT_NE(a->controller->ClipOf(def), nullptr);
    EXPECT_TRUE(a->controller->ClipOf(def)->loop);
  }
  // The faces sit on the head's screen, the signs over the head.
  const float screen = BoundsOf(robot->transform().Find("EyeSleep")->gameObject()).center.y;
  EXPECT_GT(BoundsOf(robot->transform().Find("NoEnergy")->gameObject()).Min().y,
            BoundsOf(robot->transform().Find("Body")->gameObject()).Max().y - 0.05f);
  EXPECT_GT(screen, 0.5f);
}

TEST_F(ModelsTest, TheRobotsFlatBatteryDrainsOverAndOver) {
  GameObject* robot = Spawn("CleaningRobot");
  ASSERT_NE(robot, nullptr);
  Transform* level = robot->transform().Find("NoEnergy/Level");
  ASSERT_NE(level, nullptr);
  float lo = 1e9f, hi = -1e9f;
  for (int frame = 0; frame < 150; ++frame) {
    RunFrames(1);
    lo = std::min(lo, level->LocalScale().x);
    hi = std::max(hi, level->LocalScale().x);
  }
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.9f);
}

}  // namespace
}  // namespace models_test

// World ↔ screen maths of the camera: a table of points seen by the game's
// camera (orthographic, 45° down and 45° round) and by a perspective one,
// at several screen sizes, in both directions.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/render/screen.h"
#include "support/runtime_fixture.h"

namespace {

using engine::Camera;
using engine::Vec3;

class CameraTest : public testing_support::RuntimeTest {
 protected:
  Camera* MakeCamera(const Vec3& position, const Vec3& euler, bool ortho, const char* tag = "MainCamera") {
    auto* go = engine::GameObject::Create("Cam");
    go->SetTag(tag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    auto* c = go->AddComponent<Camera>();
    c->SetOrthographic(ortho);
    c->SetOrthographicSize(5.0f);
    c->SetFieldOfView(60.0f);
    return c;
  }
};

void ExpectNear(const Vec3& a, const Vec3& b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct ScreenSize {
  int w, h;
};
const ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {960, 540}};

TEST_F(CameraTest, LooksAlongPlusZWithKnownPixels) {
  // A camera at the origin looking +Z: the edges of its view are known.
  for (ScreenSize s : kSizes) {
    engine::Screen::Get().SetSize(s.w, s.h);
    Camera* ortho = MakeCamera(Vec3(0), Vec3(0), true);
    float aspect = float(s.w) / float(s.h);
    struct Case {
      Vec3 world, screen;
    } cases[] = {
        {{0, 0, 10}, {s.w / 2.0f, s.h / 2.0f, 10}},
        {{5 * aspect, 5, 3}, {float(s.w), float(s.h), 3}},
        {{-5 * aspect, -5, 7}, {0, 0, 7}},
        {{2.5f * aspect, -2.5f, 1}, {s.w * 0.75f, s.h * 0.25f, 1}},
    };
    for (const Case& c : cases) {
      std::string what = std::to_string(s.w) + "x" + std::to_string(s.h);
      ExpectNear(ortho->WorldToScreenPoint(c.world), c.screen, 1e-3f, "ortho " + what);
      ExpectNear(ortho->ScreenToWorldPoint(c.screen), c.world, 1e-4f, "ortho back " + what);
    }
    EXPECT_EQ(ortho->PixelWidth(), s.w);
    EXPECT_EQ(ortho->PixelHeight(), s.h);
    engine::GameObject::DestroyImmediate(&ortho->gameObject());

    Camera* persp = MakeCamera(Vec3(0), Vec3(0), false);
    float t = std::tan(glm::radians(30.0f));
    // The top edge of a 60° view at depth d is d·tan 30° up.
    for (float d : {1.0f, 4.0f, 25.0f}) {
      ExpectNear(persp->WorldToScreenPoint({0, d * t, d}), {s.w / 2.0f, float(s.h), d}, 1e-2f, "persp top");
      ExpectNear(persp->WorldToScreenPoint({-d * t * aspect, 0, d}), {0, s.h / 2.0f, d}, 1e-2f, "persp left");
      ExpectNear(persp->ScreenToWorldPoint({0, s.h / 2.0f, d}), {-d * t * aspect, 0, d}, 1e-3f * d, "persp back");
    }
    engine::GameObject::DestroyImmediate(&persp->gameObject());
  }
}

TEST_F(CameraTest, GameCameraRoundTripsAndRays) {
  // The game's view: orthographic, 45° down, 45° round, 30 units back from
  // what it looks at.
  const Vec3 target(3, 0, -2);
  const Vec3 euler(45, 45, 0);
  const Vec3 probes[] = {{3, 0, -2}, {0, 0, 0}, {5, 1.7f, 4}, {-6, 0.5f, 2}, {10, 0, 10}, {3, 2.5f, -2}};
  for (ScreenSize s : kSizes) {
    engine::Screen::Get().SetSize(s.w, s.h);
    for (bool ortho : {true, false}) {
      auto* go = engine::GameObject::Create("Cam");
      go->transform().SetEulerAngles(euler);
      go->transform().SetPosition(target - go->transform().Forward() * 30.0f);
      auto* cam = go->AddComponent<Camera>();
      cam->SetOrthographic(ortho);
      cam->SetOrthographicSize(6.0f);
      const engine::Transform& t = go->transform();
      // What it looks at is the middle of the screen, 30 units ahead.
      ExpectNear(cam->WorldToScreenPoint(target), {s.w / 2.0f, s.h / 2.0f, 30}, 1e-2f, "target");
      for (const Vec3& p : probes) {
        Vec3 sp = cam->WorldToScreenPoint(p);
        // Depth is the distance along the view direction.
        EXPECT_NEAR(sp.z, glm::dot(p - t.Position(), t.Forward()), 1e-3f);
        if (ortho) {
          // Orthographic: pixels follow the offset along right and up.
          float unitsPerPixel = 6.0f * 2.0f / s.h;
          EXPECT_NEAR(sp.x, s.w / 2.0f + glm::dot(p - target, t.Right()) / unitsPerPixel, 1e-2f);
          EXPECT_NEAR(sp.y, s.h / 2.0f + glm::dot(p - target, t.Up()) / unitsPerPixel, 1e-2f);
        }
        ExpectNear(cam->ScreenToWorldPoint(sp), p, 2e-3f, "round trip");
        // The ray through that pixel passes through the point.
        engine::Ray ray = cam->ScreenPointToRay(sp);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        Vec3 toP = p - ray.origin;
        float along = glm::dot(toP, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_LT(glm::length(toP - ray.direction * along), 2e-3f);
        if (ortho) ExpectNear(ray.direction, t.Forward(), 1e-5f, "ortho rays are parallel");
      }
      engine::GameObject::DestroyImmediate(go);
    }
  }
}

TEST_F(CameraTest, ViewportRectAndViewportPoints) {
  engine::Screen::Get().SetSize(800, 600);
  Camera* cam = MakeCamera(Vec3(0), Vec3(0), true);
  cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half
  EXPECT_EQ(cam->PixelWidth(), 400);
  EXPECT_EQ(cam->PixelHeight(), 600);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 5}), {600, 300, 5}, 1e-3f, "centre of the right half");
  ExpectNear(cam->WorldToViewportPoint({0, 0, 5}), {0.5f, 0.5f, 5}, 1e-5f, "viewport centre");
  // A point off to the side is outside 0 … 1: what the HUD's off-screen
  // indicator tests.
  EXPECT_GT(cam->WorldToViewportPoint({100, 0, 5}).x, 1.0f);
  ExpectNear(cam->ViewportToWorldPoint({1, 1, 2}), {5 * (400.0f / 600.0f), 5, 2}, 1e-4f, "viewport corner");
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* other = MakeCamera(Vec3(0), Vec3(0), true, "Untagged");
  EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
  Camera* main = MakeCamera(Vec3(0), Vec3(0), true);
  EXPECT_EQ(Camera::Main(), main);
  main->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  main->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), main);
  main->gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)other;
}

TEST_F(CameraTest, ProjectionFollowsEveryMoveOfTheCamera) {
  // Each case moves the camera (or what carries it) after it has projected
  // once; the projection must be the one a fresh camera there makes.
  engine::Screen::Get().SetSize(540, 960);
  struct Case {
    const char* what;
    void (*move)(Camera&);
  } cases[] = {
      {"moved", [](Camera& c) { c.transform().SetPosition(Vec3(3, 9, -4)); }},
      {"turned", [](Camera& c) { c.transform().SetEulerAngles(Vec3(30, 10, 0)); }},
      {"its holder moved",
       [](Camera& c) {
         auto* rig = engine::GameObject::Create("Rig");
         c.transform().SetParent(&rig->transform(), true);
         rig->transform().SetPosition(Vec3(-6, 1, 2));
       }},
  };
  const Vec3 points[] = {{0, 0, 0}, {4, 0, -3}, {-2, 1.5f, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Camera* cam = MakeCamera(Vec3(0, 10, -10), Vec3(45, 45, 0), true, "Untagged");
    for (const Vec3& p : points) (void)cam->WorldToScreenPoint(p);
    c.move(*cam);
    const engine::Transform& t = cam->transform();
    Camera* fresh = MakeCamera(t.Position(), Vec3(0), true, "Untagged");
    fresh->transform().SetRotation(t.Rotation());
    for (const Vec3& p : points) ExpectNear(cam->WorldToScreenPoint(p), fresh->WorldToScreenPoint(p), 1e-3f, c.what);
    // A copy of the camera, put elsewhere, sees from where it stands.
    engine::GameObject* copy = engine::GameObject::Instantiate(cam->gameObject());
    copy->transform().SetPosition(t.Position() + Vec3(5, 0, 0));
    fresh->transform().SetPosition(copy->transform().Position());
    Camera* copied = copy->GetComponent<Camera>();
    ASSERT_NE(copied, nullptr);
    for (const Vec3& p : points) ExpectNear(copied->WorldToScreenPoint(p), fresh->WorldToScreenPoint(p), 1e-3f, "copy");
  }
}

}  // namespace

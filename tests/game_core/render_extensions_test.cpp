// The material switches, the canvas point of a world position and the
// billboard.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/primitives.h"
#include "engine/render/screen.h"
#include "game/core/render_extensions.h"
#include "support/runtime_fixture.h"

using namespace engine;

namespace {

// Checks rendering helpers against a fixed view: a 540 by 960 screen and an orthographic camera,
// tagged as the main one, that looks at the origin. The material test follows the copy a renderer
// makes for itself through a timed fade and back. The others compare a canvas point, an image
// colour and a facing direction with values worked out in the test.
class RenderExtensions : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::Get().SetSize(540, 960);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    // Equal height and distance give a view 45 degrees downward, with the origin in the middle of
    // the screen.
    cam->transform().SetPosition({0, 10, -10});
    cam->transform().LookAt({0, 0, 0});
  }
  Camera* camera = nullptr;
};

TEST_F(RenderExtensions, TransparentThenOpaqueSwitchEveryField) {
  GameObject* box = GameObject::Create("box");
  auto shared = Material::Create("wood", Vec4(0.8f, 0.6f, 0.4f, 1));
  auto* r = box->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Box), shared);
  // The alpha is to reach 0.25 within 0.5 s. The blend settings change at once, so they are
  // checked before any time passes, and RunFor(0.6) then goes past the end of the fade.
  game::SetMaterialTransparent(*box, 0.25f, 0.5f);
  auto m = r->GetMaterial();
  EXPECT_NE(m, shared) << "the renderer's own copy changes, not the shared material";
  EXPECT_EQ(m->GetInt("_Mode"), 2);
  EXPECT_EQ(m->SrcBlend(), BlendFactor::SrcAlpha);
  EXPECT_EQ(m->DstBlend(), BlendFactor::OneMinusSrcAlpha);
  EXPECT_FALSE(m->ZWrite());
  EXPECT_TRUE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_FALSE(m->IsKeywordEnabled("_ALPHATEST_ON"));
  EXPECT_EQ(m->RenderQueue(), 3000);
  EXPECT_FLOAT_EQ(m->Alpha(), 1.0f) << "the fade takes its time";
  RunFor(0.6);
  EXPECT_NEAR(m->Alpha(), 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(shared->Alpha(), 1.0f);

  // The switch back works on the same copy, so m still shows the result. Its alpha returns from
  // 0.25 to 1 without a fade, as no frame runs before the checks.
  game::SetMaterialOpaque(*box);
  EXPECT_EQ(m->GetInt("_Mode"), 1);
  EXPECT_EQ(m->SrcBlend(), BlendFactor::One);
  EXPECT_EQ(m->DstBlend(), BlendFactor::Zero);
  EXPECT_TRUE(m->ZWrite());
  EXPECT_FALSE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(m->RenderQueue(), 2000);
  EXPECT_FLOAT_EQ(m->Alpha(), 1.0f);
}

TEST_F(RenderExtensions, WorldToCameraPointIsRelativeToTheCanvasCentre) {
  const Vec2 canvas(720, 1280);
  Vec2 centre = Plinth::WorldToCameraPoint(*camera, canvas, {0, 0, 0});
  EXPECT_NEAR(centre.x, 0, 0.5f);
  EXPECT_NEAR(centre.y, 0, 0.5f);
  // A point to the camera's right lands right of the centre, scaled from
  // screen pixels (540 wide) to canvas units (720 wide).
  Vec3 right = camera->transform().Right() * 2.0f;
  Vec3 s = camera->WorldToScreenPoint(right);
  Vec2 p = Plinth::WorldToCameraPoint(*camera, canvas, right);
  // Pixel 270, the middle of the screen, gives 270 * 720 / 540 - 360 = 0, and the right edge at
  // 540 gives 360.
  EXPECT_NEAR(p.x, s.x * 720.0f / 540.0f - 360.0f, 1e-3f);
  EXPECT_GT(p.x, 0);
}

TEST_F(RenderExtensions, ImageAlphaKeepsTheColour) {
  auto* img = GameObject::Create("icon")->AddComponent<Image>();
  img->color = Vec4(0.2f, 0.4f, 0.6f, 1.0f);
  Plinth::Alpha(*img, 0.3f);
  EXPECT_EQ(img->color, Vec4(0.2f, 0.4f, 0.6f, 0.3f));
}

TEST_F(RenderExtensions, BillBoardFacesTheMainCamera) {
  GameObject* sign = GameObject::Create("sign");
  sign->transform().SetPosition({3, 0, 2});
  sign->AddComponent<Plinth::BillBoard>();
  // The component needs a frame to turn the sign. The dot product of two unit vectors reaches 1
  // only when they point the same way.
  RunFrames(1);
  Vec3 toCamera = glm::normalize(camera->transform().Position() - sign->transform().Position());
  EXPECT_NEAR(glm::dot(sign->transform().Forward(), toCamera), 1.0f, 1e-4f);
}

}  // namespace

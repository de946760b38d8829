// Floor-sign labels: one per open sign, over the sign, showing its price,
// gauge and kind, and gone when the sign closes.
#include "game/ui/sign_labels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/signs/build_sign.h"
#include "game/ui/hud_geometry.h"
#include "hud/hud_fixture.h"

namespace {

// Runs a label layer and real sign objects through simulated frames and reads back what the labels
// show. SetUp builds the camera, the canvas, the layer and its label template, and Sign() puts
// signs into the scene. No test hands a sign to the layer, so time has to run before LabelOf can
// find one. A sign that already has a label passes its changes on within one frame, while gaining
// or giving back a label is given 0.3 s.
class SignLabelsTest : public hud_testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // A camera 10 m in front of the origin, looking at it: the origin is the
    // screen centre, canvas point (360, 640) at the 720-wide reference.
    engine::GameObject* camObj = engine::GameObject::Create("Camera");
    camObj->transform().SetPosition({0, 0, -10});
    cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);

    engine::GameObject* root = engine::GameObject::Create("HUD");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    engine::RectTransform* layerRt = Element("SignLabels", &root->transform());
    layerRt->Stretch();
    layer = layerRt->gameObject().AddComponent<game::SignLabels>();
    layer->worldCamera = cam;

    engine::RectTransform* tpl = Element("LabelTemplate", &layerRt->transform());
    auto* label = tpl->gameObject().AddComponent<game::SignLabel>();
    label->price = TextOn(&tpl->transform());
    label->gauge = Element("Gauge", &tpl->transform())->gameObject().AddComponent<engine::Image>();
    label->employIcon = &Element("Employ", &tpl->transform())->gameObject();
    label->timeIcon = &Element("Time", &tpl->transform())->gameObject();
    // The template is switched off once its parts are wired, so a label made from it has to be
    // switched on by the layer; the first test checks that through ActiveInHierarchy.
    tpl->gameObject().SetActive(false);
    layer->labelTemplate = &tpl->gameObject();
  }

  // The values are written after the component is added but before any frame runs, so the layer's
  // first look already finds price, fill and type in place.
  game::BuildSign* Sign(engine::Vec3 pos, const std::string& price, float fill, game::SignType type) {
    engine::GameObject* go = engine::GameObject::Create("Sign");
    go->SetTag("BuildSign");
    go->transform().SetPosition(pos);
    auto* s = go->AddComponent<game::BuildSign>();
    s->priceTxt = price;
    s->fillAmount = fill;
    s->type = type;
    return s;
  }

  // Both point to components that belong to their game objects; SetUp fills them anew for each
  // test.
  engine::Camera* cam = nullptr;
  game::SignLabels* layer = nullptr;
};

TEST_F(SignLabelsTest, LabelShowsPriceAndGaugeOverTheSign) {
  game::BuildSign* door = Sign({0, 0, 0}, "1.5<size=85%>K</size>", 0.25f, game::SignType::Build);
  game::BuildSign* hire = Sign({2, 0, 0}, "300", 0.0f, game::SignType::Employ);
  RunFor(0.3);

  game::SignLabel* label = layer->LabelOf(door);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->gameObject().ActiveInHierarchy());
  EXPECT_EQ(label->price->text, door->priceTxt);
  EXPECT_FLOAT_EQ(label->gauge->fillAmount, 0.25f);
  EXPECT_FALSE(label->employIcon->ActiveSelf());
  EXPECT_FALSE(label->timeIcon->ActiveSelf());
  const engine::Vec2 at = game::hud::CanvasPointOf(*label->GetComponent<engine::RectTransform>());
  EXPECT_NEAR(at.x, 360, 1);
  // The height may be off by 20 canvas units where x may be off by 1, so a small vertical offset
  // from the sign passes.
  EXPECT_NEAR(at.y, 640, 20);

  game::SignLabel* hireLabel = layer->LabelOf(hire);
  ASSERT_NE(hireLabel, nullptr);
  EXPECT_NE(hireLabel, label);
  EXPECT_TRUE(hireLabel->employIcon->ActiveSelf());
  EXPECT_GT(game::hud::CanvasPointOf(*hireLabel->GetComponent<engine::RectTransform>()).x, at.x + 50)
      << "the sign 2 m to the side has its label to the side";

  // Paying moves the gauge and the price on the next frame.
  door->priceTxt = "900";
  door->fillAmount = 0.4f;
  RunFrames(1);
  EXPECT_EQ(label->price->text, "900");
  EXPECT_FLOAT_EQ(label->gauge->fillAmount, 0.4f);
}

TEST_F(SignLabelsTest, LabelGoesWhenTheSignCloses) {
  game::BuildSign* door = Sign({0, 0, 0}, "40", 0.0f, game::SignType::Build);
  RunFor(0.3);
  game::SignLabel* label = layer->LabelOf(door);
  ASSERT_NE(label, nullptr);

  // The sign is only switched off, not destroyed, so the pointer stays valid as the key for the
  // LabelOf call below.
  door->gameObject().SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(label->gameObject().ActiveSelf()) << "hidden at once";
  RunFor(0.3);
  EXPECT_EQ(layer->LabelOf(door), nullptr) << "and handed back at the next look";

  // A sign opening later reuses the spare label.
  game::BuildSign* stand = Sign({0, 1, 0}, "80", 0.0f, game::SignType::Upgrade);
  RunFor(0.3);
  EXPECT_EQ(layer->LabelOf(stand), label);
  // This label last served a Build sign with both icons off, so reuse has to set the icons again
  // for the new type.
  EXPECT_TRUE(label->timeIcon->ActiveSelf());
}

TEST_F(SignLabelsTest, SignWithItsPanelHiddenHasNoLabel) {
  game::BuildSign* sign = Sign({0, 0, 0}, "40", 0.0f, game::SignType::Upgrade);
  engine::GameObject* panel = engine::GameObject::Create("Panel", &sign->transform());
  sign->boxImg = panel;
  // The sign object itself stays active; its hidden panel alone must keep the label away, and
  // showing the panel later must bring one.
  panel->SetActive(false);
  RunFor(0.3);
  EXPECT_EQ(layer->LabelOf(sign), nullptr);
  panel->SetActive(true);
  RunFor(0.3);
  EXPECT_NE(layer->LabelOf(sign), nullptr);
}

}  // namespace

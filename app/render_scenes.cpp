// The little behaviours that bring the render test scene
// (assets/scenes/RenderTest.json) to life — a walk cycle, a curtain that
// opens and closes, a turntable — and the benchmark's scene built in code.
#include "app/render_scenes.h"

#include <cmath>

#include "app/demo_models.h"
#include "engine/bootstrap/bootstrap.h"
#include "engine/core/gameobject.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#ifdef COASTIQUE_WITH_UI
#include "engine/ui/ui_test_screen.h"
#endif

namespace app {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vec3;
using engine::Vec4;
using namespace app::demo;

namespace {

constexpr float kPi = 3.14159265f;

// Walks a circle with a bobbing body and swinging limbs.
class DemoWalker : public engine::ComponentT<DemoWalker> {
 public:
  Vec3 center{0.0f};
  float radius = 3.0f;
  float speed = 1.8f;  // units per second
  float angle = 0.0f;  // radians around the circle
  bool clockwise = false;

 protected:
  void Start() override {
    body_ = transform().Find("Body");
    for (int i = 0; i < 4; ++i) limbs_[i] = transform().Find(kLimbs[i]);
    Place();
  }
  void Update() override {
    float dt = engine::Time::DeltaTime();
    angle += (clockwise ? -1.0f : 1.0f) * speed / radius * dt;
    stride_ += speed * dt;
    Place();
  }

 private:
  static constexpr const char* kLimbs[4] = {"LegL", "LegR", "Body/ArmL", "Body/ArmR"};
  void Place() {
    Vec3 pos = center + Vec3(std::cos(angle), 0, std::sin(angle)) * radius;
    Vec3 fwd = Vec3(-std::sin(angle), 0, std::cos(angle)) * (clockwise ? -1.0f : 1.0f);
    transform().SetLocalPosition(pos);
    transform().SetLocalRotation(engine::LookRotation(fwd));
    float phase = stride_ * kPi / 0.55f;  // one step every 0.55 units
    float swing = std::sin(phase);
    if (Transform* b = body_.Get()) b->SetLocalPosition({0, 0.56f + std::fabs(std::cos(phase)) * 0.05f, 0});
    const float amp[4] = {32, -32, -28, 28};
    for (int i = 0; i < 4; ++i)
      if (Transform* l = limbs_[i].Get()) {
        Vec3 e = i >= 2 ? Vec3(0, 0, i == 2 ? 8.0f : -8.0f) : Vec3(0);
        e.x = amp[i] * swing;
        l->SetLocalEulerAngles(e);
      }
  }
  engine::Ref<Transform> body_;
  engine::Ref<Transform> limbs_[4];
  float stride_ = 0;
};

// Opens and closes a curtain through its blend shape, 0 → 100 → 0.
class CurtainCycle : public engine::ComponentT<CurtainCycle> {
 public:
  float period = 4.0f;

 protected:
  void Update() override {
    t_ += engine::Time::DeltaTime();
    float x = std::fmod(t_, period) / period;  // closed, opening, open, closing
    float w = x < 0.25f   ? 0.0f
              : x < 0.45f ? (x - 0.25f) / 0.2f
              : x < 0.75f ? 1.0f
              : x < 0.95f ? (0.95f - x) / 0.2f
                          : 0.0f;
    if (auto* r = GetComponent<engine::MeshRenderer>()) r->SetBlendShapeWeight("open", w * 100.0f);
  }

 private:
  float t_ = 0;
};

// Turns slowly about Y, to show the light playing on a shape.
class Turntable : public engine::ComponentT<Turntable> {
 public:
  float degreesPerSecond = 30;

 protected:
  void Update() override { transform().Rotate(Vec3(0, degreesPerSecond * engine::Time::DeltaTime(), 0)); }
};

GameObject* MakeCamera(engine::Scene& scene, const Vec3& target, float size) {
  GameObject* rig = GameObject::Create("CameraRig", scene);
  rig->transform().SetPosition(target);
  GameObject* cam = GameObject::Create("Main Camera", &rig->transform());
  cam->SetTag("MainCamera");
  // 45° down, 45° round: the floor reads as a diamond grid.
  cam->transform().SetLocalEulerAngles({45, 45, 0});
  cam->transform().SetLocalPosition(-cam->transform().Forward() * 30.0f);
  auto* c = cam->AddComponent<engine::Camera>();
  c->SetOrthographic(true);
  c->SetOrthographicSize(size);
  c->SetNearClipPlane(1.0f);
  c->SetFarClipPlane(80.0f);
  c->backgroundColor = Palette::Sea();
  return cam;
}

GameObject* MakeSun(engine::Scene& scene) {
  GameObject* sun = GameObject::Create("Sun", scene);
  // From the left of the screen and a little from the viewer's side, high,
  // so that shadows stay short and the faces the camera sees are lit.
  sun->transform().SetRotation(engine::LookRotation(glm::normalize(Vec3(0.565f, -0.8f, -0.21f))));
  auto* l = sun->AddComponent<engine::Light>();
  l->color = engine::Hex("#FFF1DC");
  l->intensity = 0.5f;
  l->shadowStrength = 0.8f;
  return sun;
}

void MakeGround(engine::Scene& scene, float half) {
  GameObject* ground = GameObject::Create("Ground", scene);
  Transform* g = &ground->transform();
  auto* sand = Part("Sand", g, PrimitiveType::Plane, Palette::Sand(), {0, 0, 0}, {half * 4, 1, half * 4});
  sand->GetComponent<engine::MeshRenderer>()->castShadows = false;
  // The store floor: a diamond grid of two tile tones.
  const float tile = 1.5f;
  int n = static_cast<int>(half * 2 / tile);
  static auto tileMesh = RoundedBoxMesh({tile - 0.04f, 0.06f, tile - 0.04f}, 0.02f, 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      Vec3 p(-half + tile * (i + 0.5f), 0.0f, -half + tile * (j + 0.5f));
      auto* t = Part("Tile", g, tileMesh, (i + j) % 2 ? Palette::TileA() : Palette::TileB(), p, Vec3(1));
      t->GetComponent<engine::MeshRenderer>()->castShadows = false;
    }
}

engine::ParticleSystem* AddDust(GameObject* figure) {
  GameObject* fx = GameObject::Create("fx_move", &figure->transform());
  fx->transform().SetLocalPosition({0, 0.05f, -0.15f});
  auto* p = fx->AddComponent<engine::ParticleSystem>();
  p->simulationSpace = engine::SimulationSpace::World;
  p->rateOverTime = 0;
  p->rateOverDistance = 5;
  p->shape = engine::ParticleShape::Hemisphere;
  p->radius = 0.12f;
  p->startSpeed = {0.2f, 0.5f};
  p->startLifetime = {0.45f, 0.75f};
  p->startSize = {0.18f, 0.3f};
  p->startColor = Vec4(1, 0.97f, 0.9f, 0.8f);
  p->gravityModifier = -0.03f;
  p->drag = 2.0f;
  p->sizeOverLifetime = {{{0, 0.6f}, {0.3f, 1.0f}, {1, 1.6f}}};
  p->colorOverLifetime = engine::Gradient::FadeOut(0.35f);
  p->texture = engine::Texture::Builtin("smoke");
  return p;
}

}  // namespace

engine::Vec3 RenderTestMarkerPosition() { return {-3.4f, 0.51f, 0.2f}; }

void BuildRenderBench(engine::Scene& scene, int goods, int figures) {
  MakeCamera(scene, {0, 0, 0}, 10.0f);
  MakeSun(scene);
  MakeGround(scene, 9.0f);
  // Stacks of ten on a grid, like a store whose every shelf is full.
  int stacks = (goods + 9) / 10;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(stacks))));
  int made = 0;
  for (int s = 0; s < stacks; ++s) {
    GameObject* stack = GameObject::Create("Stack", scene);
    stack->transform().SetPosition({-7.5f + 15.0f * (s % side) / side, 0.06f, -7.5f + 15.0f * (s / side) / side});
    for (int i = 0; i < 10 && made < goods; ++i, ++made) MakeGarment(&stack->transform(), s, {0, 0.08f + 0.18f * i, 0});
  }
  Transform* crowd = &GameObject::Create("Crowd", scene)->transform();
  for (int f = 0; f < figures; ++f) {
    GameObject* fig = MakeFigure("Figure", crowd, LookFor(f));
    auto* walk = fig->AddComponent<DemoWalker>();
    walk->center = {-5.0f + 10.0f * (f % 8) / 7.0f, 0.06f, -5.0f + 10.0f * (f / 8) / 4.0f};
    walk->radius = 0.8f + 0.1f * (f % 3);
    walk->angle = f * 0.7f;
    walk->clockwise = f % 2;
    AddDust(fig);
  }
}

void RegisterRenderScenes() {
  // RenderTest is a scene file: the engine's components and these
  // behaviours must be known to it.
  engine::Bootstrap();
  RegisterDemoMeshes();
  engine::Registry::Component<DemoWalker>("DemoWalker")
      .Field("center", &DemoWalker::center)
      .Field("radius", &DemoWalker::radius)
      .Field("speed", &DemoWalker::speed)
      .Field("angle", &DemoWalker::angle)
      .Field("clockwise", &DemoWalker::clockwise);
  engine::Registry::Component<Turntable>("Turntable").Field("degreesPerSecond", &Turntable::degreesPerSecond);
  engine::Registry::Component<CurtainCycle>("CurtainCycle").Field("period", &CurtainCycle::period);
#ifdef COASTIQUE_WITH_UI
  engine::RegisterUiTestScreen();
#endif
  engine::SceneManager::RegisterBuilder("RenderBench", [](const std::string&, engine::Scene& scene) {
    BuildRenderBench(scene, 2000, 40);
    return true;
  });
}

}  // namespace app

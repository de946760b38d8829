// The render test and benchmark scenes, and the little behaviours that
// bring them to life (a walk cycle, a curtain that opens and closes).
#include "app/render_scenes.h"

#include <cmath>

#include "app/demo_models.h"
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
  static auto tileMesh = engine::Primitives::RoundedBox({tile - 0.04f, 0.06f, tile - 0.04f}, 0.02f, 1);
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

engine::ParticleSystem* AddEmojiPop(Transform* parent, const char* texture, float every, float offset) {
  GameObject* fx = GameObject::Create("fx_emoji", parent);
  fx->transform().SetLocalPosition({0, 2.0f, 0});
  auto* p = fx->AddComponent<engine::ParticleSystem>();
  p->duration = every;
  p->rateOverTime = 0;
  p->bursts = {{offset, 1, 1, 0.1f}};
  p->shape = engine::ParticleShape::Point;
  p->startSpeed = 0.5f;
  p->drag = 1.2f;
  p->startLifetime = 1.6f;
  p->startSize = 0.75f;
  // Pops in with an overshoot, holds, shrinks away.
  p->sizeOverLifetime = {{{0, 0}, {0.12f, 1.3f}, {0.22f, 0.95f}, {0.3f, 1.0f}, {0.85f, 1.0f}, {1, 0}}};
  p->texture = engine::Texture::Builtin(texture);
  return p;
}

void BuildRenderTest(engine::Scene& scene) {
  MakeCamera(scene, {0, 0, 0}, 6.0f);
  MakeSun(scene);
  MakeGround(scene, 6.0f);
  Transform* w = &GameObject::Create("Store", scene)->transform();

  // The sea along the far side: see-through water over the sand, a foam line.
  GameObject* shore = GameObject::Create("Shore", scene);
  auto* sea = Part("Sea", &shore->transform(), PrimitiveType::Plane, Palette::Sea(), {14.2f, 0.02f, 0}, {14, 1, 60});
  {
    auto* r = sea->GetComponent<engine::MeshRenderer>();
    auto m = r->GetMaterial();
    m->SetRenderMode(engine::RenderMode::Transparent);
    m->SetAlpha(0.85f);
    r->castShadows = false;
  }
  auto* foam =
      Part("Foam", &shore->transform(), PrimitiveType::Plane, Palette::Foam(), {7.2f, 0.03f, 0}, {0.5f, 1, 60});
  foam->GetComponent<engine::MeshRenderer>()->castShadows = false;

  // A low wall behind the store; the other side is open to the beach.
  static auto wallMesh = engine::Primitives::RoundedBox({12.4f, 2.5f, 0.3f}, 0.06f);
  Part("WallBack", &shore->transform(), wallMesh, Palette::Wall(), {0, 1.25f, 6.2f}, Vec3(1));

  // The showcase: every primitive, lit, on a wooden table.
  GameObject* table = Part("Table", w, engine::Primitives::RoundedBox({4.6f, 0.18f, 1.2f}, 0.06f), Palette::Wood(),
                           {1.4f, 0.8f, 3.25f}, Vec3(1));
  for (float x : {-2.0f, 2.0f})
    for (float z : {-0.45f, 0.45f})
      Part("Leg", &table->transform(), PrimitiveType::Cylinder, Palette::Wood() * 0.85f + Vec4(0, 0, 0, 0.15f),
           {x, -0.42f, z}, {0.12f, 0.7f, 0.12f});
  struct Show {
    PrimitiveType type;
    Vec4 color;
    Vec3 scale;
  };
  const Show shows[] = {{PrimitiveType::Box, Palette::Pink(), Vec3(0.5f)},
                        {PrimitiveType::RoundedBox, Palette::Mint(), Vec3(0.55f)},
                        {PrimitiveType::Cylinder, Palette::SunYellow(), {0.5f, 0.55f, 0.5f}},
                        {PrimitiveType::Sphere, Palette::JewelPurple(), Vec3(0.58f)},
                        {PrimitiveType::Capsule, Palette::Sea(), {0.34f, 0.3f, 0.34f}},
                        {PrimitiveType::Cone, Palette::MoneyGreen(), {0.5f, 0.6f, 0.5f}}};
  for (int i = 0; i < 6; ++i) {
    float y = 0.09f + shows[i].scale.y * (shows[i].type == PrimitiveType::Capsule ? 1.0f : 0.5f);
    GameObject* g = Part(std::string(engine::Primitives::Name(shows[i].type)), &table->transform(), shows[i].type,
                         shows[i].color, {-1.85f + 0.74f * i, y, 0}, shows[i].scale);
    if (i == 0 || i == 1) g->AddComponent<Turntable>();
  }

  // Glass: a see-through dome over a jewel on a stand.
  GameObject* stand = Part("Stand", w, engine::Primitives::RoundedBox({0.8f, 0.9f, 0.8f}, 0.08f), Palette::Wall(),
                           {-1.5f, 0.45f, 1.9f}, Vec3(1));
  Part("Jewel", &stand->transform(), PrimitiveType::Sphere, Palette::JewelPurple(), {0, 0.7f, 0}, {0.32f, 0.4f, 0.32f},
       {0, 0, 45});
  GameObject* dome =
      Part("Glass", &stand->transform(), PrimitiveType::Sphere, Palette::Foam(), {0, 0.72f, 0}, Vec3(0.72f));
  {
    auto* r = dome->GetComponent<engine::MeshRenderer>();
    auto m = r->GetMaterial();
    m->SetRenderMode(engine::RenderMode::Fade);
    m->SetAlpha(0.35f);
    r->castShadows = false;
  }
  auto* sparkle = GameObject::Create("fx_glint", &stand->transform());
  sparkle->transform().SetLocalPosition({0, 0.75f, 0});
  {
    auto* p = sparkle->AddComponent<engine::ParticleSystem>();
    p->shape = engine::ParticleShape::Sphere;
    p->radius = 0.35f;
    p->rateOverTime = 3;
    p->startSpeed = {0.0f, 0.1f};
    p->startLifetime = {0.6f, 0.9f};
    p->startSize = {0.2f, 0.32f};
    p->startRotation = {0, 45};
    p->sizeOverLifetime = {{{0, 0}, {0.5f, 1}, {1, 0}}};
    p->blend = engine::SpriteBlend::Additive;
    p->texture = engine::Texture::Builtin("sparkle");
  }

  // The marker the screenshot test looks for: solid, in the open.
  Part("Marker", w, engine::Primitives::RoundedBox({0.9f, 0.9f, 0.9f}, 0.12f), Palette::Pink(),
       RenderTestMarkerPosition(), Vec3(1));

  // Money with sparkles, and a fitting booth whose curtain opens.
  GameObject* money = MakeMoneyPile(w, {0.85f, 0.06f, -2.3f}, 10);
  auto* fxMoney = GameObject::Create("fx_money", &money->transform());
  fxMoney->transform().SetLocalPosition({0, 0.4f, 0});
  {
    auto* p = fxMoney->AddComponent<engine::ParticleSystem>();
    p->shape = engine::ParticleShape::Box;
    p->boxSize = {1.0f, 0.3f, 0.7f};
    p->rateOverTime = 5;
    p->startSpeed = {0.3f, 0.6f};
    p->startLifetime = {0.7f, 1.1f};
    p->startSize = {0.22f, 0.35f};
    p->startColor = engine::Hex("#FFD54F");
    p->startColor2 = engine::Hex("#FFF3B0");
    p->angularVelocity = {-90, 90};
    p->sizeOverLifetime = {{{0, 0}, {0.3f, 1}, {1, 0}}};
    p->texture = engine::Texture::Builtin("sparkle");
  }
  GameObject* booth = MakeBooth(w, {4.45f, 0.06f, 1.2f});
  booth->transform().SetLocalEulerAngles({0, 45, 0});
  booth->transform().Find("Curtain")->gameObject().AddComponent<CurtainCycle>();

  // Clothes: stacks by kind on the floor.
  for (int s = 0; s < 3; ++s) {
    GameObject* stack = GameObject::Create("Stack", scene);
    // Along the bottom of the screen: s across, u = −3.6 down the view.
    float across = -0.5f + 0.8f * s, down = -3.6f;
    stack->transform().SetPosition({0.707f * (across + down), 0.06f, 0.707f * (down - across)});
    for (int i = 0; i < 4 + s; ++i) MakeGarment(&stack->transform(), s, {0, 0.08f + 0.18f * i, 0});
  }

  // A customer waiting with a billboard over the head, one with an emoji pop.
  GameObject* customer = MakeFigure("Customer", w, LookFor(1));
  customer->transform().SetPosition({-2.2f, 0.06f, 0.1f});
  customer->transform().SetRotation(engine::LookRotation({-0.7f, 0, -0.7f}));
  GameObject* tag = GameObject::Create("OrderBubble", &customer->transform());
  tag->transform().SetLocalPosition({0, 2.05f, 0});
  auto* bb = tag->AddComponent<engine::BillboardRenderer>();
  bb->texture = engine::Texture::Builtin("emoji_thumbs");
  bb->size = {0.7f, 0.7f};
  GameObject* fan = MakeFigure("Fan", w, LookFor(4));
  fan->transform().SetPosition({3.25f, 0.06f, -0.15f});
  fan->transform().SetRotation(engine::LookRotation({-0.5f, 0, -0.85f}));
  AddEmojiPop(&fan->transform(), "emoji_cool", 2.4f, 0.2f);

  // The player, walking a loop with dust at the heels and a stack in hand.
  GameObject* player =
      MakeFigure("Player", w, {Palette::Sea(), engine::Hex("#3A3452"), engine::Hex("#FFD7B8"), engine::Hex("#5A3A2A")});
  auto* walk = player->AddComponent<DemoWalker>();
  walk->center = {0.42f, 0.06f, 0.0f};
  walk->radius = 1.8f;
  walk->angle = -1.2f;
  AddDust(player);
  GameObject* carry = GameObject::Create("StackPos", &player->transform());
  carry->transform().SetLocalPosition({0, 0.92f, 0.38f});
  for (int i = 0; i < 3; ++i) MakeGarment(&carry->transform(), 5 + i, {0, 0.08f + 0.18f * i, 0});

  // Something appears: a confetti burst by the showcase, now and then.
  GameObject* confetti = GameObject::Create("fx_appear", scene);
  confetti->transform().SetPosition({1.7f, 1.4f, 1.7f});
  auto* p = confetti->AddComponent<engine::ParticleSystem>();
  p->duration = 3.0f;
  p->rateOverTime = 0;
  p->bursts = {{0.3f, 24, 1, 0.1f}};
  p->shape = engine::ParticleShape::Sphere;
  p->radius = 0.1f;
  p->startSpeed = {1.8f, 3.0f};
  p->startLifetime = {0.8f, 1.2f};
  p->startSize = {0.1f, 0.18f};
  p->startColor = Palette::Pink();
  p->startColor2 = Palette::SunYellow();
  p->gravityModifier = 0.5f;
  p->drag = 1.5f;
  p->colorOverLifetime = engine::Gradient::FadeOut(0.7f);
  p->texture = engine::Texture::Builtin("star");
  p->startRotation = {0, 360};
  p->angularVelocity = {-180, 180};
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
  engine::SceneManager::RegisterBuilder("RenderTest", [](const std::string&, engine::Scene& scene) {
    BuildRenderTest(scene);
    return true;
  });
  engine::SceneManager::RegisterBuilder("RenderBench", [](const std::string&, engine::Scene& scene) {
    BuildRenderBench(scene, 2000, 40);
    return true;
  });
}

}  // namespace app

// Particle effects: how many particles come out and when, how they move and
// age, and how they behave on a pooled object that is switched off and on.
#include <gtest/gtest.h>

#include "engine/core/gameobject.h"
#include "engine/render/particle_system.h"
#include "support/runtime_fixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

class ParticleTest : public testing_support::RuntimeTest {
 protected:
  ParticleSystem* Make() {
    auto* p = engine::GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    p->rateOverTime = 0;
    p->startLifetime = 100.0f;  // long lives: count what was emitted
    p->startSpeed = 0.0f;
    p->maxParticles = 10000;
    return p;
  }
  // Counts after stepping the system by hand, frame by frame.
  static int CountAfter(ParticleSystem* p, float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t + 1e-6f < seconds; t += dt) p->Simulate(dt);
    return p->ParticleCount();
  }
};

TEST_F(ParticleTest, EmissionByRateBurstsAndDistance) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    float duration;
    bool looping;
    float seconds;
    int expected;
  } cases[] = {
      {"rate 10 for 1 s", 10, {}, 5, true, 1.0f, 10},
      {"rate 10 for 2.5 s across loops of 1 s", 10, {}, 1, true, 2.5f, 25},
      {"a burst at the start", 0, {{0, 7, 1, 0.1f}}, 1, false, 0.5f, 7},
      {"a burst not reached yet", 0, {{0.8f, 7, 1, 0.1f}}, 1, false, 0.5f, 0},
      {"three cycles of a burst", 0, {{0.1f, 4, 3, 0.2f}}, 1, false, 1.0f, 12},
      {"a burst once per loop", 0, {{0.2f, 3, 1, 0.1f}}, 1, true, 3.5f, 12},
      {"a non-looping rate stops at its end", 10, {}, 1, false, 3.0f, 10},
  };
  for (const Case& c : cases) {
    ParticleSystem* p = Make();
    p->rateOverTime = c.rate;
    p->bursts = c.bursts;
    p->duration = c.duration;
    p->looping = c.looping;
    p->Stop(true);
    p->Play();
    EXPECT_EQ(CountAfter(p, c.seconds), c.expected) << c.name;
  }
  // Dust behind a runner: so many per unit moved, none while standing.
  ParticleSystem* dust = Make();
  dust->rateOverDistance = 5;
  CountAfter(dust, 0.1f);
  EXPECT_EQ(dust->ParticleCount(), 0);
  for (int i = 0; i < 20; ++i) {
    dust->transform().Translate(Vec3(0.1f, 0, 0));
    dust->Simulate(1.0f / 60.0f);
  }
  EXPECT_EQ(dust->ParticleCount(), 10);
  EXPECT_EQ(CountAfter(dust, 0.5f), 10);
  // Never more than the cap.
  ParticleSystem* capped = Make();
  capped->maxParticles = 5;
  capped->Emit(50);
  EXPECT_EQ(capped->ParticleCount(), 5);
}

TEST_F(ParticleTest, MotionAgeingAndLifetimeCurves) {
  ParticleSystem* p = Make();
  p->shape = engine::ParticleShape::Point;
  p->startSpeed = 2.0f;
  p->startLifetime = 1.0f;
  p->startSize = 0.4f;
  p->gravityModifier = 1.0f;
  p->sizeOverLifetime = engine::Curve::Linear(1.0f, 0.0f);
  p->colorOverLifetime = engine::Gradient::FadeOut(0.0f);
  p->Emit(1);
  CountAfter(p, 0.5f, 0.01f);
  ASSERT_EQ(p->ParticleCount(), 1);
  const engine::Particle& q = p->Particles()[0];
  // Up at 2 units/s against gravity: v = 2 − 9.81·t, y = 2t − 9.81t²/2.
  EXPECT_NEAR(q.velocity.y, 2.0f - 9.81f * 0.5f, 0.02f);
  EXPECT_NEAR(q.position.y, 1.0f - 9.81f * 0.125f, 0.05f);
  EXPECT_NEAR(q.size, 0.2f, 0.01f) << "half way: half size";
  EXPECT_NEAR(q.color.w, 0.5f, 0.01f) << "half way: half faded";
  EXPECT_EQ(CountAfter(p, 0.6f, 0.01f), 0) << "gone after its lifetime";
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindLocalOnesFollow) {
  for (auto space : {engine::SimulationSpace::World, engine::SimulationSpace::Local}) {
    ParticleSystem* p = Make();
    p->simulationSpace = space;
    p->shape = engine::ParticleShape::Point;
    p->Emit(1);
    p->transform().SetPosition({5, 0, 0});
    p->Simulate(0.1f);
    std::vector<engine::SpriteInstance> sprites;
    p->AppendSprites({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, sprites);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(sprites[0].center.x, space == engine::SimulationSpace::World ? 0.0f : 5.0f, 1e-5f);
  }
}

TEST_F(ParticleTest, PlaysWhenEnabledAndClearsWhenDisabled) {
  // A pooled effect: each time it is taken from the pool it plays again.
  auto* go = engine::GameObject::Create("Fx_appear");
  auto* p = go->AddComponent<ParticleSystem>();
  p->looping = false;
  p->duration = 1.0f;
  p->rateOverTime = 0;
  p->startLifetime = 0.5f;
  p->bursts = {{0, 6, 1, 0.1f}};
  RunFrames(2);
  EXPECT_EQ(p->ParticleCount(), 6);
  RunFor(1.6);
  EXPECT_FALSE(p->IsAlive()) << "a one-shot ends by itself";
  go->SetActive(false);
  EXPECT_EQ(p->ParticleCount(), 0);
  go->SetActive(true);
  RunFrames(1);
  EXPECT_EQ(p->ParticleCount(), 6);
  EXPECT_TRUE(p->IsPlaying());
}

}  // namespace

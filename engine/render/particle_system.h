// ParticleSystem: the game's small effects — bursts when something appears,
// dust behind a running figure, sparkles over money, emoji pop-ups over
// customers. Particles are simulated on the CPU every frame (game time, or
// real time when asked) and drawn as sprites. Emission follows the local +Y
// axis of the shape (up, for an effect that is not turned).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite.h"

namespace engine {

// A value over a particle's life (t 0 … 1), linear between keys (x = t).
struct Curve {
  std::vector<Vec2> keys;  // sorted by t; empty reads as 1
  float Evaluate(float t) const;
  static Curve Constant(float v) { return {{{0.0f, v}}}; }
  static Curve Linear(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }
};

struct Gradient {
  struct Key {
    float t;
    Vec4 color;
  };
  std::vector<Key> keys;  // sorted by t; empty reads as white
  Vec4 Evaluate(float t) const;
  // White at full alpha fading out over the last `fadeFrom` … 1 of life.
  static Gradient FadeOut(float fadeFrom = 0.6f) {
    return {{{0.0f, Vec4(1)}, {fadeFrom, Vec4(1)}, {1.0f, Vec4(1, 1, 1, 0)}}};
  }
};

// A value picked between two bounds for each particle.
struct MinMax {
  float min = 1, max = 1;
  MinMax() = default;
  MinMax(float v) : min(v), max(v) {}
  MinMax(float a, float b) : min(a), max(b) {}
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle, Box };
enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0, lifetime = 1;
  float startSize = 1, size = 1;
  float rotation = 0, angularVelocity = 0;
  Vec4 startColor{1.0f}, color{1.0f};
};

class ParticleSystem : public ComponentT<ParticleSystem> {
 public:
  struct Burst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
  };

  ParticleSystem();

  // --- main ---
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;  // plays whenever the object is enabled
  float startDelay = 0;
  MinMax startLifetime{1.0f};
  MinMax startSpeed{1.0f};
  MinMax startSize{0.3f};
  MinMax startRotation{0.0f};    // degrees
  MinMax angularVelocity{0.0f};  // degrees per second
  Vec4 startColor{1.0f};
  Vec4 startColor2{1.0f};     // each particle picks between the two colours
  float gravityModifier = 0;  // × 9.81 down
  float drag = 0;             // fraction of speed lost per second
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;
  int maxParticles = 200;

  // --- emission ---
  float rateOverTime = 10;
  float rateOverDistance = 0;  // per world unit the object moves
  std::vector<Burst> bursts;

  // --- shape ---
  ParticleShape shape = ParticleShape::Cone;
  float radius = 0.25f;
  float angle = 25;  // cone half angle, degrees
  Vec3 boxSize{1.0f};

  // --- over lifetime ---
  Curve sizeOverLifetime;
  Gradient colorOverLifetime;
  Vec3 velocityOverLifetime{0.0f};  // added every second, local or world as the simulation

  // --- drawing ---
  std::shared_ptr<const Texture> texture;
  SpriteBlend blend = SpriteBlend::Alpha;
  SpriteAlignment alignment = SpriteAlignment::View;

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  // Advances by `dt` seconds (what Update does with the frame time).
  void Simulate(float dt);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  // Playing or with live particles.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  float Time() const { return time_; }

  // Sprites for a camera with these axes, appended to `out`.
  void AppendSprites(const Vec3& camRight, const Vec3& camUp, const Vec3& camForward,
                     std::vector<SpriteInstance>& out) const;

  RegistrySlot registrySlot;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Rand();  // 0 … 1
  float Pick(const MinMax& m) { return m.min + (m.max - m.min) * Rand(); }
  Vec3 RandomUnit();
  void EmitOne();
  void Restart();

  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;  // within the current cycle
  float delayLeft_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed by the rate
  float distanceCarry_ = 0;
  std::vector<int> burstDone_;  // cycles of each burst done this loop
  bool hasLastPosition_ = false;
  Vec3 lastPosition_{0.0f};
  uint64_t rng_;
  std::vector<Particle> particles_;
};

}  // namespace engine

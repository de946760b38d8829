// Particle simulation.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/time.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
uint64_t NextSeed() {
  // Effects have their own random numbers, so that whether they are drawn
  // never changes the game's random sequence; seeded by creation order, so
  // a screenshot is repeatable.
  static uint64_t counter = 0x9E3779B97F4A7C15ull;
  counter += 0x9E3779B97F4A7C15ull;
  // The low bit keeps the seed from being zero, a state the shifts in Rand could never leave.
  return counter | 1;
}
}  // namespace

// Finds the first key at or after t and blends from the one before; outside the keys the end
// values hold. Keys (0, 1) and (1, 0) give 0.75 at t 0.25. Two keys with the same t make a step,
// with the earlier one's value at that t.
float Curve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].x) {
      float span = keys[i].x - keys[i - 1].x;
      float f = span > 0 ? (t - keys[i - 1].x) / span : 1.0f;
      return Lerp(keys[i - 1].y, keys[i].y, f);
    }
  return keys.back().y;
}

Vec4 Gradient::Evaluate(float t) const {
  if (keys.empty()) return Vec4(1.0f);
  if (t <= keys.front().t) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].t) {
      float span = keys[i].t - keys[i - 1].t;
      float f = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
      return glm::mix(keys[i - 1].color, keys[i].color, f);
    }
  return keys.back().color;
}

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// A xorshift step. The top 24 bits fit a float exactly, and dividing by 2^24 gives 0 up to, but
// not including, 1.
float ParticleSystem::Rand() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  return static_cast<float>((rng_ >> 40) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// An even height in -1 … 1 with an even angle spreads directions evenly over the sphere. The max
// guards the root against rounding below zero.
Vec3 ParticleSystem::RandomUnit() {
  float z = Rand() * 2.0f - 1.0f, a = Rand() * 6.2831853f;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(a), z, r * std::sin(a));
}

// Resets the emission clock but leaves live particles alone. Forgetting the last position keeps a
// move made while stopped from emitting a trail.
void ParticleSystem::Restart() {
  time_ = 0;
  delayLeft_ = startDelay;
  emitCarry_ = 0;
  distanceCarry_ = 0;
  burstDone_.assign(bursts.size(), 0);
  hasLastPosition_ = false;
}

// Does nothing while emitting. A one-shot effect that has finished emitting starts again, even
// with particles still alive.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  if (!playing_ || !emitting_) Restart();
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  emitting_ = false;
  if (clear) Clear();
}

// Works whether or not the system is playing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit new particles are dropped, not kept for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec3 pos(0.0f), dir(0, 1, 0);
  switch (shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere:
      dir = RandomUnit();
      // The cube root fills the volume evenly; without it particles would crowd at the centre. A
      // draw of 0.125 lands at half the radius.
      pos = dir * (radius * std::cbrt(Rand()));
      break;
    case ParticleShape::Hemisphere:
      dir = RandomUnit();
      dir.y = std::fabs(dir.y);
      pos = dir * (radius * std::cbrt(Rand()));
      break;
    case ParticleShape::Cone: {
      // The square root does the same for the area of the base disc.
      float a = Rand() * 6.2831853f, r = radius * std::sqrt(Rand());
      pos = Vec3(r * std::cos(a), 0, r * std::sin(a));
      // The tilt grows from the axis to the rim: half the radius with angle 25 leans 12.5 degrees.
      // A zero radius has no rim, so the tilt is random.
      float tilt = glm::radians(angle) * (radius > 0 ? r / radius : Rand());
      dir = Vec3(std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a));
      break;
    }
    case ParticleShape::Circle: {
      float a = Rand() * 6.2831853f;
      dir = Vec3(std::cos(a), 0, std::sin(a));
      pos = dir * radius;
      break;
    }
    case ParticleShape::Box:
      pos = (Vec3(Rand(), Rand(), Rand()) - 0.5f) * boxSize;
      break;
  }
  Particle p;
  float speed = Pick(startSpeed);
  p.position = pos;
  p.velocity = dir * speed;
  if (simulationSpace == SimulationSpace::World) {
    const Mat4& m = transform().LocalToWorldMatrix();
    p.position = Vec3(m * Vec4(pos, 1.0f));
    // With w 0 the object's position does not enter the direction, and normalizing keeps its scale
    // out of the speed. The tiny offset avoids dividing by zero when the scale is zero.
    p.velocity = glm::normalize(Vec3(m * Vec4(dir, 0.0f)) + Vec3(1e-9f)) * speed;
  }
  // The floor keeps age / lifetime in Simulate from dividing by zero.
  p.lifetime = std::max(1e-3f, Pick(startLifetime));
  p.startSize = Pick(startSize);
  p.size = p.startSize * sizeOverLifetime.Evaluate(0.0f);
  p.rotation = Pick(startRotation);
  p.angularVelocity = Pick(angularVelocity);
  p.startColor = glm::mix(startColor, startColor2, Rand());
  p.color = p.startColor * colorOverLifetime.Evaluate(0.0f);
  particles_.push_back(p);
}

// Emits first, then moves and ages everything, so particles born in this call also advance by the
// full `dt`. Motion runs after Stop too, which lets live particles finish.
void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Emission.
  if (playing_ && emitting_) {
    float run = dt;
    // The delay uses up part of the step: 0.3 left of a 0.5 step leaves 0.2 for emission.
    if (delayLeft_ > 0) {
      float d = std::min(delayLeft_, run);
      delayLeft_ -= d;
      run -= d;
    }
    // Loop by loop, so that bursts at the start of a loop are not missed
    // when a frame runs across the loop's end.
    const float length = std::max(duration, 1e-3f);
    // Bursts may be set after the system started playing.
    if (burstDone_.size() != bursts.size()) burstDone_.resize(bursts.size(), 0);
    while (run > 0 && emitting_) {
      float span = std::min(run, length - time_);
      float to = time_ + span;
      // The tolerance closes the loop when rounding leaves `to` just short of its end.
      bool loopEnds = to >= length - 1e-6f;
      emitCarry_ += rateOverTime * span;
      // Whole particles are emitted and the fraction carried. Rate 10 at 0.016 s owes 0.16 a
      // frame, so the first comes on the seventh frame, with about 0.12 left over.
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
      for (size_t b = 0; b < bursts.size(); ++b) {
        const Burst& burst = bursts[b];
        while (burstDone_[b] < burst.cycles) {
          float at = burst.time + burst.interval * static_cast<float>(burstDone_[b]);
          // A burst fires once its time lies before `to`; one exactly at the loop's end fires as
          // the loop closes. Times past the duration never fire. The while loop lets several
          // cycles fire in one long step.
          if (at > length || (at >= to && !(loopEnds && at <= length))) break;
          Emit(burst.count);
          ++burstDone_[b];
        }
      }
      time_ = to;
      run -= span;
      if (loopEnds) {
        if (looping) {
          time_ = 0;
          burstDone_.assign(bursts.size(), 0);
        } else {
          time_ = length;
          emitting_ = false;
        }
      }
    }
    if (rateOverDistance > 0) {
      Vec3 p = transform().Position();
      // The first step after a restart only records the position, as there is no distance to
      // measure yet.
      if (hasLastPosition_) {
        distanceCarry_ += glm::length(p - lastPosition_) * rateOverDistance;
        int n = static_cast<int>(distanceCarry_);
        distanceCarry_ -= static_cast<float>(n);
        Emit(n);
      }
      lastPosition_ = p;
      hasLastPosition_ = true;
    }
  }
  // Motion and ageing.
  Vec3 gravity(0, -kGravity * gravityModifier, 0);
  if (simulationSpace == SimulationSpace::Local) {
    // Gravity pulls down in the world, whatever the object's turn.
    gravity = transform().InverseTransformDirection(gravity);
  }
  // Clamped at zero so that strong drag stops a particle instead of reversing it. Drag 2 with a
  // 0.1 s step keeps 0.8 of the speed.
  float keep = std::max(0.0f, 1.0f - drag * dt);
  // Survivors are packed towards the front in their old order; w never passes i, so no unread
  // particle is overwritten.
  size_t w = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + (gravity + velocityOverLifetime) * dt) * keep;
    // Uses the velocity just updated, so the order of these two lines affects the path.
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    float t = p.age / p.lifetime;
    p.size = p.startSize * sizeOverLifetime.Evaluate(t);
    p.color = p.startColor * colorOverLifetime.Evaluate(t);
    particles_[w++] = p;
  }
  particles_.resize(w);
  // A finished one-shot counts as playing until its last particle dies.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AppendSprites(const Vec3& camRight, const Vec3& camUp, const Vec3& camForward,
                                   std::vector<SpriteInstance>& out) const {
  bool local = simulationSpace == SimulationSpace::Local;
  const Mat4& m = transform().LocalToWorldMatrix();
  float scale = 1.0f;
  if (local) {
    Vec3 s = transform().LossyScale();
    // The largest axis scales both sides of the sprite, so uneven object scale does not stretch
    // it. World-space particles ignore the object's scale.
    scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  for (const Particle& p : particles_) {
    SpriteInstance s;
    s.center = local ? Vec3(m * Vec4(p.position, 1.0f)) : p.position;
    SpriteAxes(alignment, Vec2(p.size * scale), p.rotation, camRight, camUp, camForward, s.right, s.up);
    s.color = p.color;
    out.push_back(s);
  }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::OnEnable() {
  RenderWorld::Get().particleSystems.Add(this, registrySlot);
  if (playOnAwake) {
    // Cleared first because Play returns early on a system that is already emitting; this way
    // enabling restarts it.
    playing_ = false;
    Play();
  }
}

void ParticleSystem::OnDisable() {
  RenderWorld::Get().particleSystems.Remove(registrySlot,
                                            [](ParticleSystem* p) -> RegistrySlot& { return p->registrySlot; });
  // Clears the particles too, so none reappear frozen when the object is enabled again.
  Stop(true);
}

}  // namespace engine

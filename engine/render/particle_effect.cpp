/*
 * Runs an effect's clock and turns it into particles in two stages. Step advances age and fade and
 * snapshots what placing depends on; the first particles() read afterwards calls Place, which
 * computes each particle afresh from that snapshot and from values hashed from the seed. Positions
 * are never integrated from frame to frame, so skipping reads does not change later ones.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/effect_system.h"

namespace engine {
namespace {

constexpr float kTurn = 6.2831853f;
constexpr float kFadeOutPerSecond = 3.0f;

// A stable value in [0, 1) from two integers: particle i's k-th random value.
float Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // Only 24 bits are kept because a float holds them exactly; the largest result, 0xFFFFFF /
  // 0x1000000, stays below 1.
  return (h & 0xFFFFFF) / float(0x1000000);
}

// The random values each particle draws, one slot each.
enum Draw : uint32_t { kPhase, kAngle, kSpin, kRadius, kRadiusScale, kHeight, kGrowth, kScale, kDraws };

float Curve(const ParticleShape& shape, float life, float t, int i) {
  switch (shape.curve) {
    case ParticleCurve::Constant: return 1.0f;
    case ParticleCurve::Arch: return std::sin(life * 3.1415927f);
    case ParticleCurve::FadeOut: return 1.0f - life;
    case ParticleCurve::Pulse: return 0.5f + 0.5f * std::sin(shape.pulseRate * t + float(i));
  }
  return 1.0f;
}

}  // namespace

// shape_ is declared after the public fields and so initialised last; the defaults are read from
// the argument before the move empties it.
ParticleEffect::ParticleEffect(std::shared_ptr<const ParticleShape> shape)
    : loop(shape ? shape->loop : true),
      color(shape ? shape->color : Color{1, 1, 1, 1}),
      duration(shape ? shape->duration : 1.0f),
      shape_(std::move(shape)) {}

void ParticleEffect::OnAttached() { EffectSystem::Join(*this); }

void ParticleEffect::OnCreated() {
  if (playOnCreate) Play();
}

void ParticleEffect::Play() {
  playing_ = true;
  age_ = 0.0f;
  fade_ = 1.0f;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Step(float dt) {
  // A negative age means Play was never called, so the clock stays still. After a stop it keeps
  // running, and particles move on while they fade.
  if (age_ >= 0.0f) {
    age_ += dt;
    if (playing_ && !loop && age_ >= duration) playing_ = false;
    if (!playing_) fade_ = std::max(0.0f, fade_ - dt * kFadeOutPerSecond);
  }
  // Marking the empty list as placed keeps particles() from calling Place, which dereferences
  // shape_ unchecked.
  if (!shape_ || !object() || age_ < 0.0f || (!playing_ && fade_ <= 0.0f)) {
    particles_.clear();
    placed_ = true;
    return;
  }
  // The emitter's world position changes only with its transform version.
  if (const unsigned long long v = object()->transformVersion(); v != centreVersion_) {
    placing_.centre = object()->position();
    centreVersion_ = v;
  }
  placing_.size = size;
  placing_.alpha = color.a;
  placing_.age = age_;
  // Place divides by the cycle, so a zero duration must not get through.
  placing_.cycle = std::max(0.1f, duration);
  placing_.fade = fade_;
  placing_.seed = seed_;
  placed_ = false;
}

void ParticleEffect::DrawValues(uint32_t seed) const {
  const ParticleShape& sh = *shape_;
  draws_.clear();
  draws_.reserve(size_t(std::max(0, sh.count)));
  for (int i = 0; i < sh.count; ++i) {
    // Each particle owns kDraws (8) consecutive slots: particle 2's kRadius is slot 2 * 8 + 3 =
    // 19. Reordering the enum changes how every seed looks.
    auto draw = [&](Draw k) { return Hash(seed, uint32_t(i) * kDraws + k); };
    Draws d;
    d.phase = sh.randomPhase ? draw(kPhase) : 0.0f;
    // With count 4, particle 1 and an angle value of 0.5 give (1 + 0.5) / 4 = 0.375 turns.
    d.turns = sh.evenSpread ? (float(i) + sh.angle.At(draw(kAngle))) / float(sh.count)
                            : sh.angle.At(draw(kAngle));
    d.spin = sh.spin.At(draw(kSpin));
    d.radius = sh.radius.At(draw(kRadius));
    d.radiusScale = sh.radiusScale.At(draw(kRadiusScale));
    d.height = sh.height.At(draw(kHeight));
    d.growth = sh.heightGrowth.At(draw(kGrowth));
    d.scale = sh.scale.At(draw(kScale));
    draws_.push_back(d);
  }
  drawn_ = true;
  drawnSeed_ = seed;
}

void ParticleEffect::Place() const {
  placed_ = true;
  const Placing& at = placing_;
  if (!drawn_ || drawnSeed_ != at.seed) DrawValues(at.seed);
  const ParticleShape& sh = *shape_;
  const Vec3 c = at.centre;
  const float s = at.size, t = at.age, cycle = at.cycle;
  particles_.clear();
  particles_.reserve(draws_.size());
  for (int i = 0; i < int(draws_.size()); ++i) {
    const Draws& d = draws_[size_t(i)];
    // At t = 2.5, cycle 2 and phase 0.3, the sum 1.55 wraps to a life of 0.55.
    const float life = sh.clock == ParticleClock::Cycle ? std::fmod(t / cycle + d.phase, 1.0f)
                                                        : std::clamp(t / cycle, 0.0f, 1.0f);
    const float a = d.turns * kTurn + d.spin * t;
    const float r = d.radiusScale * (d.radius + sh.radiusGrowth * life) * s;
    // The bob follows the angle, not the time, so a particle without spin keeps a constant offset.
    const float y = d.height + d.growth * life + sh.bob * std::sin(sh.bobRate * a);
    Particle p;
    p.position = c + Vec3(std::cos(a) * r, y * s, std::sin(sh.depthTwist * a) * r);
    p.curve = Curve(sh, life, t, i);
    p.alpha = at.alpha * p.curve * at.fade;
    p.scale = d.scale;
    particles_.push_back(p);
  }
}

}  // namespace engine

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
  if (age_ >= 0.0f) {
    age_ += dt;
    if (playing_ && !loop && age_ >= duration) playing_ = false;
    if (!playing_) fade_ = std::max(0.0f, fade_ - dt * kFadeOutPerSecond);
  }
  Place();
}

void ParticleEffect::Place() {
  particles_.clear();
  if (!shape_ || !object() || age_ < 0.0f || (!playing_ && fade_ <= 0.0f)) return;
  const ParticleShape& sh = *shape_;
  const Vec3 c = object()->position();
  const float s = size, t = age_, cycle = std::max(0.1f, duration);
  particles_.reserve(size_t(std::max(0, sh.count)));
  for (int i = 0; i < sh.count; ++i) {
    auto draw = [&](Draw k) { return Hash(seed_, uint32_t(i) * kDraws + k); };
    const float life = sh.clock == ParticleClock::Cycle
                           ? std::fmod(t / cycle + (sh.randomPhase ? draw(kPhase) : 0.0f), 1.0f)
                           : std::clamp(t / cycle, 0.0f, 1.0f);
    const float turns = sh.evenSpread ? (float(i) + sh.angle.At(draw(kAngle))) / float(sh.count)
                                      : sh.angle.At(draw(kAngle));
    const float a = turns * kTurn + sh.spin.At(draw(kSpin)) * t;
    const float r = sh.radiusScale.At(draw(kRadiusScale)) *
                    (sh.radius.At(draw(kRadius)) + sh.radiusGrowth * life) * s;
    const float y = sh.height.At(draw(kHeight)) + sh.heightGrowth.At(draw(kGrowth)) * life +
                    sh.bob * std::sin(sh.bobRate * a);
    Particle p;
    p.position = c + Vec3(std::cos(a) * r, y * s, std::sin(sh.depthTwist * a) * r);
    p.curve = Curve(sh, life, t, i);
    p.alpha = color.a * p.curve * fade_;
    p.scale = sh.scale.At(draw(kScale));
    particles_.push_back(p);
  }
}

}  // namespace engine

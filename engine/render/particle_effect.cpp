#include "engine/render/particle_effect.h"

#include <algorithm>

namespace engine {
namespace {

Color DefaultColor(ParticleKind k) {
  switch (k) {
    case ParticleKind::Sparkle: return {1.0f, 0.95f, 0.55f, 1};
    case ParticleKind::Flies: return {0.12f, 0.12f, 0.14f, 1};
    case ParticleKind::CleanBurst: return {0.7f, 0.93f, 1.0f, 1};
    case ParticleKind::Ray: return {1.0f, 0.98f, 0.8f, 0.8f};
  }
  return {1, 1, 1, 1};
}

}  // namespace

ParticleEffect::ParticleEffect(ParticleKind kind)
    : loop(kind != ParticleKind::CleanBurst),
      playOnCreate(true),
      color(DefaultColor(kind)),
      kind_(kind) {}

void ParticleEffect::OnCreated() {
  if (playOnCreate) Play();
}

void ParticleEffect::Play() {
  playing_ = true;
  age_ = 0.0f;
  fade_ = 1.0f;
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::Advance(float dt) {
  if (age_ < 0.0f) return;
  age_ += dt;
  if (playing_ && !loop && age_ >= duration) playing_ = false;
  if (!playing_) fade_ = std::max(0.0f, fade_ - dt * 3.0f);
}

}  // namespace engine

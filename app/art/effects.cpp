// The game's particle effects as shapes (engine/render/particle_shape.h says how each number
// places a particle), registered under "Effect/...".
#include "app/art/art_kit.h"
#include "engine/core/asset_store.h"
#include "engine/render/particle_shape.h"

namespace art {
namespace {

using engine::ParticleClock;
using engine::ParticleCurve;
using engine::ParticleShape;
using engine::ParticleSprite;

// A sprite of this size; `follows` names the sides that grow and shrink with the curve.
enum Follows { kNeither, kWidth, kHeight, kBoth };
ParticleSprite Sprite(float w, float h, Follows follows = kNeither) {
  ParticleSprite s;
  s.size = {w, h};
  s.widthFollowsCurve = follows == kWidth || follows == kBoth;
  s.heightFollowsCurve = follows == kHeight || follows == kBoth;
  return s;
}

// Twinkling stars around a pick-up: each grows and shrinks as it rises, with a cross of light.
ParticleShape Sparkle() {
  ParticleShape s;
  s.count = 10;
  s.color = {1.0f, 0.95f, 0.55f, 1};
  s.randomPhase = true;
  s.radius = {0.3f, 0.9f};
  s.height = {0.2f, 1.1f};
  s.heightGrowth = {0.3f, 0.3f};
  s.curve = ParticleCurve::Arch;
  s.sprites = {Sprite(0.28f, 0.28f, kBoth), Sprite(0.07f, 0.5f, kHeight),  // a twinkle cross
               Sprite(0.5f, 0.07f, kWidth)};
  return s;
}

// A few dark flies buzzing in loops over dirt, with pale wings.
ParticleShape Flies() {
  ParticleShape s;
  s.count = 4;
  s.color = {0.12f, 0.12f, 0.14f, 1};
  s.spin = {2.5f, 4.5f};
  s.radius = {0.25f, 0.55f};
  s.depthTwist = 1.3f;
  s.height = {0.5f, 0.5f};
  s.bob = 0.15f;
  s.bobRate = 2.3f;
  ParticleSprite wing = Sprite(0.16f, 0.07f);
  wing.lift = 0.05f;
  wing.tint = engine::Color{0.9f, 0.95f, 1.0f, 0.6f};
  s.sprites = {Sprite(0.12f, 0.1f), wing};
  return s;
}

// A one-off ring of bubbles flying out and up when a spot is cleaned.
ParticleShape CleanBurst() {
  ParticleShape s;
  s.count = 16;
  s.color = {0.7f, 0.93f, 1.0f, 1};
  s.loop = false;
  s.clock = ParticleClock::Once;
  s.evenSpread = true;
  s.radius = {0.2f, 0.2f};
  s.radiusScale = {0.7f, 1.2f};
  s.radiusGrowth = 1.1f;
  s.height = {0.2f, 0.2f};
  s.heightGrowth = {0.0f, 1.2f};
  s.scale = {1.0f, 0.32f / 0.18f};
  s.curve = ParticleCurve::FadeOut;
  s.sprites = {Sprite(0.18f, 0.18f)};
  return s;
}

// Slowly turning beams of light rising from the object.
ParticleShape Ray() {
  ParticleShape s;
  s.count = 6;
  s.color = {1.0f, 0.98f, 0.8f, 0.8f};
  s.evenSpread = true;
  s.angle = {0.0f, 0.0f};
  s.spin = {0.6f, 0.6f};
  s.radius = {0.45f, 0.45f};
  s.height = {1.1f, 1.1f};
  s.curve = ParticleCurve::Pulse;
  ParticleSprite beam = Sprite(0.22f, 2.2f);
  beam.upright = true;
  s.sprites = {beam};
  return s;
}

}  // namespace

const std::vector<std::string>& EffectPaths() {
  static const std::vector<std::string> paths = {"Effect/Sparkle", "Effect/Flies",
                                                 "Effect/CleanBurst", "Effect/Ray"};
  return paths;
}

void RegisterEffects() {
  using engine::AssetStore;
  AssetStore::Register<ParticleShape>("Effect/Sparkle",
                                           std::make_shared<ParticleShape>(Sparkle()));
  AssetStore::Register<ParticleShape>("Effect/Flies",
                                           std::make_shared<ParticleShape>(Flies()));
  AssetStore::Register<ParticleShape>("Effect/CleanBurst",
                                           std::make_shared<ParticleShape>(CleanBurst()));
  AssetStore::Register<ParticleShape>("Effect/Ray",
                                           std::make_shared<ParticleShape>(Ray()));
}

}  // namespace art

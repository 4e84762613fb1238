#include "engine/render/effect_system.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/particle_effect.h"

namespace engine {
namespace {

struct SceneEffects {
  WeakList<ParticleEffect> list;
  uint32_t joined = 0;
};

// Mixes the game's seed with the effect's number (a 64-bit finaliser, folded to 32 bits).
uint32_t EffectSeed(uint64_t gameSeed, uint32_t number) {
  uint64_t h = gameSeed ^ (uint64_t(number) + 0x9E3779B97F4A7C15ull + (gameSeed << 6));
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return uint32_t(h ^ (h >> 32));
}

}  // namespace

WeakList<ParticleEffect>& EffectSystem::EffectsOf(const Scene& scene) {
  return scene.state<SceneEffects>().list;
}

void EffectSystem::Join(ParticleEffect& effect) {
  SceneEffects& effects = effect.scene()->state<SceneEffects>();
  effects.list.DropGone();
  effects.list.Add(&effect);
  effect.SetSeed(EffectSeed(Random::CurrentSeed(), effects.joined++));
}

void EffectSystem::LateStep(float dt) {
  Scene* scene = engine().scene();
  if (!scene) return;
  // A step creates and destroys nothing, so the list holds still under the loop.
  WeakList<ParticleEffect>& effects = EffectsOf(*scene);
  bool gone = false;
  for (size_t i = 0; i < effects.size(); ++i) {
    ParticleEffect* e = effects.At(i);
    if (!e)
      gone = true;
    else if (e->IsLive())
      e->Step(dt);
  }
  // Effects gone since the last one joined are dropped once, not stepped over every frame.
  if (gone) effects.DropGone();
}

}  // namespace engine

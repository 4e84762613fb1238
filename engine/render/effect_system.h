#pragma once
// Steps every particle effect of the engine's scene in the late phase of each frame (after the
// frame updates, with agents and animation), whether or not anything is drawn. Effects join
// their scene's list when attached and get their seed there: a hash of the game's random seed
// and the effect's number in the scene.
#include "engine/core/system.h"
#include "engine/core/weak_list.h"

namespace engine {

class ParticleEffect;

class EffectSystem : public System {
 public:
  void LateStep(float dt) override;

  // Every effect of the scene, in the order they were attached.
  static WeakList<ParticleEffect>& EffectsOf(const Scene& scene);
  // Adds an effect to its scene's list and seeds it.
  static void Join(ParticleEffect& effect);
};

}  // namespace engine

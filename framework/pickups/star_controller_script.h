#pragma once
// A 3D star in a stage: it spins until something touches its trigger, then counts one star
// into the stage's picked-up stars (once), sparkles, plays its pick-up animation and sound and
// removes itself after a second.
//
// The pick-up object carries a trigger Collider and a SoundSource, and has the direct children
// "Star" (the visible star, with an AnimPlayer that plays the pick-up when enabled) and
// "kirakira" (a ParticleEffect). Nothing is wired.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class AnimPlayer;
class ParticleEffect;
}  // namespace engine

namespace Brimvale {

class StarControllerScript : public engine::Component {
 public:
  static constexpr float ROTATE_SPEED = 50.0f;  // degrees per second
  engine::Ref<engine::SceneObject> Star;
  engine::AnimPlayer* StarAnim = nullptr;
  engine::ParticleEffect* KiraParticle = nullptr;
  bool GetFlg = false;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
  void OnOverlapBegin(engine::Collider& other) override;
};

}  // namespace Brimvale

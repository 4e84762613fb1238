#pragma once
// A flat star taking part in 2D physics: when a 2D collider touches its trigger it counts one
// star into the stage's picked-up stars (once), sparkles, hides its picture after 0.2 s and
// removes itself after a second.
//
// The pick-up object carries a trigger Collider2D and a SoundSource, and has the direct
// children "Star2D" (the picture) and "kirakira" (a ParticleEffect). Nothing is wired.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class ParticleEffect;
}

namespace Brimvale {

class Star2dControlScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Star;
  engine::ParticleEffect* KiraParticle = nullptr;
  bool GetFlg = false;

  static constexpr float PICTURE_HIDE_DELAY = 0.2f;
  static constexpr float DESTROY_DELAY = 1.0f;

  void OnBeforeFirstUpdate() override;
  void OnOverlapBegin2D(engine::Collider2D& other) override;
};

}  // namespace Brimvale

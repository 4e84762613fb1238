#pragma once
// One pick-up, coin or star, 3D or flat: what the four pick-up classes share. When something
// touches its trigger it counts itself once into the stage's picked-up coins or stars, sparkles,
// plays its sound and removes itself a second later.
//   - 3D (PickupKind::flat false): the visible child spins about its own `spinAxis` at
//     ROTATE_SPEED until the pick-up; the child's AnimPlayer, disabled until then, plays the
//     pick-up when enabled. Only 3D trigger contacts count.
//   - flat: takes part in 2D physics; no spin and no animation; the picture (the visible
//     child) goes PICTURE_HIDE_DELAY after the contact. Only 2D trigger contacts count.
//
// The pick-up object carries the trigger of its physics kind and a SoundSource, and has the
// direct children named by its kind (the visible one) and "kirakira" (a ParticleEffect), found
// by name before the first frame update: nothing is wired. A missing child is logged with the
// pick-up's name; the pick-up still counts when touched. Whatever touches the trigger counts:
// which movers can touch it is the stage's physics setup.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class AnimPlayer;
class ParticleEffect;
}  // namespace engine

namespace Brimvale {

// What tells the pick-ups apart.
struct PickupKind {
  const char* visibleChild;  // the direct child that shows the pick-up
  bool flat;                 // 2D physics, a picture instead of a spinning model
  bool star;                 // counts into the picked-up stars, else the coins
  engine::Vec3 spinAxis;     // 3D only: the visible child's own axis it spins about
};

class Pickup : public engine::Component {
 public:
  static constexpr float ROTATE_SPEED = 50.0f;  // degrees per second
  static constexpr float PICTURE_HIDE_DELAY = 0.2f;
  static constexpr float DESTROY_DELAY = 1.0f;

  engine::ParticleEffect* KiraParticle = nullptr;
  bool GetFlg = false;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
  void OnOverlapBegin(engine::Collider& other) override;
  void OnOverlapBegin2D(engine::Collider2D& other) override;

 protected:
  explicit Pickup(const PickupKind& kind) : kind_(kind) {}

  // The visible child and, for a 3D pick-up, its animation (the given classes name them).
  engine::Ref<engine::SceneObject> visible_;
  engine::AnimPlayer* visibleAnim_ = nullptr;

 private:
  void Take();

  const PickupKind kind_;
};

}  // namespace Brimvale

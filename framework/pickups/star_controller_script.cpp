/*
 * Spins the star child until the first contact, then counts one star and starts the sparkle,
 * animation and sound. The star goes into the temporary count, which the HUD adds to the stored
 * stars.
 */
#include "framework/pickups/star_controller_script.h"

#include "engine/anim/anim_player.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/particle_effect.h"
#include "framework/data/global_data_script.h"
#include "framework/pickups/pickup_parts.h"

namespace Brimvale {

void StarControllerScript::OnBeforeFirstUpdate() {
  GetFlg = false;
  Star = FindPickupChild(*object(), "Star");
  StarAnim = Star ? Star->Find<engine::AnimPlayer>() : nullptr;
  // Disabled until the contact handler enables it, which starts the pick-up animation.
  if (StarAnim) StarAnim->SetEnabled(false);
  KiraParticle = StoppedSparkle(*object());
}

void StarControllerScript::OnUpdate() {
  if (GetFlg) return;
  if (auto* star = Star.get()) {
    star->TurnInParent(engine::Vec3(0, 1, 0), ROTATE_SPEED * engine::Time::Delta());
  }
}

void StarControllerScript::OnOverlapBegin(engine::Collider& /*other*/) {
  if (GetFlg) return;
  // Set first, because the object lives for another second and can be touched again meanwhile.
  GetFlg = true;
  PlaySparkle(KiraParticle);
  if (StarAnim) StarAnim->SetEnabled(true);
  GlobalDataScript::SetTempStar(GlobalDataScript::TempStar() + 1);
  scene()->Destroy(object(), 1.0f);
  PlayPickupSound(*object());
}

}  // namespace Brimvale

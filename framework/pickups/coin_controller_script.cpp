/*
 * Spins the coin child until the first contact, then counts one coin and starts the sparkle,
 * animation and sound. GetFlg links the steps: once set, it stops the spin and blocks further
 * contacts.
 */
#include "framework/pickups/coin_controller_script.h"

#include "engine/anim/anim_player.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/particle_effect.h"
#include "framework/data/global_data_script.h"
#include "framework/pickups/pickup_parts.h"

namespace Brimvale {

void CoinControllerScript::OnBeforeFirstUpdate() {
  GetFlg = false;
  Coin = FindPickupChild(*object(), "Coin");
  CoinAnim = Coin ? Coin->Find<engine::AnimPlayer>() : nullptr;
  // Held disabled so that enabling it on contact is what starts the pick-up animation.
  if (CoinAnim) CoinAnim->SetEnabled(false);
  KiraParticle = StoppedSparkle(*object());
}

void CoinControllerScript::OnUpdate() {
  if (GetFlg) return;
  if (auto* coin = Coin.get()) {
    coin->TurnInParent(engine::Vec3(0, 0, 1), ROTATE_SPEED * engine::Time::Delta());
  }
}

void CoinControllerScript::OnOverlapBegin(engine::Collider& /*other*/) {
  if (GetFlg) return;
  GetFlg = true;
  PlaySparkle(KiraParticle);
  if (CoinAnim) CoinAnim->SetEnabled(true);
  GlobalDataScript::SetTempCoin(GlobalDataScript::TempCoin() + 1);
  // The one-second delay leaves time for the effects before the object goes.
  scene()->Destroy(object(), 1.0f);
  PlayPickupSound(*object());
}

}  // namespace Brimvale

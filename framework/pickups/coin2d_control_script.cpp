/*
 * Counts a touched flat coin once: setup finds the picture and the sparkle, and the first overlap
 * adds to the temporary coins and schedules both removals.
 */
#include "framework/pickups/coin2d_control_script.h"

#include "engine/core/scene.h"
#include "framework/data/global_data_script.h"
#include "framework/pickups/pickup_parts.h"

namespace Brimvale {

void Coin2dControlScript::OnBeforeFirstUpdate() {
  GetFlg = false;
  Coin = FindPickupChild(*object(), "Coin2D");
  KiraParticle = StoppedSparkle(*object());
}

void Coin2dControlScript::OnOverlapBegin2D(engine::Collider2D& /*other*/) {
  if (GetFlg) return;
  // Set first, because the object lives on until DESTROY_DELAY and may be touched again.
  GetFlg = true;
  PlaySparkle(KiraParticle);
  GlobalDataScript::SetTempCoin(GlobalDataScript::TempCoin() + 1);
  if (auto* coin = Coin.get()) scene()->Destroy(coin, PICTURE_HIDE_DELAY);
  scene()->Destroy(object(), DESTROY_DELAY);
  PlayPickupSound(*object());
}

}  // namespace Brimvale

/*
 * Counts a touched flat star once: setup finds the picture and the sparkle, and the first overlap
 * adds to the temporary stars and schedules both removals.
 */
#include "framework/pickups/star2d_control_script.h"

#include "engine/core/scene.h"
#include "framework/data/global_data_script.h"
#include "framework/pickups/pickup_parts.h"

namespace Brimvale {

void Star2dControlScript::OnBeforeFirstUpdate() {
  GetFlg = false;
  Star = FindPickupChild(*object(), "Star2D");
  KiraParticle = StoppedSparkle(*object());
}

void Star2dControlScript::OnOverlapBegin2D(engine::Collider2D& /*other*/) {
  if (GetFlg) return;
  // Closes the star to further overlaps during the delay before it is destroyed.
  GetFlg = true;
  PlaySparkle(KiraParticle);
  GlobalDataScript::SetTempStar(GlobalDataScript::TempStar() + 1);
  if (auto* star = Star.get()) scene()->Destroy(star, PICTURE_HIDE_DELAY);
  scene()->Destroy(object(), DESTROY_DELAY);
  PlayPickupSound(*object());
}

}  // namespace Brimvale

/*
 * Button handler that zeroes the stage's coins and stars and then opens the item collection scene.
 */
#include "framework/hud/btn_next_collection_script.h"

#include "engine/core/engine.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/play_own_sound.h"

namespace Brimvale {

BtnNextCollectionScript::BtnNextCollectionScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnNextCollectionScript::PointerUpUI() {
  PlayOwnSound(object());
  // The store is static and outlives the scene, so the pick-ups would otherwise remain in it.
  GlobalDataScript::SetTempCoin(0);
  GlobalDataScript::SetTempStar(0);
  engine::Engine::Get().LoadScene(GlobalDataScript::SCENE_ITEM_COLLECTION);
}

}  // namespace Brimvale

/*
 * Button handler that loads whichever scene the data store names at the moment of release, so a
 * name set after construction still counts.
 */
#include "framework/hud/btn_game_back_script.h"

#include "engine/core/engine.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/play_own_sound.h"

namespace Brimvale {

BtnGameBackScript::BtnGameBackScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnGameBackScript::PointerUpUI() {
  PlayOwnSound(object());
  engine::Engine::Get().LoadScene(GlobalDataScript::GameSceneName());
}

}  // namespace Brimvale

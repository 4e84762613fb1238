/*
 * Button handler that zeroes the stage's coins and stars and asks for NEXT through the game mode;
 * it loads no scene and leaves the level number alone.
 */
#include "framework/hud/btn_retry_script.h"

#include "framework/data/global_data_script.h"
#include "framework/hud/play_own_sound.h"

namespace Brimvale {

BtnRetryScript::BtnRetryScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnRetryScript::PointerUpUI() {
  PlayOwnSound(object());
  GlobalDataScript::SetTempCoin(0);
  GlobalDataScript::SetTempStar(0);
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::NEXT);
}

}  // namespace Brimvale

/*
 * Button handler for a cleared stage: it books the clear, reports it to analytics and lets
 * LeaveStage pick what comes next.
 */
#include "framework/hud/btn_next_lv_script.h"

#include "framework/analytics/firebase_controller_script.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/leave_stage.h"
#include "framework/hud/play_own_sound.h"

namespace Brimvale {

BtnNextLvScript::BtnNextLvScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnNextLvScript::PointerUpUI() {
  PlayOwnSound(object());
  GlobalDataScript::ClearStage();
  FirebaseControllerScript::FirebaseEventSend("Level", GlobalDataScript::NowLevel(), "LevelClear");
  // Reads the progress and star totals as they stand after ClearStage.
  LeaveStage();
}

}  // namespace Brimvale

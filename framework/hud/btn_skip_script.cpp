/*
 * Skips a level once its reward is granted: the press only posts the id, and OnUpdate polls for
 * the grant and does nothing until it comes.
 */
#include "framework/hud/btn_skip_script.h"

#include "framework/analytics/firebase_controller_script.h"
#include "framework/data/global_data_script.h"

namespace Brimvale {

BtnSkipScript::BtnSkipScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnSkipScript::PointerUpUI() {
  GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::SKIP);
}

void BtnSkipScript::OnUpdate() {
  if (!GlobalDataScript::CheckRewardFlg(GlobalDataScript::E_REWARD_ID::SKIP)) return;
  GlobalDataScript::SetTempCoin(0);
  GlobalDataScript::SetTempStar(0);
  GlobalDataScript::SetNowLevel(GlobalDataScript::NextLevel());
  FirebaseControllerScript::FirebaseEventSend("Level", GlobalDataScript::NowLevel(), "LevelSkip");
  // The mode is set directly instead of through LeaveStage, which could load a reward scene first.
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::NEXT);
}

}  // namespace Brimvale

/*
 * Turns a granted reward into a multiplied stage payout. The press only posts a reward id;
 * OnUpdate polls for the grant, raises the stage's coins, books the clear and starts the counter
 * animation. Later updates watch AnimMode until it reads END and then leave the stage.
 */
#include "framework/hud/btn_game_clear_bonus_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/analytics/firebase_controller_script.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/leave_stage.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

BtnGameClearBonusScript::BtnGameClearBonusScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnGameClearBonusScript::OnBeforeFirstUpdate() {
  CoinAnim = object()->Find<CoinGetAnimScript>();
  if (!CoinAnim) engine::log::Error("BtnGameClearBonusScript: no CoinGetAnimScript on its object");
  ui::SetText(TxtNum, "x" + std::to_string(GlobalDataScript::BonusUpGameCoinRate()));
}

void BtnGameClearBonusScript::PointerUpUI() {
  GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::CLEAR_BONUS);
}

void BtnGameClearBonusScript::OnUpdate() {
  if (GlobalDataScript::CheckRewardFlg(GlobalDataScript::E_REWARD_ID::CLEAR_BONUS)) {
    // Kept in a local because SetTempCoin overwrites it and the animation still needs the old
    // amount. With t = 20 and r = 5 the stage's coins become 100, and the counter starts at
    // CoinCount + 20 with 80 to add.
    const int t = GlobalDataScript::TempCoin();
    const int r = GlobalDataScript::BonusUpGameCoinRate();
    GlobalDataScript::SetTempCoin(t * r);
    FirebaseControllerScript::FirebaseEventSend("Level", GlobalDataScript::NowLevel(),
                                                "LevelClear");
    if (CoinAnim) CoinAnim->AnimStart(GlobalDataScript::CoinCount() + t, t * r - t);
    GlobalDataScript::ClearStage();
    // Without a fly-in there is nothing to wait for.
    if (!CoinAnim) LeaveStage();
  }
  // Going back to IDLE first makes this branch run once per fly-in; left at END, it would call
  // LeaveStage on each update.
  if (CoinAnim && CoinAnim->AnimMode == CoinGetAnimScript::END) {
    CoinAnim->AnimMode = CoinGetAnimScript::IDLE;
    LeaveStage();
  }
}

}  // namespace Brimvale

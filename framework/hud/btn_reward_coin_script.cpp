/*
 * Pays a set number of coins through the reward flow. PointerUpUI posts the reward id, OnUpdate
 * polls for the grant, starts the animation and adds the coins, and a later END is put back to
 * IDLE.
 */
#include "framework/hud/btn_reward_coin_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

BtnRewardCoinScript::BtnRewardCoinScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnRewardCoinScript::OnBeforeFirstUpdate() {
  CoinAnim = object()->Find<CoinGetAnimScript>();
  if (!CoinAnim) engine::log::Error("BtnRewardCoinScript: no CoinGetAnimScript on its object");
  if (GlobalDataScript::CollectionCoinNum() < 1) {
    object()->SetLive(false);
    return;
  }
  object()->SetLive(true);
  ui::SetText(TxtNum, "+" + std::to_string(GlobalDataScript::CollectionCoinNum()));
}

void BtnRewardCoinScript::PointerUpUI() {
  // A missing CoinAnim blocks the press as well, so no reward is requested without the component.
  if (CoinAnim && CoinAnim->AnimMode == CoinGetAnimScript::IDLE) {
    GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::COINT_GET);
  }
}

void BtnRewardCoinScript::OnUpdate() {
  if (GlobalDataScript::CheckRewardFlg(GlobalDataScript::E_REWARD_ID::COINT_GET)) {
    const int add = GlobalDataScript::CollectionCoinNum();
    // Has to come before SetCoinCount, because the animation starts from the old total: with 100
    // coins and add = 30 it counts 100 to 130, while the store holds 130 at once.
    if (CoinAnim) CoinAnim->AnimStart(GlobalDataScript::CoinCount(), add);
    GlobalDataScript::SetCoinCount(GlobalDataScript::CoinCount() + add);
  }
  if (CoinAnim && CoinAnim->AnimMode == CoinGetAnimScript::END) {
    // Without this reset the idle test in PointerUpUI would refuse later presses.
    CoinAnim->AnimMode = CoinGetAnimScript::IDLE;
  }
}

}  // namespace Brimvale

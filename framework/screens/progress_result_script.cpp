/*
 * Shows the prize for a filled progress, either a skin or coins, and pays it out only after the
 * reward has been granted. The choice is made once at the start and held in ItemObj, where null
 * means coins, so the payout matches what was shown. Taking the prize and declining it both empty
 * the progress and lead back to the game scene.
 */
#include "framework/screens/progress_result_script.h"

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

ProgressResultScript::ProgressResultScript() {
  RegisterMethod("PointerUpGet", [this] { PointerUpGet(); });
  RegisterMethod("PointerUpNoThanks", [this] { PointerUpNoThanks(); });
  RegisterMethod("ReturnGameScene", [this] { ReturnGameScene(); });
}

void ProgressResultScript::OnBeforeFirstUpdate() {
  ui::Show(ImgCongra, true);
  ui::Show(TxtSkinGet, false);
  ui::Show(ImgGetBtn, true);
  ui::Show(TxtNoThanks, true);
  ItemObj = GlobalDataScript::GetNotHaveItem();
  auto* image = object()->Find<engine::Image>();
  if (ItemObj) {
    ui::SetPicture(image, ItemObj->IconFile());
    ui::SetText(TxtNum, "x1");
  } else {
    ui::SetPicture(image, GlobalDataScript::RESOURCE_SPRITE_ROULETTE_COIN);
    ui::SetText(TxtNum, "x" + std::to_string(GlobalDataScript::ProgressCoinNum()));
  }
}

void ProgressResultScript::OnUpdate() {
  if (!GlobalDataScript::CheckRewardFlg(GlobalDataScript::E_REWARD_ID::PROGRESS_RESULT)) return;
  // Lives until the function returns, so it spans the prize as well as the SetGameProgress call
  // further down.
  engine::PreferenceTransaction event;  // the prize and the emptied progress together
  ui::Show(ImgCongra, false);
  ui::Show(TxtSkinGet, true);
  auto* caption = TxtSkinGet.get();
  if (!ItemObj) {
    if (caption) ui::SetText(caption->Find<engine::TextLabel>(), TXTCOIN);
    GlobalDataScript::SetCoinCount(GlobalDataScript::CoinCount() +
                                   GlobalDataScript::ProgressCoinNum());
  } else {
    ItemObj->OpenItem();  // an owned item is left as it is; the selection does not change
  }
  if (caption) {
    if (auto* src = caption->Find<engine::SoundSource>()) src->Play();
  }
  GlobalDataScript::SetGameProgress(0);
  // With both buttons hidden, neither a second request nor a decline can be pressed while the
  // return is pending.
  ui::Show(ImgGetBtn, false);
  ui::Show(TxtNoThanks, false);
  // The string must match the name registered in the constructor; the delay leaves the caption on
  // screen for a while.
  CallByNameLater("ReturnGameScene", RETURN_DELAY);
}

void ProgressResultScript::PointerUpGet() {
  // Pays nothing yet: OnUpdate does that once CheckRewardFlg reports the reward.
  GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::PROGRESS_RESULT);
}

void ProgressResultScript::PointerUpNoThanks() {
  // Declining gives up the prize but still empties the progress, and the scene changes without the
  // delay.
  GlobalDataScript::SetGameProgress(0);
  ReturnGameScene();
}

void ProgressResultScript::ReturnGameScene() {
  engine::Engine::Get().LoadScene(GlobalDataScript::GameSceneName());
}

}  // namespace Brimvale

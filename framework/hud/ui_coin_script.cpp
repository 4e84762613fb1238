/*
 * Polls the store every frame, so the label follows any change in either coin count; 40 stored
 * plus 3 picked up reads 43.
 */
#include "framework/hud/ui_coin_script.h"

#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

void UICoinScript::OnBeforeFirstUpdate() {
  txt = object()->Find<engine::TextLabel>();
  ui::SetText(txt, "0");
  TmpNum = 0;
}

void UICoinScript::OnUpdate() {
  const int shown =
      TmpNum != 0 ? TmpNum : GlobalDataScript::CoinCount() + GlobalDataScript::TempCoin();
  ui::SetNumber(txt, shown);
}

}  // namespace Brimvale

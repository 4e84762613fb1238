/*
 * Two-state switch backed by the flag in the data store. OnBeforeFirstUpdate shows the stored
 * state once; PointerUpUI reads the flag anew at each press, swaps the picture and writes the
 * opposite value, so no copy of the state is kept here.
 */
#include "framework/hud/btn_select_vibe_script.h"

#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

BtnSelectVibeScript::BtnSelectVibeScript() {
  RegisterMethod("PointerUpUI", [this] { PointerUpUI(); });
}

void BtnSelectVibeScript::OnBeforeFirstUpdate() {
  switch (GlobalDataScript::VibeSelectFlg()) {
    case GlobalDataScript::VIBE_SELECT_FLG_NULL:
      object()->SetLive(false);
      break;
    case GlobalDataScript::VIBE_SELECT_FLG_ON:
      object()->SetLive(true);
      ui::SetPicture(ImgVibe, GlobalDataScript::RESOURCE_SPRITE_VIBE_ON);
      break;
    case GlobalDataScript::VIBE_SELECT_FLG_OFF:
      object()->SetLive(true);
      ui::SetPicture(ImgVibe, GlobalDataScript::RESOURCE_SPRITE_VIBE_OFF);
      break;
    // An unknown value leaves visibility and picture as the scene set them.
    default:
      break;
  }
}

void BtnSelectVibeScript::PointerUpUI() {
  switch (GlobalDataScript::VibeSelectFlg()) {
    case GlobalDataScript::VIBE_SELECT_FLG_OFF:
      ui::SetPicture(ImgVibe, GlobalDataScript::RESOURCE_SPRITE_VIBE_ON);
      GlobalDataScript::SetVibeSelectFlg(GlobalDataScript::VIBE_SELECT_FLG_ON);
      break;
    case GlobalDataScript::VIBE_SELECT_FLG_ON:
      ui::SetPicture(ImgVibe, GlobalDataScript::RESOURCE_SPRITE_VIBE_OFF);
      GlobalDataScript::SetVibeSelectFlg(GlobalDataScript::VIBE_SELECT_FLG_OFF);
      break;
    // VIBE_SELECT_FLG_NULL ends up here too: a press then changes neither picture nor flag, so
    // this button cannot make the first choice.
    default:
      break;
  }
}

}  // namespace Brimvale

/*
 * Chooses the visible buttons once, before the first update; later changes to the flags or owned
 * skins show only when this setup runs again.
 */
#include "framework/screens/item_collection_control_script.h"

#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

void ItemCollectionControlScript::OnBeforeFirstUpdate() {
  ui::Show(PnlDebugBG, false);
  ui::Show(ImgDebug, GlobalDataScript::DebugFlg());
  // Checked first, so owning every skin hides both buttons whatever CollectionGachaFlg says.
  if (!GlobalDataScript::GetNotHaveItem()) {
    ui::Show(ImgGachaRe, false);
    ui::Show(ImgGacha, false);
  } else if (GlobalDataScript::CollectionGachaFlg()) {
    ui::Show(ImgGachaRe, true);
    ui::Show(ImgGacha, false);
  } else {
    ui::Show(ImgGachaRe, false);
    ui::Show(ImgGacha, true);
  }
}

}  // namespace Brimvale

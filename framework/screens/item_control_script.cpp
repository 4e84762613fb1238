/*
 * Ties one skin object to one frame: Init hands it over, UpdateItem redraws marker and tint from
 * the global data, and a release writes the global selection. The release does not redraw anything
 * itself; the list view notices the new key and calls UpdateItem on its frames.
 */
#include "framework/screens/item_control_script.h"

#include "engine/audio/sound_source.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/hud/ui_access.h"
#include "framework/screens/refusal_shake.h"

namespace Brimvale {

ItemControlScript::ItemControlScript() {
  RegisterMethod("PointerUpSelectItem", [this] { PointerUpSelectItem(); });
}

void ItemControlScript::Init(std::shared_ptr<ItemObjScript> itemObj) {
  itemObj_ = std::move(itemObj);
  if (itemObj_) ui::SetPicture(ImgItem, itemObj_->IconFile());
  // Each frame starts dim and unmarked; UpdateItem then brightens or marks it.
  ui::SetTint(ImgItem, UNOWNED_TINT);
  ui::Show(ImgSelect, false);
}

void ItemControlScript::UpdateItem() {
  if (!itemObj_) return;
  // The marker ignores ownership, so the gacha's highlight can pass over frames that are still
  // dim.
  ui::Show(ImgSelect, itemObj_->KeyName() == GlobalDataScript::SelectItemKeyName());
  // Only ever brightened: nothing turns an owned skin dim again.
  if (itemObj_->GetFlg() == ItemObjScript::GET_FLG_TRUE) ui::SetTint(ImgItem, OWNED_TINT);
}

void ItemControlScript::PointerUpSelectItem() {
  if (!itemObj_) return;
  if (itemObj_->GetFlg() != ItemObjScript::GET_FLG_TRUE) {
    // Not owned yet: the card shakes its head and the choice stays.
    if (auto* shake = object()->Find<RefusalShake>()) shake->Refuse();
    return;
  }
  if (auto* src = object()->Find<engine::SoundSource>()) src->Play();
  GlobalDataScript::SetSelectItemKeyName(itemObj_->KeyName());
}

}  // namespace Brimvale

/*
 * Holds one prize of the ring: Init stores and draws it, selection toggles the highlight, and
 * OpenItem pays it. Whether ItemObj is set decides between item and coins, both for the picture
 * and for the payout.
 */
#include "framework/screens/roulette_item_script.h"

#include "engine/audio/sound_source.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

void RouletteItemScript::OnBeforeFirstUpdate() {
  ui::Show(ImgFrame, false);
}

void RouletteItemScript::Init(std::shared_ptr<ItemObjScript> itemObj, int num) {
  ItemObj = std::move(itemObj);
  Num = num;
  ui::SetText(TxtNum, "x" + std::to_string(num));
  // GetIconFile reads ItemObj, so the picture must be set after the member is stored.
  ui::SetPicture(ImgItem, GetIconFile());
}

void RouletteItemScript::SelectItem() {
  ui::Show(ImgFrame, true);
  if (auto* src = object()->Find<engine::SoundSource>()) src->Play();
}

void RouletteItemScript::NoSelectItem() {
  ui::Show(ImgFrame, false);
}

std::string RouletteItemScript::GetIconFile() const {
  return ItemObj ? ItemObj->IconFile() : GlobalDataScript::RESOURCE_SPRITE_ROULETTE_COIN;
}

void RouletteItemScript::OpenItem() {
  if (!ItemObj) {
    GlobalDataScript::SetCoinCount(GlobalDataScript::CoinCount() + Num);
  } else {
    ItemObj->OpenItem();  // an owned item is left as it is
  }
}

}  // namespace Brimvale

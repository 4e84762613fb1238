/*
 * Keeps an item's owned flag in memory and in the preference store, writing on each change; the
 * file names are held in memory only.
 */
#include "framework/data/item_obj_script.h"

#include "engine/platform/preferences.h"

namespace Brimvale {

// _keyName must stay declared before _getFlg, whose initialiser reads it.
ItemObjScript::ItemObjScript(std::string key_name)
    : _keyName(std::move(key_name)),
      _getFlg(engine::Preferences::GetInt(_keyName, GET_FLG_FALSE)) {}

void ItemObjScript::Init(std::string icon_file, std::string obj_prefab) {
  _iconFile = std::move(icon_file);
  _objPrefab = std::move(obj_prefab);
}

void ItemObjScript::OpenItem() {
  if (_getFlg != GET_FLG_FALSE) return;
  _getFlg = GET_FLG_TRUE;
  engine::Preferences::SetInt(_keyName, _getFlg);
}

void ItemObjScript::DebugInitGetFlg() {
  _getFlg = GET_FLG_FALSE;
  engine::Preferences::SetInt(_keyName, _getFlg);
}

}  // namespace Brimvale

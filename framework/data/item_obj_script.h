#pragma once
// One collectable character skin of the catalogue: its key name (also its preference key),
// its picture, the material the cleaner wears with it, and whether the player owns it.
#include <string>

namespace Brimvale {

class ItemObjScript {
 public:
  static constexpr int GET_FLG_TRUE = 1;
  static constexpr int GET_FLG_FALSE = 0;

  // Reads the owned flag stored under `key_name` (0 when absent).
  explicit ItemObjScript(std::string key_name);

  void Init(std::string icon_file, std::string obj_prefab);

  const std::string& KeyName() const { return _keyName; }
  const std::string& IconFile() const { return _iconFile; }
  const std::string& ObjPrefab() const { return _objPrefab; }
  int GetFlg() const { return _getFlg; }

  // Marks the item owned; an item already owned is left alone (nothing is written).
  void OpenItem();
  // Marks the item not owned and writes that (the debug panel's reset).
  void DebugInitGetFlg();

 private:
  std::string _keyName;
  std::string _iconFile;
  std::string _objPrefab;
  int _getFlg = GET_FLG_FALSE;
};

}  // namespace Brimvale

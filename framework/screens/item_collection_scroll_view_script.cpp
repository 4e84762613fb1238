/*
 * Builds the frames once at the start and afterwards compares the global selection with its own
 * copy, KeyName, on every update. Only a difference makes it refresh the frames and the large
 * picture, so whoever changes the selection need not know about this view.
 */
#include "framework/screens/item_collection_scroll_view_script.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/data/global_data_script.h"
#include "framework/data/item_obj_script.h"
#include "framework/hud/ui_access.h"
#include "framework/screens/item_control_script.h"

namespace Brimvale {

void ItemCollectionScrollViewScript::OnBeforeFirstUpdate() {
  KeyName = GlobalDataScript::SelectItemKeyName();
  if (!ImgItemFramePrefab) {
    engine::log::Error("ItemCollectionScrollViewScript: ImgItemFramePrefab is not wired");
    return;
  }
  for (const auto& item : GlobalDataScript::ItemObjList()) {
    engine::SceneObject* frame = scene()->Instantiate(*ImgItemFramePrefab, RContent.get());
    if (auto* control = frame->Find<ItemControlScript>()) {
      // Init has to come first: UpdateItem does nothing without an item, and Init would reset the
      // marker and tint that UpdateItem sets.
      control->Init(item);
      control->UpdateItem();
    } else {
      engine::log::Error(
          "ItemCollectionScrollViewScript: the frame template has no "
          "ItemControlScript");
    }
    // A frame without an ItemControlScript is kept in the list too; OnUpdate passes over it.
    ItemList.push_back(frame->ref());
    if (item->KeyName() == GlobalDataScript::SelectItemKeyName()) {
      ui::SetPicture(ImgSelectItem, item->IconFile());
    }
  }
}

void ItemCollectionScrollViewScript::OnUpdate() {
  if (GlobalDataScript::SelectItemKeyName() == KeyName) return;
  // Stored before the loop, because the picture below is chosen by comparing with the new key.
  KeyName = GlobalDataScript::SelectItemKeyName();
  for (const auto& frame : ItemList) {
    auto* obj = frame.get();
    auto* control = obj ? obj->Find<ItemControlScript>() : nullptr;
    if (!control) continue;
    control->UpdateItem();
    const auto& item = control->ItemObj();
    if (item && item->KeyName() == KeyName) ui::SetPicture(ImgSelectItem, item->IconFile());
  }
}

}  // namespace Brimvale

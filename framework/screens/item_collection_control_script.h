#pragma once
// Which buttons the item collection offers: at most one gacha button (the coin draw by
// default, the reward draw when CollectionGachaFlg is on, none once every skin is owned) and
// the debug entry only while DebugFlg is on.
//
// Wire ImgGachaRe, ImgGacha, ImgDebug and PnlDebugBG.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Brimvale {

class ItemCollectionControlScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> ImgGachaRe;
  engine::Ref<engine::SceneObject> ImgGacha;
  engine::Ref<engine::SceneObject> ImgDebug;
  engine::Ref<engine::SceneObject> PnlDebugBG;

  void OnBeforeFirstUpdate() override;
};

}  // namespace Brimvale

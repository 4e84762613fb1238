/*
 * Loads the two star pictures and finds the three slots once, then repaints the slots every frame
 * from the sum of stored and picked-up stars. What was not found is logged at the start and stays
 * null, so the update has to test each slot.
 */
#include "framework/hud/ui_star_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

void UIStarScript::OnBeforeFirstUpdate() {
  StarFalse = engine::AssetStore::Get<engine::Picture>(GlobalDataScript::RESOURCE_SPRITE_STARFALSE);
  StarTrue = engine::AssetStore::Get<engine::Picture>(GlobalDataScript::RESOURCE_SPRITE_STARTRUE);
  if (!StarFalse || !StarTrue)
    engine::log::Warn("UIStarScript: missing picture \"",
                      StarTrue ? GlobalDataScript::RESOURCE_SPRITE_STARFALSE
                               : GlobalDataScript::RESOURCE_SPRITE_STARTRUE,
                      "\"; its slots show no picture");
  for (int i = 0; i < 3; ++i) {
    // Slots count from 0 but the children from 1: slot 0 is "ImgStar1".
    const std::string name = "ImgStar" + std::to_string(i + 1);
    auto* child = object()->FindChild(name);
    imgStars[i] = child ? child->Find<engine::Image>() : nullptr;
    if (!imgStars[i]) engine::log::Warn("UIStarScript: no image child \"", name, "\"");
  }
}

void UIStarScript::OnUpdate() {
  const int n = GlobalDataScript::StarCount() + GlobalDataScript::TempStar();
  for (int i = 0; i < 3; ++i) {
    // A total of 2 lights slots 0 and 1; a total of 5 lights all three, since the loop ends there.
    if (imgStars[i]) imgStars[i]->SetPicture(i < n ? StarTrue : StarFalse);
  }
}

}  // namespace Brimvale

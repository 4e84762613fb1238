/*
 * Polls the current level every frame; the starting "1" stands only until the first update
 * replaces it with the stored number.
 */
#include "framework/hud/ui_level_script.h"

#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

void UILevelScript::OnBeforeFirstUpdate() {
  txt = object()->Find<engine::TextLabel>();
  ui::SetText(txt, "1");
}

void UILevelScript::OnUpdate() {
  ui::SetNumber(txt, GlobalDataScript::NowLevel());
}

}  // namespace Brimvale

#include "framework/hud/ui_level_script.h"

#include <string>

#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "framework/hud/ui_access.h"

namespace Brimvale {

void UILevelScript::OnBeforeFirstUpdate() {
  txt = object()->Find<engine::TextLabel>();
  ui::SetText(txt, "1");
}

void UILevelScript::OnUpdate() {
  ui::SetText(txt, std::to_string(GlobalDataScript::NowLevel()));
}

}  // namespace Brimvale

/*
 * Ties a visual to the UIBox on its object, looked up afresh on each rect() call.
 */
#include "engine/ui/ui_visual.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_box.h"

namespace engine {

UIBox* UIVisual::rect() const {
  return object() ? object()->Find<UIBox>() : nullptr;
}

void UIVisual::OnCreated() {
  if (!object()->Find<UIBox>()) object()->Attach<UIBox>();
}

}  // namespace engine

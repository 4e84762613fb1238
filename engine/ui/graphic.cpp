/*
 * Gives its object a RectTransform on creation when there is none; rect() returns null without an
 * object.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rect() const {
  return object() ? object()->Find<RectTransform>() : nullptr;
}

void Graphic::OnCreated() {
  if (!object()->Find<RectTransform>()) object()->Attach<RectTransform>();
}

}  // namespace engine

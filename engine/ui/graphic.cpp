/*
 * Finds the element's rectangle on its own object at each call, so callers must handle null
 * without one.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rect() const {
  return object() ? object()->GetComponent<RectTransform>() : nullptr;
}

void Graphic::OnCreated() {
  if (!object()->GetComponent<RectTransform>()) object()->AddComponent<RectTransform>();
}

}  // namespace engine

/*
 * Builds UI objects in a fixed order: create, attach the box, then place. The anchored position
 * goes in last because it is measured from the parent's rectangle through the anchors and pivot.
 */
#include "engine/ui/ui_element.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_box.h"

namespace engine {

SceneObject* CreateUILayer(Scene& scene, std::string name) {
  SceneObject* o = scene.CreateObject(std::move(name));
  o->Attach<UIBox>();
  o->Attach<UILayer>()->OnCreated();  // lay the rectangle out now, also inside a batch
  return o;
}

SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             const UIPlacement& p) {
  SceneObject* o = scene.CreateObject(std::move(name), parent);
  auto* rt = o->Attach<UIBox>(p.anchorLow, p.anchorHigh, p.pivot, p.sizeOffset);
  rt->SetAnchorOffset(p.anchorOffset);
  return o;
}

SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             Vec2 anchorOffset, Vec2 size) {
  // Both anchors stay at 0.5, so the parent's share is parent size * (0.5 - 0.5) = 0 and
  // sizeOffset is the whole size.
  UIPlacement p;
  p.anchorOffset = anchorOffset;
  p.sizeOffset = size;
  return CreateUIElement(scene, std::move(name), parent, p);
}

}  // namespace engine

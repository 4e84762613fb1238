#include "engine/ui/ui_element.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SceneObject* CreateCanvas(Scene& scene, std::string name) {
  SceneObject* o = scene.CreateObject(std::move(name));
  o->Attach<RectTransform>();
  o->Attach<Canvas>()->OnCreated();  // lay the rectangle out now, also inside a batch
  return o;
}

SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             const UIPlacement& p) {
  SceneObject* o = scene.CreateObject(std::move(name), parent);
  auto* rt = o->Attach<RectTransform>(p.anchorMin, p.anchorMax, p.pivot, p.sizeDelta);
  rt->SetAnchoredPosition(p.anchoredPosition);
  return o;
}

SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             Vec2 anchoredPosition, Vec2 size) {
  UIPlacement p;
  p.anchoredPosition = anchoredPosition;
  p.sizeDelta = size;
  return CreateUIElement(scene, std::move(name), parent, p);
}

}  // namespace engine

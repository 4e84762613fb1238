#pragma once
// Shorthands that scenes, templates and tests use to build UI: a canvas, and an element (an
// object with a RectTransform) placed by anchors, pivot, anchored position and size.
//
//   SceneObject* canvas = CreateCanvas(scene);
//   SceneObject* ok = CreateUIElement(scene, "ImgBtnOk", panel, {-150, -200}, {300, 120});
//   ok->Attach<Image>()->cornerRadius = 24;
//   ok->Attach<Button>()->AddPointerUp([] { ... });
#include <string>

#include "engine/core/math.h"

namespace engine {

class Scene;
class SceneObject;

struct UIPlacement {
  Vec2 anchoredPosition{0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

// A root object with a Canvas (and its RectTransform).
SceneObject* CreateCanvas(Scene& scene, std::string name = "Canvas");
SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             const UIPlacement& placement);
// Centred anchors and pivot.
SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             Vec2 anchoredPosition, Vec2 size);

}  // namespace engine

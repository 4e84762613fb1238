#pragma once
// Shorthands that scenes, templates and tests use to build UI: a canvas, and an element (an
// object with a UIBox) placed by anchors, pivot, anchored position and size.
//
//   SceneObject* canvas = CreateUILayer(scene);
//   SceneObject* ok = CreateUIElement(scene, "ImgBtnOk", panel, {-150, -200}, {300, 120});
//   ok->Attach<Image>()->cornerRadius = 24;
//   ok->Attach<Button>()->AddPointerUp([] { ... });
#include <string>

#include "engine/core/math.h"

namespace engine {

class Scene;
class SceneObject;

struct UIPlacement {
  Vec2 anchorOffset{0.0f};
  Vec2 sizeOffset{100.0f, 100.0f};
  Vec2 anchorLow{0.5f, 0.5f};
  Vec2 anchorHigh{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

// A root object with a UILayer (and its UIBox).
SceneObject* CreateUILayer(Scene& scene, std::string name = "Canvas");
SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             const UIPlacement& placement);
// Centred anchors and pivot.
SceneObject* CreateUIElement(Scene& scene, std::string name, SceneObject* parent,
                             Vec2 anchorOffset, Vec2 size);

}  // namespace engine

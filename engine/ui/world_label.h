#pragma once
// Keeps a UI element (typically a TextLabel under the UI layer) over a point of the 3D world: the
// target object's position (or `worldPosition` without a target) plus `worldOffset`, projected
// with the main camera, plus `screenOffset` in layout pixels. Behind the camera, or without a
// main camera, the element is not drawn.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {

class WorldLabel final : public Component {
 public:
  // Follows this object; once it is destroyed the label is not drawn.
  void SetTarget(SceneObject* t) {
    target_ = t ? t->ref() : Ref<SceneObject>();
    hasTarget_ = t != nullptr;
  }
  SceneObject* target() const { return target_.get(); }
  Vec3 worldPosition{0.0f};
  Vec3 worldOffset{0.0f};
  Vec2 screenOffset{0.0f};

  bool visible() const { return visible_; }
  // Places the element now (the UI layout pass calls it every frame).
  void Apply();

 private:
  Ref<SceneObject> target_;
  bool hasTarget_ = false;
  bool visible_ = false;
};

}  // namespace engine

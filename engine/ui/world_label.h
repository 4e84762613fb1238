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

class Camera;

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
  // Places the element now (the UI layout pass calls it every frame). A call in which nothing
  // the placement is made of has changed since the last one leaves the element as it is: the
  // camera's placement and field of view, the target's placement (or worldPosition), the
  // offsets, and the element's own placement (its parent's included) as that call left it.
  void Apply();

 private:
  // What the last placement was made of; placements are compared by transform version, which
  // every change of an object's placement or an ancestor's bumps to a number never used before.
  struct Inputs {
    const Camera* camera = nullptr;
    unsigned long long cameraVersion = 0;
    float fieldOfView = 0.0f;
    const SceneObject* target = nullptr;
    unsigned long long targetVersion = 0;
    Vec3 worldPosition{0.0f};
    Vec3 worldOffset{0.0f};
    Vec2 screenOffset{0.0f};
    unsigned long long ownVersion = 0;
    bool operator==(const Inputs&) const = default;
  };

  Ref<SceneObject> target_;
  bool hasTarget_ = false;
  bool visible_ = false;
  Inputs placed_;
  bool placedKept_ = false;
};

}  // namespace engine

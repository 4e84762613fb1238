#pragma once
// NavObstacle: a box that its object cuts out of the active navigation surface (a stone).
//
// The box is `size` (in the object's local units, default one 3 x 3 x 3 cell) around `center`,
// turned and scaled with the object; the surface uses its world-space bounding box grown by the
// agent radius, reaching down to the ground it stands on.
//
// It follows its object: it watches the object's placement (SceneObject::WatchPlacement), and
// every path query and every agent step after a move or a new box re-cuts the obstacles whose
// box differs from the one they were last cut at, so the cut is exact at rest and tracks a
// sliding stone frame by frame (docs/navigation.md says why). Deactivating, disabling or
// destroying it gives the ground back.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavObstacle : public Component {
 public:
  NavObstacle();
  // Joins its scene's navigation lists and watches its object's placement.
  void OnAttached() override;
  void OnDestroyed() override;

  Vec3 size() const { return size_; }
  Vec3 center() const { return center_; }
  void SetSize(Vec3 s);
  void SetCenter(Vec3 c);

  uint64_t id() const { return id_; }
  // The world-space box covered. False, after one error line naming the object, when `size` is
  // not a positive finite vector.
  bool WorldBounds(Vec3* lo, Vec3* hi) const;

 private:
  uint64_t id_;
  Vec3 size_{3.0f, 3.0f, 3.0f};
  Vec3 center_{0.0f};
  bool watching_ = false;
  mutable bool warned_ = false;
};

}  // namespace engine

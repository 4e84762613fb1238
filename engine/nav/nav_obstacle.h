#pragma once
// NavObstacle: a box that its object cuts out of the active navigation surface (a stone).
//
// The box is `size` (in the object's local units, default one 3 x 3 x 3 cell) around `center`,
// turned and scaled with the object; the surface uses its world-space bounding box grown by the
// agent radius, reaching down to the ground it stands on.
//
// It follows its object: every path query and every agent step first compares the object's
// placement with the one the obstacle was last cut at, and re-cuts it when it differs, so the
// cut is exact at rest and tracks a sliding stone frame by frame (docs/navigation.md says why).
// Deactivating, disabling or destroying it gives the ground back.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class NavObstacle : public Component {
 public:
  NavObstacle();
  // Joins its scene's navigation lists.
  void OnAttached() override;

  Vec3 size{3.0f, 3.0f, 3.0f};
  Vec3 center{0.0f};

  uint64_t id() const { return id_; }
  // The world-space box covered. False, after one error line naming the object, when `size` is
  // not a positive finite vector.
  bool WorldBounds(Vec3* lo, Vec3* hi) const;

 private:
  uint64_t id_;
  mutable bool warned_ = false;
};

}  // namespace engine

#pragma once
// A solid box in world space, as the navigation bake sees the static geometry (floor, walls).
#include "engine/core/math.h"

namespace engine {

struct NavBox {
  Vec3 center{0.0f};
  Vec3 size{1.0f};  // full edge lengths along the box's own axes
  Quat rotation{1, 0, 0, 0};
};

}  // namespace engine

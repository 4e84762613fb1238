#pragma once
// The result of a path query: the corners of the straightened path from the start to the end.
//
//   Complete  the path ends at the goal (projected onto the surface)
//   Partial   the goal cannot be reached; the path ends at the nearest reachable point
//   Invalid   no path: no surface, or no walkable ground near the start or the goal
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
  std::vector<Vec3> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  void Clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
  // Length along the corners.
  float Length() const {
    float sum = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
    return sum;
  }
};

}  // namespace engine

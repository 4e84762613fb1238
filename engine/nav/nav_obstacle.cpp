#include "engine/nav/nav_obstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_registry.h"

namespace engine {
namespace {
uint64_t NextObstacleId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

NavObstacle::NavObstacle() : id_(NextObstacleId()) {}

void NavObstacle::OnAttached() {
  NavRegistry::Of(*scene()).Add(this);
}

bool NavObstacle::WorldBounds(Vec3* lo, Vec3* hi) const {
  const bool ok = object() && std::isfinite(size.x) && std::isfinite(size.y) &&
                  std::isfinite(size.z) && size.x > 0 && size.y > 0 && size.z > 0 &&
                  std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z);
  if (!ok) {
    if (!warned_ && object())
      log::Error("NavObstacle on '", object()->name(),
                 "': size must be three positive numbers, got (", size.x, ", ", size.y, ", ",
                 size.z, ") at centre (", center.x, ", ", center.y, ", ", center.z,
                 "); it cuts nothing");
    warned_ = true;
    return false;
  }
  warned_ = false;
  const Mat4 m = object()->toWorld();
  const Vec3 half = size * 0.5f;
  Vec3 a(INFINITY), b(-INFINITY);
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3((i & 4) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                     (i & 1) ? half.z : -half.z);
    const Vec3 w = Vec3(m * Vec4(local, 1.0f));
    a = glm::min(a, w);
    b = glm::max(b, w);
  }
  *lo = a;
  *hi = b;
  return true;
}

}  // namespace engine

/*
 * Gives each obstacle its own id, enters it in the scene's registry and turns its local box into a
 * world-space axis-aligned one. The setters store the value and bump the registry's edit count,
 * which tells the surface to look again at its next refresh. Movement is noticed through the
 * placement watch, taken on attach and given back on destruction.
 */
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
  // Counts up from 1 and hands out no number twice, so a surface's record of a destroyed obstacle
  // cannot match a newer one.
  return ++next;
}
}  // namespace

NavObstacle::NavObstacle() : id_(NextObstacleId()) {}

void NavObstacle::OnAttached() {
  NavRegistry::Of(*scene()).Add(this);
  object()->WatchPlacement();
  watching_ = true;
}

void NavObstacle::OnDestroyed() {
  if (watching_ && object()) object()->UnwatchPlacement();
  watching_ = false;
}

void NavObstacle::SetSize(Vec3 s) {
  size_ = s;
  if (scene()) NavRegistry::Of(*scene()).NoteObstacleEdit();
}

void NavObstacle::SetCenter(Vec3 c) {
  center_ = c;
  if (scene()) NavRegistry::Of(*scene()).NoteObstacleEdit();
}

bool NavObstacle::WorldBounds(Vec3* lo, Vec3* hi) const {
  const bool ok = object() && std::isfinite(size_.x) && std::isfinite(size_.y) &&
                  std::isfinite(size_.z) && size_.x > 0 && size_.y > 0 && size_.z > 0 &&
                  std::isfinite(center_.x) && std::isfinite(center_.y) && std::isfinite(center_.z);
  if (!ok) {
    if (!warned_ && object())
      log::Error("NavObstacle on '", object()->name(),
                 "': size must be three positive numbers, got (", size_.x, ", ", size_.y, ", ",
                 size_.z, ") at centre (", center_.x, ", ", center_.y, ", ", center_.z,
                 "); it cuts nothing");
    warned_ = true;
    return false;
  }
  // A good box re-arms the error, so one that turns bad again later is reported again.
  warned_ = false;
  const Mat4 m = object()->toWorld();
  const Vec3 half = size_ * 0.5f;
  Vec3 a(INFINITY), b(-INFINITY);
  // The three bits of i pick the signs of a corner: i = 5 (binary 101) gives +x, -y, +z. After a
  // rotation any corner can be the extreme one, so all eight are measured.
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center_ + Vec3((i & 4) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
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

#include "engine/nav/nav_registry.h"

#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"

namespace engine {

NavRegistry& NavRegistry::Of(const Scene& scene) { return scene.state<NavRegistry>(); }

// Each list drops what has gone as it grows.
void NavRegistry::Add(NavSurface* s) {
  surfaces_.DropGone();
  surfaces_.Add(s);
}
void NavRegistry::Add(NavObstacle* o) {
  obstacles_.DropGone();
  obstacles_.Add(o);
}
void NavRegistry::Add(NavAgent* a) {
  agents_.DropGone();
  agents_.Add(a);
}

NavSurface* NavRegistry::ActiveSurface() const {
  // A surface that has gone or lost its data never comes back, and only a bake gives one a
  // newer number than the one in force.
  if (active_ && activeAfterBake_ == lastBake_ && activeAt_ < surfaces_.size() &&
      surfaces_.At(activeAt_) == active_ && active_->baked() && !active_->destroyed())
    return active_;
  NavSurface* best = nullptr;
  size_t at = 0;
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    NavSurface* s = surfaces_.At(i);
    if (s && s->baked() && !s->destroyed() && (!best || s->bakeId() > best->bakeId())) {
      best = s;
      at = i;
    }
  }
  active_ = best;
  activeAt_ = at;
  activeAfterBake_ = lastBake_;
  return best;
}

}  // namespace engine

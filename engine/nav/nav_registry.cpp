/*
 * Keeps weak lists of navigation components in each scene's own state and picks from them the
 * surface that queries use.
 */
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
  NavSurface* best = nullptr;
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    NavSurface* s = surfaces_.At(i);
    // Bake ids only grow within a registry, so the highest is the newest: of surfaces with ids 3
    // and 5, 5 wins until it is destroyed, then 3 takes over.
    if (s && s->baked() && !s->destroyed() && (!best || s->bakeId() > best->bakeId())) best = s;
  }
  return best;
}

std::vector<NavAgent*> NavRegistry::Agents() const {
  std::vector<NavAgent*> out;
  out.reserve(agents_.size());
  // Entries whose component has gone come back null and are skipped.
  for (size_t i = 0; i < agents_.size(); ++i)
    if (NavAgent* a = agents_.At(i)) out.push_back(a);
  return out;
}

}  // namespace engine

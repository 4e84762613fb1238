/*
 * Each query looks up the current scene's active surface afresh, refreshes it, then asks that
 * surface's mesh.
 */
#include "engine/nav/navigation.h"

#include "engine/core/engine.h"
#include "engine/nav/nav_registry.h"
#include "engine/nav/nav_surface.h"

namespace engine {

NavSurface* Navigation::ActiveSurface() {
  Scene* scene = Engine::CurrentScene();
  return scene ? NavRegistry::Of(*scene).ActiveSurface() : nullptr;
}

bool Navigation::FindPath(Vec3 from, Vec3 to, NavPath& path) {
  NavSurface* s = ActiveSurface();
  if (!s) {
    // A caller may reuse `path`, so corners from an earlier search must go.
    path.Clear();
    return false;
  }
  s->Refresh();
  return s->mesh()->query().FindPath(from, to, path);
}

bool Navigation::NearestPoint(Vec3 p, Vec3* out) {
  NavSurface* s = ActiveSurface();
  // `*out` stays unwritten here, so check the result first.
  if (!s) return false;
  s->Refresh();
  return s->mesh()->query().FindNearest(p, out, nullptr);
}

}  // namespace engine

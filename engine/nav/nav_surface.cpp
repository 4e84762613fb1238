/*
 * Gathers static box colliders into a navigation mesh and keeps the obstacles cut into it in step
 * with the scene. A bake replaces the mesh and forgets the placed obstacles, so the next Refresh
 * must run before the mesh shows them. Refresh compares three change counters with those seen last
 * time and, if any differs, PlaceObstacles sweeps over the obstacles and removes, adds or keeps
 * each cut. The placement map, keyed by obstacle id, ties each obstacle to its cut in the current
 * mesh.
 */
#include "engine/nav/nav_surface.h"

#include <chrono>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_registry.h"
#include "engine/physics/collider.h"

namespace engine {
namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Compares axis by axis with a small tolerance, so rounding in the transforms does not count as a
// move and cause a rebuild.
bool Near(Vec3 a, Vec3 b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-4f)));
}

}  // namespace

void NavSurface::OnAttached() {
  registry_ = &NavRegistry::Of(*scene());
  registry_->Add(this);
}

std::string NavSurface::Owner() const {
  return object() ? object()->name() : std::string("?");
}

bool NavSurface::isActive() const {
  return scene() && NavRegistry::Of(*scene()).ActiveSurface() == this;
}

void NavSurface::OnDestroyed() {
  // The data dies with the stage; the next most recent surface (if any) takes over.
  mesh_.reset();
  placed_.clear();
  settled_ = false;
}

std::vector<NavBox> NavSurface::CollectBoxes() const {
  std::vector<NavBox> boxes;
  if (!object()) return boxes;
  // A std::function, because the lambda has to call itself by name for the children.
  std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
    if (!o.liveFlag()) return;
    // A stone and whatever hangs under it move; they are obstacles, not ground.
    if (o.Find<NavObstacle>()) return;
    for (BoxVolume* c : o.FindAll<BoxVolume>()) {
      if (!c->enabled() || c->sensor() || c->bodyKind() != BodyKind::Static) continue;
      // A mirrored object has a negative scale; without abs, size 2 at scale -3 would give -6 and
      // be rejected below instead of 6.
      const Vec3 scale = glm::abs(o.worldScale());
      NavBox b;
      b.center = Vec3(o.toWorld() * Vec4(c->center(), 1.0f));
      b.size = c->size() * scale;
      b.rotation = o.rotation();
      if (!Finite(b.center) || !Finite(b.size) || b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0) {
        log::Error("NavSurface on '", Owner(), "': the box collider of '", o.name(), "' has size (",
                   c->size().x, ", ", c->size().y, ", ", c->size().z,
                   "); expected three positive numbers; it is left out of the bake");
        continue;
      }
      boxes.push_back(b);
    }
    for (const auto& ch : o.children()) visit(*ch);
  };
  // The ancestors are checked once here; further down, an early return in visit cuts off the whole
  // subtree.
  if (object()->liveInTree()) visit(*object());
  return boxes;
}

bool NavSurface::Bake() {
  return BakeBoxes(CollectBoxes());
}

bool NavSurface::BakeBoxes(const std::vector<NavBox>& boxes) {
  const auto t0 = std::chrono::steady_clock::now();
  // Built aside and moved in only on success, so a failed bake leaves the old mesh, its obstacles
  // and its bake id untouched.
  auto fresh = std::make_unique<NavTileMesh>();
  if (const Status built = fresh->Build(boxes, settings.Checked(Owner())); !built.ok()) {
    log::Error("NavSurface on '", Owner(), "': bake failed: ", built.why(), "; ",
               mesh_ ? "keeping the previous surface" : "there is no walkable surface");
    return false;
  }
  mesh_ = std::move(fresh);
  placed_.clear();  // obstacles are cut into the new data at the next refresh
  // The counters may be unchanged since the last refresh; clearing this forces the next one to cut
  // the obstacles into the new mesh.
  settled_ = false;
  capacityWarned_ = false;
  // Drawn only after a successful build: the highest number makes this the active surface and
  // outdates the registry's kept answer.
  bakeId_ = NavRegistry::Of(*scene()).NextBakeId();
  ++revision_;
  const auto us =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  log::Debug("NavSurface on '", Owner(), "': baked ", boxes.size(), " boxes into ",
             mesh_->tileCount(), " tiles, ", mesh_->polygonCount(), " polygons in ", us.count(),
             " us");
  return true;
}

void NavSurface::Refresh() {
  if (!mesh_) return;
  // Pending mesh work also needs the full pass, since PlaceObstacles is what calls Update.
  if (settled_ && !mesh_->pending() && ObstaclesAsSeen()) return;
  PlaceObstacles();
}

bool NavSurface::ObstaclesAsSeen() const {
  const Scene& sc = *scene();
  return sc.shapeVersion() == seenShape_ && sc.watchedPlacementVersion() == seenPlacements_ &&
         registry_->obstacleEdits() == seenEdits_;
}

void NavSurface::PlaceObstacles() {
  // Each entry confirmed in this pass is stamped with the new number; those left with an older one
  // are removed at the end.
  ++sweep_;
  bool changed = false;
  bool settled = true;
  const Scene& sc = *scene();
  // Read before the obstacles are visited, so a change counted during the pass still differs at
  // the next refresh.
  seenShape_ = sc.shapeVersion();
  seenPlacements_ = sc.watchedPlacementVersion();
  seenEdits_ = registry_->obstacleEdits();
  registry_->ForEachObstacle([&](NavObstacle* o) {
    if (!o->IsLive()) return;
    const unsigned long long version = o->object()->transformVersion();
    auto it = placed_.find(o->id());
    // Size and centre are compared too, because their setters do not touch the object's transform.
    if (it != placed_.end() && it->second.transformVersion == version &&
        it->second.size == o->size() && it->second.center == o->center()) {
      it->second.sweep = sweep_;
      return;
    }
    Vec3 lo, hi;
    const bool ok = o->WorldBounds(&lo, &hi);
    if (it != placed_.end()) {
      if (ok && Near(lo, it->second.lo) && Near(hi, it->second.hi)) {
        // Touched but not moved (a turn by a quarter, a re-parent): nothing to rebuild.
        it->second.transformVersion = version;
        it->second.size = o->size();
        it->second.center = o->center();
        it->second.sweep = sweep_;
        return;
      }
      // The old cut goes before the new box is tried, so a box that is now invalid or refused
      // leaves no stale hole.
      mesh_->RemoveObstacle(it->second.ref);
      placed_.erase(it);
      changed = true;
    }
    // An obstacle left uncut is tried again at the next refresh, changed or not.
    if (!ok) {
      settled = false;
      return;
    }
    NavTileMesh::ObstacleRef ref = 0;
    if (!mesh_->AddObstacle(lo, hi, &ref)) {
      // Logged once per bake, as the failed obstacle is retried at every refresh.
      if (!capacityWarned_)
        log::Error("NavSurface on '", Owner(), "': no room for the obstacle of '",
                   o->object()->name(), "' (settings.maxObstacles is ", settings.maxObstacles,
                   "); it cuts nothing");
      capacityWarned_ = true;
      settled = false;
      return;
    }
    placed_[o->id()] = {ref, lo, hi, version, o->size(), o->center(), sweep_};
    changed = true;
  });
  // Drops the cuts of obstacles that were destroyed or are no longer live, which the visit above
  // did not stamp.
  for (auto it = placed_.begin(); it != placed_.end();) {
    if (it->second.sweep == sweep_) {
      ++it;
      continue;
    }
    mesh_->RemoveObstacle(it->second.ref);
    it = placed_.erase(it);
    changed = true;
  }
  // Called once after all removals and additions, and also when nothing changed, so that earlier
  // pending work is carried on.
  mesh_->Update();
  settled_ = settled;
  // Goes up by one per pass, however many obstacles changed.
  if (changed) ++revision_;
}

}  // namespace engine

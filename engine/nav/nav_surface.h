#pragma once
// NavSurface: the walkable ground of the hierarchy it sits on (a stage).
//
// Bake() collects the static solid box colliders of its object and the object's descendants
// (floor, walls) and builds the navigation data from them, synchronously: paths can be asked
// for as soon as it returns. Objects that carry a NavObstacle (stones) are left out with their
// children, as are triggers, moving bodies, disabled colliders and inactive objects: obstacles
// are cut into the surface separately, so they can move without a new bake.
//
// The surface baked most recently that is still alive is the one paths and agents use. A failed
// bake logs why and keeps whatever the surface had before.
#include <cstdint>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_box.h"
#include "engine/nav/nav_tile_mesh.h"

namespace engine {

class NavObstacle;
class NavRegistry;

class NavSurface : public Component {
 public:
  // Joins its scene's navigation lists.
  void OnAttached() override;

  NavBakeSettings settings;

  // Collects the geometry and bakes. Returns whether the surface now has fresh data.
  bool Bake();
  // Bakes from an explicit list of world-space boxes (tools, benchmarks).
  bool BakeBoxes(const std::vector<NavBox>& boxes);
  // The boxes Bake() would use.
  std::vector<NavBox> CollectBoxes() const;

  bool baked() const { return mesh_ != nullptr; }
  // Whether this is the surface that paths and agents use now.
  bool isActive() const;
  // Unique per bake; agents notice a new bake by it.
  uint64_t bakeId() const { return bakeId_; }
  // Bumped whenever the walkable area changes (bake, an obstacle placed, moved or removed).
  uint64_t revision() const { return revision_; }

  // Brings obstacles up to date: places, moves and removes them as their objects did, and
  // rebuilds the touched tiles. Every query runs it first; when no obstacle can have changed
  // since the last one (three numbers say so) it does nothing else.
  void Refresh();

  NavTileMesh* mesh() { return mesh_.get(); }
  const NavTileMesh* mesh() const { return mesh_.get(); }
  int obstacleCount() const { return static_cast<int>(placed_.size()); }

  void OnDestroyed() override;

 private:
  struct Placement {
    NavTileMesh::ObstacleRef ref = 0;
    Vec3 lo{0.0f}, hi{0.0f};
    unsigned long long transformVersion = 0;
    Vec3 size{0.0f}, center{0.0f};
    uint64_t sweep = 0;
  };
  std::string Owner() const;
  // Whether every obstacle is as the last refresh saw it, which then left nothing to retry.
  // Which obstacles take part changes only with the scene's shape (an obstacle made,
  // destroyed, switched on or off), where they are only with the placement of the objects
  // they watch, and their boxes only through their setters, each of which bumps a number.
  bool ObstaclesAsSeen() const;
  void PlaceObstacles();

  NavRegistry* registry_ = nullptr;  // its scene's, which outlives the scene's components
  std::unique_ptr<NavTileMesh> mesh_;
  uint64_t bakeId_ = 0;
  uint64_t revision_ = 0;
  std::unordered_map<uint64_t, Placement> placed_;  // by obstacle id
  uint64_t sweep_ = 0;
  bool capacityWarned_ = false;
  // The scene's shape, its watched placements and the obstacles' boxes as the last refresh saw
  // them; meaningful only while `settled_`.
  unsigned long long seenShape_ = 0;
  unsigned long long seenPlacements_ = 0;
  uint64_t seenEdits_ = 0;
  bool settled_ = false;
};

}  // namespace engine

#pragma once
// The navigation data of one surface: a tiled Detour mesh fed by a tile cache, so that box
// obstacles can be added and removed by rebuilding only the tiles they touch. It holds the two
// halves that Recast and Detour keep apart, and the obstacles between them:
//
// Build (nav_tile_bake.h, once): the boxes become the tile cache's height layers and the
// polygons built from them.
//
// Obstacles (tile cache, any time): an obstacle is an axis-aligned box, grown by the agent
// radius because the stored layers are already eroded and the cache marks cells as they are.
// Requests queue up; Update() runs the cache until every touched tile is rebuilt.
//
// Queries (nav_query.h): paths, nearest points and moves along the surface, on the polygons.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/status.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_box.h"
#include "engine/nav/nav_query.h"
#include "engine/nav/nav_tile_bake.h"

class dtNavMesh;

namespace engine {

class NavTileMesh {
 public:
  using ObstacleRef = uint32_t;

  NavTileMesh() = default;
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  // Builds from the boxes with already checked settings. On failure says why; the object is
  // then empty.
  Status Build(const std::vector<NavBox>& boxes, const NavBakeSettings& settings);
  bool built() const { return query_.open(); }
  const NavBakeSettings& settings() const { return settings_; }

  // --- obstacles ---
  // Queues a box obstacle (world-space bounds). False when the obstacle capacity is used up.
  bool AddObstacle(Vec3 bmin, Vec3 bmax, ObstacleRef* ref);
  void RemoveObstacle(ObstacleRef ref);
  // Whether requests or tile rebuilds are waiting.
  bool pending() const { return pending_; }
  // Bumped by every update that may have rebuilt a tile: a polygon that was valid stays valid
  // while this stays the same.
  uint64_t tilesVersion() const { return tilesVersion_; }
  // Rebuilds every tile touched by queued requests, one tile a step. Returns the number of
  // tiles rebuilt. When `maxSteps` run out first it logs an error and stays pending: the next
  // update goes on where this one stopped.
  static constexpr int kMaxUpdateSteps = 4096;
  int Update(int maxSteps = kMaxUpdateSteps);

  // --- queries (call Update() first) ---
  const NavQuery& query() const { return query_; }
  const dtNavMesh* detourMesh() const { return tiles_.mesh; }

  // --- inspection ---
  int tileCount() const;
  int polygonCount() const;
  // Every polygon edge once per polygon, world space (for a debug view).
  void ForEachEdge(const std::function<void(Vec3, Vec3)>& fn) const;

 private:
  void Reset();

  NavBakeSettings settings_;
  NavTiles tiles_;
  NavQuery query_;
  bool pending_ = false;
  uint64_t tilesVersion_ = 0;
};

}  // namespace engine

#pragma once
// The navigation data of one surface: a tiled Detour mesh fed by a tile cache, so that box
// obstacles can be added and removed by rebuilding only the tiles they touch.
//
// Build (Recast, once): the boxes become triangles; each tile (plus a border, so that carving
// agrees across tile edges) is rasterised, filtered for head room, ledges and steps, eroded by
// the agent radius and split into height layers, which the tile cache stores. Every tile is then
// turned into Detour polygons.
//
// Obstacles (tile cache, any time): an obstacle is an axis-aligned box, grown by the agent
// radius because the stored layers are already eroded and the cache marks cells as they are.
// Requests queue up; Update() runs the cache until every touched tile is rebuilt.
//
// Queries (Detour): the nearest polygon is searched in a generous box around each end, so a
// point above or below the ground (or inside a wall) projects to the nearest walkable point.
// A goal that cannot be reached gives a partial path to the reachable point nearest to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_box.h"
#include "engine/nav/nav_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;

namespace engine {

class StoredLayerCompressor;
class RebuildArena;
class GroundMeshProcess;

class NavTileMesh {
 public:
  using PolyRef = uint64_t;
  using ObstacleRef = uint32_t;

  NavTileMesh();
  ~NavTileMesh();
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  // Builds from the boxes with already checked settings. On failure returns false and says why
  // in `error`; the object is then empty.
  bool Build(const std::vector<NavBox>& boxes, const NavBakeSettings& settings, std::string* error);
  bool built() const { return query_ != nullptr; }
  const NavBakeSettings& settings() const { return settings_; }

  // --- obstacles ---
  // Queues a box obstacle (world-space bounds). False when the obstacle capacity is used up.
  bool AddObstacle(Vec3 bmin, Vec3 bmax, ObstacleRef* ref);
  void RemoveObstacle(ObstacleRef ref);
  // Whether requests or tile rebuilds are waiting.
  bool pending() const { return pending_; }
  // Rebuilds every tile touched by queued requests, one tile a step. Returns the number of
  // tiles rebuilt. When `maxSteps` run out first it logs an error and stays pending: the next
  // update goes on where this one stopped.
  static constexpr int kMaxUpdateSteps = 4096;
  int Update(int maxSteps = kMaxUpdateSteps);

  // --- queries (call Update() first) ---
  // Fills `path`; false when the status is Invalid.
  bool FindPath(Vec3 from, Vec3 to, NavPath& path) const;
  // Nearest walkable point; false when nothing walkable is near.
  bool FindNearest(Vec3 p, Vec3* out, PolyRef* ref) const;
  bool IsValid(PolyRef ref) const;
  // Moves from `from` (on polygon `ref`) towards `to` along the surface, stopping at its edges.
  // Updates `ref` to the polygon of the result, whose height is set to the ground's.
  Vec3 MoveAlongSurface(PolyRef& ref, Vec3 from, Vec3 to) const;

  // --- recording (the benchmark that replays a frame's Detour work without the game) ---
  struct Query {
    enum class Kind { Path, Nearest, Move };
    Kind kind;
    Vec3 a, b;        // Path: from, to; Nearest: the point; Move: from, to
    PolyRef ref = 0;  // Move: the polygon it starts on
  };
  // Appends every query answered from now on to `log` (nullptr stops).
  void RecordQueries(std::vector<Query>* log) const { log_ = log; }
  const dtNavMesh* detourMesh() const { return mesh_; }

  // --- inspection ---
  int tileCount() const;
  int polygonCount() const;
  // Every polygon edge once per polygon, world space (for a debug view).
  void ForEachEdge(const std::function<void(Vec3, Vec3)>& fn) const;

 private:
  bool FindNearestRaw(Vec3 p, PolyRef* ref, float* pt) const;
  void Reset();

  NavBakeSettings settings_;
  std::unique_ptr<StoredLayerCompressor> compressor_;
  std::unique_ptr<RebuildArena> arena_;
  std::unique_ptr<GroundMeshProcess> process_;
  std::unique_ptr<dtQueryFilter> filter_;
  dtTileCache* cache_ = nullptr;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  bool pending_ = false;
  mutable std::vector<Query>* log_ = nullptr;
};

}  // namespace engine

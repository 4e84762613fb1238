#pragma once
// The run-time half of a surface's navigation data (Detour): paths, nearest walkable points and
// moves along the surface, answered on a baked polygon mesh that this does not own
// (nav_tile_bake.h makes it; obstacles rebuild its tiles in place between queries).
//
// The nearest polygon is searched in a generous box around each end, so a point above or below
// the ground (or inside a wall) projects to the nearest walkable point. A goal that cannot be
// reached gives a partial path that ends at the point nearest to it (the goal as given, not its
// projection) among all points reachable from the start.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/status.h"
#include "engine/nav/nav_path.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// A polygon of the mesh, as queries hand it out and take it back.
using NavPolyRef = uint64_t;

class NavQuery {
 public:
  NavQuery();
  ~NavQuery();
  NavQuery(const NavQuery&) = delete;
  NavQuery& operator=(const NavQuery&) = delete;

  // Answers on `mesh` from now on; it must outlive this, or the next Open or Close.
  Status Open(const dtNavMesh* mesh);
  void Close();
  bool open() const { return query_ != nullptr; }

  // Fills `path`; false when the status is Invalid.
  bool FindPath(Vec3 from, Vec3 to, NavPath& path) const;
  // Nearest walkable point; false when nothing walkable is near.
  bool FindNearest(Vec3 p, Vec3* out, NavPolyRef* ref) const;
  bool IsValid(NavPolyRef ref) const;
  // Moves from `from` (on polygon `ref`) towards `to` along the surface, stopping at its edges.
  // Updates `ref` to the polygon of the result, whose height is set to the ground's.
  Vec3 MoveAlongSurface(NavPolyRef& ref, Vec3 from, Vec3 to) const;

  // --- recording (the benchmark that replays a frame's Detour work without the game) ---
  // TilesChanged is no query: it marks where the mesh's tiles were rebuilt, so that a replay
  // answers the calls after it on the mesh as it then stood.
  struct Call {
    enum class Kind { Path, Nearest, Move, TilesChanged };
    Kind kind;
    Vec3 a, b;           // Path: from, to; Nearest: the point; Move: from, to
    NavPolyRef ref = 0;  // Move: the polygon it starts on
  };
  // Appends every query answered from now on to `log` (nullptr stops).
  void RecordCalls(std::vector<Call>* log) const { log_ = log; }

  // The mesh's tiles were rebuilt: what was learnt of its polygons' links is forgotten.
  void NoteTilesChanged() {
    ForgetRegions();
    if (log_) log_->push_back({Call::Kind::TilesChanged, {}, {}});
  }

 private:
  // Polygons reachable from one start polygon, in the order of a walk from it, with their
  // vertices (kRegionStride floats each, `vertCount` of them used). The links between polygons
  // change only when tiles are rebuilt, so while they are not, a partial path from the same
  // start polygon walks nothing again.
  static constexpr size_t kRegionStride = 6 * 3;
  struct Region {
    NavPolyRef start = 0;
    bool known = false;
    std::vector<NavPolyRef> polys;
    std::vector<uint8_t> vertCount;
    std::vector<float> verts;
    // The last answer of NearestReachable here, for `target`: the polygons keep their shapes
    // and heights until their tiles are rebuilt, so till then the same target finds the same
    // point (a partial path asked every frame towards a fixed spot).
    bool nearestKnown = false;
    float target[3] = {};
    NavPolyRef nearestRef = 0;
    float nearestPt[3] = {};
    bool nearestFound = false;
  };
  // Regions of the last few start polygons: characters standing on polygons of their own, each
  // asking its partial path every frame, do not walk over each other's region.
  static constexpr size_t kRegionsKept = 4;

  bool FindNearestRaw(Vec3 p, NavPolyRef* ref, float* pt) const;
  // The point nearest to `target` on any polygon reachable from `startRef`, and its polygon.
  bool NearestReachable(NavPolyRef startRef, const float* target, NavPolyRef* ref, float* pt) const;
  // The region walked from `startRef`: a kept one, or one walked now into the slot filled
  // longest ago.
  Region& RegionFrom(NavPolyRef startRef) const;
  void WalkRegion(NavPolyRef startRef, Region& region) const;
  void ForgetRegions() const {
    for (Region& r : regions_) r.known = false;
  }

  const dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::unique_ptr<dtQueryFilter> filter_;
  mutable std::vector<Call>* log_ = nullptr;
  // Scratch of WalkRegion, kept to spare an allocation per walk.
  mutable std::vector<uint32_t> tileBase_;
  mutable std::vector<uint8_t> seen_;
  mutable std::array<Region, kRegionsKept> regions_;
  mutable size_t nextRegion_ = 0;  // the slot the next walk fills
};

}  // namespace engine

#include "engine/nav/nav_query.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "engine/nav/tile_cache_glue.h"

namespace engine {
namespace {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr int kMaxSearchNodes = 2048;
// Search boxes (half extents) for the nearest polygon: the first one is generous in height so a
// point three units below the floor still finds it; the second catches points far off the mesh.
constexpr std::array<std::array<float, 3>, 2> kSearchExtents{{{4, 8, 4}, {24, 48, 24}}};

void ToArray(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 FromArray(const float* v) {
  return {v[0], v[1], v[2]};
}

}  // namespace

NavQuery::NavQuery() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kNavWalkableFlag);
  filter_->setExcludeFlags(0);
}

NavQuery::~NavQuery() {
  Close();
}

Status NavQuery::Open(const dtNavMesh* mesh) {
  Close();
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh, kMaxSearchNodes))) {
    Close();
    return Status::Failed("the path query could not be set up");
  }
  mesh_ = mesh;
  ForgetRegions();
  return {};
}

void NavQuery::Close() {
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  mesh_ = nullptr;
  ForgetRegions();
}

bool NavQuery::FindNearestRaw(Vec3 p, NavPolyRef* ref, float* pt) const {
  if (!query_) return false;
  float c[3];
  ToArray(p, c);
  for (const auto& ext : kSearchExtents) {
    dtPolyRef r = 0;
    if (dtStatusSucceed(query_->findNearestPoly(c, ext.data(), filter_.get(), &r, pt)) && r) {
      *ref = r;
      return true;
    }
  }
  return false;
}

bool NavQuery::FindNearest(Vec3 p, Vec3* out, NavPolyRef* ref) const {
  if (log_) log_->push_back({Call::Kind::Nearest, p, p});
  NavPolyRef r = 0;
  float pt[3];
  if (!FindNearestRaw(p, &r, pt)) return false;
  if (out) *out = FromArray(pt);
  if (ref) *ref = r;
  return true;
}

bool NavQuery::IsValid(NavPolyRef ref) const {
  return mesh_ && ref && mesh_->isValidPolyRef(static_cast<dtPolyRef>(ref));
}

bool NavQuery::FindPath(Vec3 from, Vec3 to, NavPath& path) const {
  path.Clear();
  if (log_) log_->push_back({Call::Kind::Path, from, to});
  NavPolyRef startRef = 0, endRef = 0;
  float start[3], goal[3];
  if (!FindNearestRaw(from, &startRef, start) || !FindNearestRaw(to, &endRef, goal)) return false;

  dtPolyRef polys[kMaxPathPolys];
  int npolys = 0;
  const dtStatus st =
      query_->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), start,
                       goal, filter_.get(), polys, &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;

  const bool partial =
      dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != static_cast<dtPolyRef>(endRef);
  float end[3];
  dtVcopy(end, goal);
  if (partial) {
    // The search ends on the polygon its estimate got nearest to the projected goal, which may
    // lie in another island: not the answer. The path ends instead at the point of the start's
    // own region nearest to the target itself, and goes there by the search's corridor.
    float target[3];
    ToArray(to, target);
    NavPolyRef endPoly = polys[npolys - 1];
    if (!NearestReachable(startRef, target, &endPoly, end)) return false;
    if (endPoly != polys[npolys - 1] &&
        dtStatusFailed(query_->findPath(static_cast<dtPolyRef>(startRef),
                                        static_cast<dtPolyRef>(endPoly), start, end, filter_.get(),
                                        polys, &npolys, kMaxPathPolys)))
      return false;
    if (npolys == 0) return false;
  }

  float corners[kMaxCorners * 3];
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(start, end, polys, npolys, corners, nullptr, nullptr,
                                              &ncorners, kMaxCorners)) ||
      ncorners == 0)
    return false;
  path.corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(FromArray(&corners[i * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

NavQuery::Region& NavQuery::RegionFrom(NavPolyRef startRef) const {
  for (Region& r : regions_)
    if (r.known && r.start == startRef) return r;
  Region& r = regions_[nextRegion_];
  nextRegion_ = (nextRegion_ + 1) % kRegionsKept;
  WalkRegion(startRef, r);
  return r;
}

// Every polygon reachable from `startRef` is visited once, breadth first over the mesh's links
// (its polygons are numbered tile after tile, so `seen_` is one flag per polygon).
void NavQuery::WalkRegion(NavPolyRef startRef, Region& region) const {
  static_assert(kRegionStride == DT_VERTS_PER_POLYGON * 3);
  const int maxTiles = mesh_->getMaxTiles();
  tileBase_.assign(static_cast<size_t>(maxTiles) + 1, 0);
  for (int i = 0; i < maxTiles; ++i) {
    const dtMeshTile* tile = mesh_->getTile(i);
    tileBase_[static_cast<size_t>(i) + 1] =
        tileBase_[static_cast<size_t>(i)] + (tile->header ? tile->header->polyCount : 0);
  }
  seen_.assign(tileBase_.back(), 0);
  auto markNew = [&](dtPolyRef r) {
    const size_t k = tileBase_[mesh_->decodePolyIdTile(r)] + mesh_->decodePolyIdPoly(r);
    if (seen_[k]) return false;
    seen_[k] = 1;
    return true;
  };

  std::vector<NavPolyRef>& polys = region.polys;
  std::vector<uint8_t>& vertCount = region.vertCount;
  std::vector<float>& verts = region.verts;
  polys.clear();
  vertCount.clear();
  verts.clear();
  polys.push_back(startRef);
  markNew(static_cast<dtPolyRef>(startRef));
  for (size_t head = 0; head < polys.size(); ++head) {
    const dtPolyRef r = static_cast<dtPolyRef>(polys[head]);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh_->getTileAndPolyByRefUnsafe(r, &tile, &poly);

    vertCount.push_back(poly->vertCount);
    const size_t at = verts.size();
    verts.resize(at + kRegionStride);
    for (int i = 0; i < poly->vertCount; ++i)
      dtVcopy(&verts[at + static_cast<size_t>(i) * 3], &tile->verts[poly->verts[i] * 3]);

    for (unsigned int l = poly->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
      const dtPolyRef next = tile->links[l].ref;
      if (!next) continue;
      const dtMeshTile* nextTile = nullptr;
      const dtPoly* nextPoly = nullptr;
      mesh_->getTileAndPolyByRefUnsafe(next, &nextTile, &nextPoly);
      // The filter's own test, which Detour keeps out of its library's interface.
      const bool passes = (nextPoly->flags & filter_->getIncludeFlags()) != 0 &&
                          (nextPoly->flags & filter_->getExcludeFlags()) == 0;
      if (!passes || !markNew(next)) continue;
      polys.push_back(next);
    }
  }
  region.start = startRef;
  region.known = true;
  region.nearestKnown = false;
}

// The region's polygons are weighed in the order of the walk from the start. Each is first
// measured in the ground plane, a lower bound of its true distance; only a polygon that could
// beat the best so far is asked for its closest point. Ties keep the polygon found first, the
// one fewer links away.
bool NavQuery::NearestReachable(NavPolyRef startRef, const float* target, NavPolyRef* ref,
                                float* pt) const {
  Region& region = RegionFrom(startRef);
  if (region.nearestKnown && std::memcmp(target, region.target, sizeof region.target) == 0) {
    if (region.nearestFound) {
      *ref = region.nearestRef;
      dtVcopy(pt, region.nearestPt);
    }
    return region.nearestFound;
  }
  float bestD2 = std::numeric_limits<float>::max();
  bool found = false;
  for (size_t k = 0; k < region.polys.size(); ++k) {
    const dtPolyRef r = static_cast<dtPolyRef>(region.polys[k]);
    const float* verts = &region.verts[k * kRegionStride];
    const int nverts = region.vertCount[k];
    float edgeD2[DT_VERTS_PER_POLYGON], edgeT[DT_VERTS_PER_POLYGON];
    float flatD2 = 0.0f;
    if (!dtDistancePtPolyEdgesSqr(target, verts, nverts, edgeD2, edgeT))
      flatD2 = *std::min_element(edgeD2, edgeD2 + nverts);
    if (flatD2 < bestD2) {
      float p[3];
      if (dtStatusSucceed(query_->closestPointOnPoly(r, target, p, nullptr))) {
        const float d2 = dtVdistSqr(p, target);
        if (d2 < bestD2) {
          bestD2 = d2;
          dtVcopy(pt, p);
          *ref = r;
          found = true;
        }
      }
    }
  }
  std::memcpy(region.target, target, sizeof region.target);
  region.nearestFound = found;
  if (found) {
    region.nearestRef = *ref;
    dtVcopy(region.nearestPt, pt);
  }
  region.nearestKnown = true;
  return found;
}

Vec3 NavQuery::MoveAlongSurface(NavPolyRef& ref, Vec3 from, Vec3 to) const {
  if (!query_ || !IsValid(ref)) return from;
  if (log_) log_->push_back({Call::Kind::Move, from, to, ref});
  float a[3], b[3], result[3];
  ToArray(from, a);
  ToArray(to, b);
  dtPolyRef visited[16];
  int nvisited = 0;
  if (dtStatusFailed(query_->moveAlongSurface(static_cast<dtPolyRef>(ref), a, b, filter_.get(),
                                              result, visited, &nvisited, 16)) ||
      nvisited == 0)
    return from;
  ref = visited[nvisited - 1];
  float h = result[1];
  if (dtStatusSucceed(query_->getPolyHeight(visited[nvisited - 1], result, &h))) result[1] = h;
  return FromArray(result);
}

}  // namespace engine

#include "engine/nav/nav_query.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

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
  return {};
}

void NavQuery::Close() {
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  mesh_ = nullptr;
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
    // The nearest reachable point: the closest point of the polygon the search got nearest to.
    if (dtStatusFailed(query_->closestPointOnPoly(polys[npolys - 1], goal, end, nullptr)))
      return false;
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

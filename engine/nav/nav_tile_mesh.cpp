#include "engine/nav/nav_tile_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/nav/tile_cache_glue.h"

namespace engine {
namespace {

constexpr int kMaxLayersPerTile = 4;
constexpr int kMaxTileBits = 14;  // Detour keeps 22 bits for tile and polygon ids together
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 256;
constexpr int kMaxSearchNodes = 2048;
// Search boxes (half extents) for the nearest polygon: the first one is generous in height so a
// point three units below the floor still finds it; the second catches points far off the mesh.
constexpr std::array<std::array<float, 3>, 2> kSearchExtents{{{4, 8, 4}, {24, 48, 24}}};
// Boxes are shrunk this much on each horizontal side before rasterising: the rasteriser counts
// a cell whose edge a face merely touches, which would make a 3-unit wall cover 3.25 units.
constexpr float kEdgeInset = 1e-3f;
// Contours may stray this many cells from the true outline; below one cell keeps corners of
// grid-aligned walls where they are.
constexpr float kMaxEdgeError = 0.9f;

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
int Log2(int v) {
  int b = 0;
  while ((1 << b) < v) ++b;
  return b;
}

void ToArray(Vec3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
Vec3 FromArray(const float* v) {
  return {v[0], v[1], v[2]};
}

// Triangles of all boxes, wound so that Recast sees the top faces as facing up.
void Triangulate(const std::vector<NavBox>& boxes, std::vector<float>& verts,
                 std::vector<int>& tris) {
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const NavBox& b : boxes) {
    Vec3 half = b.size * 0.5f;
    half.x = std::max(half.x - kEdgeInset, 0.0f);
    half.z = std::max(half.z - kEdgeInset, 0.0f);
    const int base = static_cast<int>(verts.size() / 3);
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
      Vec3 local((i & 4) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                 (i & 1) ? half.z : -half.z);
      corner[i] = b.center + b.rotation * local;
      verts.insert(verts.end(), {corner[i].x, corner[i].y, corner[i].z});
    }
    for (const auto& f : kFaces) {
      const Vec3 faceCentre = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
      const Vec3 outward = faceCentre - b.center;
      for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, {f[0], f[2], f[3]}}) {
        // Recast's notion of facing: cross(v1 - v0, v2 - v0).
        const Vec3 n = glm::cross(corner[t[1]] - corner[t[0]], corner[t[2]] - corner[t[0]]);
        if (glm::dot(n, outward) >= 0.0f)
          tris.insert(tris.end(), {base + t[0], base + t[1], base + t[2]});
        else
          tris.insert(tris.end(), {base + t[0], base + t[2], base + t[1]});
      }
    }
  }
}

// Owns Recast's per-tile intermediates.
struct TileScratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  ~TileScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

}  // namespace

NavTileMesh::NavTileMesh()
    : compressor_(std::make_unique<StoredLayerCompressor>()),
      arena_(std::make_unique<RebuildArena>()),
      process_(std::make_unique<GroundMeshProcess>()),
      filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kNavWalkableFlag);
  filter_->setExcludeFlags(0);
}

NavTileMesh::~NavTileMesh() {
  Reset();
}

void NavTileMesh::Reset() {
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(cache_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  cache_ = nullptr;
  mesh_ = nullptr;
  pending_ = false;
}

bool NavTileMesh::Build(const std::vector<NavBox>& boxes, const NavBakeSettings& s,
                        std::string* error) {
  Reset();
  settings_ = s;
  auto fail = [&](std::string why) {
    Reset();
    if (error) *error = std::move(why);
    return false;
  };
  if (boxes.empty()) return fail("no solid geometry to walk on");

  std::vector<float> verts;
  std::vector<int> tris;
  Triangulate(boxes, verts, tris);
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);

  float bmin[3], bmax[3];
  rcCalcBounds(verts.data(), nverts, bmin, bmax);
  // Align the grid to whole cells so that geometry on round coordinates lands on cell edges
  // and a floor at a whole-number height yields polygons at exactly that height.
  bmin[0] = std::floor(bmin[0] / s.cellSize) * s.cellSize;
  bmin[2] = std::floor(bmin[2] / s.cellSize) * s.cellSize;
  bmin[1] = (std::floor(bmin[1] / s.cellHeight) - 1.0f) * s.cellHeight;
  bmax[1] += s.agentHeight;

  int gw = 0, gh = 0;
  rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
  const int ts = s.tileSize;
  const int tw = (gw + ts - 1) / ts;
  const int th = (gh + ts - 1) / ts;
  const int maxTiles = NextPow2(std::max(1, tw * th * kMaxLayersPerTile));
  const int tileBits = Log2(maxTiles);
  if (tileBits > kMaxTileBits)
    return fail("the geometry spans " + std::to_string(tw) + " x " + std::to_string(th) +
                " tiles, more than one surface can hold; raise cellSize or tileSize");

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  cfg.maxSimplificationError = kMaxEdgeError;
  cfg.tileSize = ts;
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = ts + cfg.borderSize * 2;
  cfg.height = ts + cfg.borderSize * 2;
  if (cfg.width > 255) return fail("tileSize plus the agent border exceeds 255 cells");

  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, bmin);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = ts;
  tcp.height = ts;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentClimb;
  tcp.maxSimplificationError = kMaxEdgeError;
  tcp.maxTiles = tw * th * kMaxLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;
  cache_ = dtAllocTileCache();
  if (!cache_ ||
      dtStatusFailed(cache_->init(&tcp, arena_.get(), compressor_.get(), process_.get())))
    return fail("the tile cache could not be set up");

  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, bmin);
  nmp.tileWidth = ts * s.cellSize;
  nmp.tileHeight = ts * s.cellSize;
  nmp.maxTiles = maxTiles;
  nmp.maxPolys = 1 << (22 - tileBits);
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(&nmp))) return fail("the mesh could not be set up");

  // Erosion rounds the corners of walls off, letting paths cut within a few tenths of them.
  // Each box also clears the ground beside it out to the agent radius as a square, the way
  // obstacles do, so walls and stones keep agents equally far.
  struct Footprint {
    float lo[3], hi[3];
  };
  std::vector<Footprint> footprints;
  for (size_t b = 0; b < boxes.size(); ++b) {
    float lo[3], hi[3];
    rcCalcBounds(&verts[b * 24], 8, lo, hi);
    // From a step below the box up to just under its top, so the top itself stays walkable.
    footprints.push_back(
        {{lo[0] - s.agentRadius, lo[1] - s.agentClimb - s.cellHeight, lo[2] - s.agentRadius},
         {hi[0] + s.agentRadius - kEdgeInset, hi[1] - 0.5f * s.cellHeight,
          hi[2] + s.agentRadius - kEdgeInset}});
  }

  std::vector<unsigned char> areas(static_cast<size_t>(ntris));
  rcContext ctx(false);
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      rcConfig tc = cfg;
      tc.bmin[0] = bmin[0] + static_cast<float>(tx * ts - cfg.borderSize) * s.cellSize;
      tc.bmin[1] = bmin[1];
      tc.bmin[2] = bmin[2] + static_cast<float>(ty * ts - cfg.borderSize) * s.cellSize;
      tc.bmax[0] = bmin[0] + static_cast<float>((tx + 1) * ts + cfg.borderSize) * s.cellSize;
      tc.bmax[1] = bmax[1];
      tc.bmax[2] = bmin[2] + static_cast<float>((ty + 1) * ts + cfg.borderSize) * s.cellSize;

      TileScratch t;
      if (!rcCreateHeightfield(&ctx, *t.solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch))
        return fail("out of memory for a heightfield");
      std::fill(areas.begin(), areas.end(), RC_NULL_AREA);
      rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                              areas.data());
      for (int i = 0; i < ntris; ++i) {
        const int* t3 = &tris[static_cast<size_t>(i) * 3];
        float lowest = verts[static_cast<size_t>(t3[0]) * 3 + 1];
        for (int k = 1; k < 3; ++k)
          lowest = std::min(lowest, verts[static_cast<size_t>(t3[k]) * 3 + 1]);
        if (lowest > s.maxWalkableHeight) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
      }
      if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris,
                                *t.solid, tc.walkableClimb))
        return fail("rasterising the geometry failed");
      rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *t.solid);
      rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *t.solid);
      rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *t.solid);
      if (!rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *t.solid,
                                     *t.compact))
        return fail("out of memory for a compact heightfield");
      if (tc.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, tc.walkableRadius, *t.compact))
        return fail("eroding by the agent radius failed");
      for (const auto& fp : footprints) rcMarkBoxArea(&ctx, fp.lo, fp.hi, RC_NULL_AREA, *t.compact);
      if (!rcBuildHeightfieldLayers(&ctx, *t.compact, tc.borderSize, tc.walkableHeight, *t.layers))
        return fail("splitting a tile into layers failed");

      const int nlayers = std::min(t.layers->nlayers, kMaxLayersPerTile);
      for (int i = 0; i < nlayers; ++i) {
        const rcHeightfieldLayer& l = t.layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, l.bmin);
        dtVcopy(header.bmax, l.bmax);
        // Polygons built from a layer come out one cell height above the ground they stand
        // on; lowering the layer by that much puts them on it.
        header.bmin[1] -= s.cellHeight;
        header.bmax[1] -= s.cellHeight;
        header.width = static_cast<unsigned char>(l.width);
        header.height = static_cast<unsigned char>(l.height);
        header.minx = static_cast<unsigned char>(l.minx);
        header.maxx = static_cast<unsigned char>(l.maxx);
        header.miny = static_cast<unsigned char>(l.miny);
        header.maxy = static_cast<unsigned char>(l.maxy);
        header.hmin = static_cast<unsigned short>(l.hmin);
        header.hmax = static_cast<unsigned short>(l.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(compressor_.get(), &header, l.heights, l.areas,
                                                 l.cons, &data, &size)))
          return fail("storing a tile layer failed");
        if (dtStatusFailed(cache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(data);
          return fail("the tile cache is full");
        }
      }
    }
  }
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx)
      if (dtStatusFailed(cache_->buildNavMeshTilesAt(tx, ty, mesh_)))
        return fail("building the polygons of a tile failed");

  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxSearchNodes)))
    return fail("the path query could not be set up");
  return true;
}

bool NavTileMesh::AddObstacle(Vec3 lo, Vec3 hi, ObstacleRef* ref) {
  if (!cache_) return false;
  const float r = settings_.agentRadius;
  // Slightly less than the grown box on the far sides, so that a box ending on a cell edge
  // does not also take the next cell.
  float bmin[3] = {lo.x - r, lo.y - settings_.agentClimb - settings_.cellHeight, lo.z - r};
  float bmax[3] = {hi.x + r - kEdgeInset, hi.y, hi.z + r - kEdgeInset};
  dtObstacleRef out = 0;
  dtStatus st = cache_->addBoxObstacle(bmin, bmax, &out);
  if (dtStatusFailed(st) && pending_) {
    // The request queue is full, or slots are held by removals not yet carried out: settle the
    // queue and try again.
    Update();
    st = cache_->addBoxObstacle(bmin, bmax, &out);
  }
  if (dtStatusFailed(st)) return false;
  pending_ = true;
  if (ref) *ref = out;
  return true;
}

void NavTileMesh::RemoveObstacle(ObstacleRef ref) {
  if (!cache_ || ref == 0) return;
  dtStatus st = cache_->removeObstacle(ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    Update();
    st = cache_->removeObstacle(ref);
  }
  if (dtStatusSucceed(st)) pending_ = true;
}

int NavTileMesh::Update() {
  if (!cache_ || !pending_) return 0;
  int rebuilt = 0;
  bool upToDate = false;
  // Each call rebuilds one tile; a request list of 64 touches at most 64 * 8 tiles.
  for (int guard = 0; guard < 4096 && !upToDate; ++guard) {
    cache_->update(0.0f, mesh_, &upToDate);
    ++rebuilt;
  }
  pending_ = false;
  return rebuilt - 1;
}

bool NavTileMesh::FindNearestRaw(Vec3 p, PolyRef* ref, float* pt) const {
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

bool NavTileMesh::FindNearest(Vec3 p, Vec3* out, PolyRef* ref) const {
  PolyRef r = 0;
  float pt[3];
  if (!FindNearestRaw(p, &r, pt)) return false;
  if (out) *out = FromArray(pt);
  if (ref) *ref = r;
  return true;
}

bool NavTileMesh::IsValid(PolyRef ref) const {
  return mesh_ && ref && mesh_->isValidPolyRef(static_cast<dtPolyRef>(ref));
}

bool NavTileMesh::FindPath(Vec3 from, Vec3 to, NavPath& path) const {
  path.Clear();
  PolyRef startRef = 0, endRef = 0;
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

Vec3 NavTileMesh::MoveAlongSurface(PolyRef& ref, Vec3 from, Vec3 to) const {
  if (!query_ || !IsValid(ref)) return from;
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

int NavTileMesh::tileCount() const {
  if (!mesh_) return 0;
  int n = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

int NavTileMesh::polygonCount() const {
  if (!mesh_) return 0;
  int n = 0;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

void NavTileMesh::ForEachEdge(const std::function<void(Vec3, Vec3)>& fn) const {
  if (!mesh_) return;
  const dtNavMesh* m = mesh_;
  for (int i = 0; i < m->getMaxTiles(); ++i) {
    const dtMeshTile* t = m->getTile(i);
    if (!t || !t->header) continue;
    for (int p = 0; p < t->header->polyCount; ++p) {
      const dtPoly& poly = t->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* a = &t->verts[poly.verts[v] * 3];
        const float* b = &t->verts[poly.verts[(v + 1) % poly.vertCount] * 3];
        fn(FromArray(a), FromArray(b));
      }
    }
  }
}

}  // namespace engine

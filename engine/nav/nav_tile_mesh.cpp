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

#include "engine/core/log.h"
#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/tile_cache_glue.h"

namespace engine {
namespace {

constexpr int kMaxLayersPerTile = 4;
constexpr int kDetourIdBits = 22;  // Detour keeps 22 bits for tile and polygon ids together
constexpr int kMaxTileBits = 14;
// A tile with its border must fit the tile cache's byte-sized cell coordinates.
constexpr int kMaxTileCells = 255;
// Cells of border beyond the agent radius, so that carving agrees across tile edges.
constexpr int kBorderPadCells = 3;
constexpr int kCornersPerBox = 8;
constexpr size_t kFloatsPerBox = kCornersPerBox * 3;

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

// The boxes as Recast's triangle soup.
struct Geometry {
  std::vector<float> verts;
  std::vector<int> tris;
  int vertCount() const { return static_cast<int>(verts.size() / 3); }
  int triCount() const { return static_cast<int>(tris.size() / 3); }
};

// The world grid the tiles cover, aligned to whole cells.
struct TileGrid {
  float bmin[3], bmax[3];
  int tilesWide = 0, tilesHigh = 0;
  int maxTiles = 0;  // a power of two, for Detour's tile ids
  int tileBits = 0;
};

// Where a box keeps agents off the ground beside it.
struct Footprint {
  float lo[3], hi[3];
};

// A step's failure: why, for the bake's error (nullptr: no failure).
using Failure = const char*;

Geometry Triangulated(const std::vector<NavBox>& boxes) {
  Geometry g;
  Triangulate(boxes, g.verts, g.tris);
  return g;
}

// Aligns the grid to whole cells so that geometry on round coordinates lands on cell edges and
// a floor at a whole-number height yields polygons at exactly that height; head room for an
// agent above the highest box.
TileGrid GridOver(const Geometry& g, const NavBakeSettings& s) {
  TileGrid grid;
  rcCalcBounds(g.verts.data(), g.vertCount(), grid.bmin, grid.bmax);
  grid.bmin[0] = std::floor(grid.bmin[0] / s.cellSize) * s.cellSize;
  grid.bmin[2] = std::floor(grid.bmin[2] / s.cellSize) * s.cellSize;
  grid.bmin[1] = (std::floor(grid.bmin[1] / s.cellHeight) - 1.0f) * s.cellHeight;
  grid.bmax[1] += s.agentHeight;
  int cellsWide = 0, cellsHigh = 0;
  rcCalcGridSize(grid.bmin, grid.bmax, s.cellSize, &cellsWide, &cellsHigh);
  grid.tilesWide = (cellsWide + s.tileSize - 1) / s.tileSize;
  grid.tilesHigh = (cellsHigh + s.tileSize - 1) / s.tileSize;
  grid.maxTiles = NextPow2(std::max(1, grid.tilesWide * grid.tilesHigh * kMaxLayersPerTile));
  grid.tileBits = Log2(grid.maxTiles);
  return grid;
}

// Recast's settings shared by every tile (bounds are set per tile).
rcConfig BaseConfig(const NavBakeSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  cfg.maxSimplificationError = kMaxEdgeError;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + kBorderPadCells;
  cfg.width = s.tileSize + cfg.borderSize * 2;
  cfg.height = s.tileSize + cfg.borderSize * 2;
  return cfg;
}

dtTileCacheParams CacheParams(const TileGrid& grid, const NavBakeSettings& s) {
  dtTileCacheParams tcp{};
  dtVcopy(tcp.orig, grid.bmin);
  tcp.cs = s.cellSize;
  tcp.ch = s.cellHeight;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentClimb;
  tcp.maxSimplificationError = kMaxEdgeError;
  tcp.maxTiles = grid.tilesWide * grid.tilesHigh * kMaxLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;
  return tcp;
}

dtNavMeshParams MeshParams(const TileGrid& grid, const NavBakeSettings& s) {
  dtNavMeshParams nmp{};
  dtVcopy(nmp.orig, grid.bmin);
  nmp.tileWidth = s.tileSize * s.cellSize;
  nmp.tileHeight = s.tileSize * s.cellSize;
  nmp.maxTiles = grid.maxTiles;
  nmp.maxPolys = 1 << (kDetourIdBits - grid.tileBits);
  return nmp;
}

// Erosion rounds the corners of walls off, letting paths cut within a few tenths of them.
// Each box also clears the ground beside it out to the agent radius as a square, the way
// obstacles do, so walls and stones keep agents equally far: from a step below the box up to
// just under its top, so the top itself stays walkable.
std::vector<Footprint> Footprints(const Geometry& g, size_t boxCount, const NavBakeSettings& s) {
  std::vector<Footprint> out;
  out.reserve(boxCount);
  for (size_t b = 0; b < boxCount; ++b) {
    float lo[3], hi[3];
    rcCalcBounds(&g.verts[b * kFloatsPerBox], kCornersPerBox, lo, hi);
    out.push_back(
        {{lo[0] - s.agentRadius, lo[1] - s.agentClimb - s.cellHeight, lo[2] - s.agentRadius},
         {hi[0] + s.agentRadius - kEdgeInset, hi[1] - 0.5f * s.cellHeight,
          hi[2] + s.agentRadius - kEdgeInset}});
  }
  return out;
}

// The base settings with the bounds of tile (tx, ty) and its border.
rcConfig TileConfig(const rcConfig& base, const TileGrid& grid, int tx, int ty) {
  rcConfig tc = base;
  const int ts = base.tileSize, border = base.borderSize;
  tc.bmin[0] = grid.bmin[0] + static_cast<float>(tx * ts - border) * base.cs;
  tc.bmin[1] = grid.bmin[1];
  tc.bmin[2] = grid.bmin[2] + static_cast<float>(ty * ts - border) * base.cs;
  tc.bmax[0] = grid.bmin[0] + static_cast<float>((tx + 1) * ts + border) * base.cs;
  tc.bmax[1] = grid.bmax[1];
  tc.bmax[2] = grid.bmin[2] + static_cast<float>((ty + 1) * ts + border) * base.cs;
  return tc;
}

// Walkable triangles: gentle enough, and not with every corner above the highest walkable
// ground (wall tops).
void MarkWalkable(rcContext& ctx, const rcConfig& tc, const Geometry& g, float maxWalkableHeight,
                  std::vector<unsigned char>& areas) {
  std::fill(areas.begin(), areas.end(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, g.verts.data(), g.vertCount(),
                          g.tris.data(), g.triCount(), areas.data());
  for (int i = 0; i < g.triCount(); ++i) {
    const int* t3 = &g.tris[static_cast<size_t>(i) * 3];
    float lowest = g.verts[static_cast<size_t>(t3[0]) * 3 + 1];
    for (int k = 1; k < 3; ++k)
      lowest = std::min(lowest, g.verts[static_cast<size_t>(t3[k]) * 3 + 1]);
    if (lowest > maxWalkableHeight) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
  }
}

// Rasterises one tile, filters it for head room, ledges and steps, erodes it by the agent
// radius, clears the footprints and splits it into height layers (in `t.layers`).
Failure CarveTile(rcContext& ctx, const rcConfig& tc, const Geometry& g,
                  const std::vector<Footprint>& footprints, float maxWalkableHeight,
                  std::vector<unsigned char>& areas, TileScratch& t) {
  if (!rcCreateHeightfield(&ctx, *t.solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch))
    return "out of memory for a heightfield";
  MarkWalkable(ctx, tc, g, maxWalkableHeight, areas);
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertCount(), g.tris.data(), areas.data(),
                            g.triCount(), *t.solid, tc.walkableClimb))
    return "rasterising the geometry failed";
  rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *t.solid);
  rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *t.solid);
  rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *t.solid);
  if (!rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *t.solid, *t.compact))
    return "out of memory for a compact heightfield";
  if (tc.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, tc.walkableRadius, *t.compact))
    return "eroding by the agent radius failed";
  for (const auto& fp : footprints) rcMarkBoxArea(&ctx, fp.lo, fp.hi, RC_NULL_AREA, *t.compact);
  if (!rcBuildHeightfieldLayers(&ctx, *t.compact, tc.borderSize, tc.walkableHeight, *t.layers))
    return "splitting a tile into layers failed";
  return nullptr;
}

// The tile cache's header for layer `i` of tile (tx, ty). Polygons built from a layer come out
// one cell height above the ground they stand on; lowering the layer by that much puts them on
// it.
dtTileCacheLayerHeader LayerHeader(const rcHeightfieldLayer& l, int tx, int ty, int i,
                                   float cellHeight) {
  dtTileCacheLayerHeader header{};
  header.magic = DT_TILECACHE_MAGIC;
  header.version = DT_TILECACHE_VERSION;
  header.tx = tx;
  header.ty = ty;
  header.tlayer = i;
  dtVcopy(header.bmin, l.bmin);
  dtVcopy(header.bmax, l.bmax);
  header.bmin[1] -= cellHeight;
  header.bmax[1] -= cellHeight;
  header.width = static_cast<unsigned char>(l.width);
  header.height = static_cast<unsigned char>(l.height);
  header.minx = static_cast<unsigned char>(l.minx);
  header.maxx = static_cast<unsigned char>(l.maxx);
  header.miny = static_cast<unsigned char>(l.miny);
  header.maxy = static_cast<unsigned char>(l.maxy);
  header.hmin = static_cast<unsigned short>(l.hmin);
  header.hmax = static_cast<unsigned short>(l.hmax);
  return header;
}

// Hands one stored layer to the cache, which frees it.
Failure AddLayer(unsigned char* data, int size, dtTileCache& cache) {
  if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
    dtFree(data);
    return "the tile cache is full";
  }
  return nullptr;
}

// Stores the tile's layers in the cache, and a copy of each in `kept`. Layers past the cache's
// limit per tile are left out, and say so.
Failure StoreLayers(const rcHeightfieldLayerSet& layers, int tx, int ty, float cellHeight,
                    dtTileCacheCompressor& compressor, dtTileCache& cache, BakedLayers& kept) {
  if (layers.nlayers > kMaxLayersPerTile) {
    kept.warnings.push_back(log::Format(
        "navigation: tile (", tx, ", ", ty, ") has ", layers.nlayers,
        " height layers; only the lowest ", kMaxLayersPerTile,
        " are kept, so ground stacked higher there cannot be walked"));
    log::Warn(kept.warnings.back());
  }
  const int nlayers = std::min(layers.nlayers, kMaxLayersPerTile);
  for (int i = 0; i < nlayers; ++i) {
    const rcHeightfieldLayer& l = layers.layers[i];
    dtTileCacheLayerHeader header = LayerHeader(l, tx, ty, i, cellHeight);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(
            dtBuildTileCacheLayer(&compressor, &header, l.heights, l.areas, l.cons, &data, &size)))
      return "storing a tile layer failed";
    kept.layers.emplace_back(data, data + size);
    if (Failure why = AddLayer(data, size, cache)) return why;
  }
  return nullptr;
}

// Gives the cache copies of the layers an earlier bake of the same input stored, in the same
// order, and logs what that bake warned of.
Failure RestoreLayers(const BakedLayers& kept, dtTileCache& cache) {
  for (const std::string& w : kept.warnings) log::Warn(w);
  for (const std::vector<unsigned char>& layer : kept.layers) {
    auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
    if (!data) return "out of memory for a tile layer";
    std::copy(layer.begin(), layer.end(), data);
    if (Failure why = AddLayer(data, static_cast<int>(layer.size()), cache)) return why;
  }
  return nullptr;
}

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

  const Geometry geometry = Triangulated(boxes);
  const TileGrid grid = GridOver(geometry, s);
  if (grid.tileBits > kMaxTileBits)
    return fail("the geometry spans " + std::to_string(grid.tilesWide) + " x " +
                std::to_string(grid.tilesHigh) +
                " tiles, more than one surface can hold; raise cellSize or tileSize");
  const rcConfig cfg = BaseConfig(s);
  if (cfg.width > kMaxTileCells) return fail("tileSize plus the agent border exceeds 255 cells");

  const dtTileCacheParams tcp = CacheParams(grid, s);
  cache_ = dtAllocTileCache();
  if (!cache_ ||
      dtStatusFailed(cache_->init(&tcp, arena_.get(), compressor_.get(), process_.get())))
    return fail("the tile cache could not be set up");
  const dtNavMeshParams nmp = MeshParams(grid, s);
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(&nmp))) return fail("the mesh could not be set up");

  // The layers are a function of the boxes and the settings alone: a bake of the same input
  // takes copies of the ones stored then; the polygons are built from them below either way.
  const NavBakeInput input(boxes, s);
  if (std::shared_ptr<const BakedLayers> kept = NavBakeCache::Find(input)) {
    if (Failure why = RestoreLayers(*kept, *cache_)) return fail(why);
  } else {
    auto baked = std::make_shared<BakedLayers>();
    const std::vector<Footprint> footprints = Footprints(geometry, boxes.size(), s);
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.triCount()));
    rcContext ctx(false);
    for (int ty = 0; ty < grid.tilesHigh; ++ty)
      for (int tx = 0; tx < grid.tilesWide; ++tx) {
        TileScratch t;
        const rcConfig tc = TileConfig(cfg, grid, tx, ty);
        if (Failure why = CarveTile(ctx, tc, geometry, footprints, s.maxWalkableHeight, areas, t))
          return fail(why);
        if (Failure why =
                StoreLayers(*t.layers, tx, ty, s.cellHeight, *compressor_, *cache_, *baked))
          return fail(why);
      }
    NavBakeCache::Keep(input, std::move(baked));
  }
  for (int ty = 0; ty < grid.tilesHigh; ++ty)
    for (int tx = 0; tx < grid.tilesWide; ++tx)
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

// Each tile-cache update rebuilds one tile; a request list of 64 touches at most 64 * 8 tiles,
// so kMaxUpdateSteps always finish a queue that the cache accepted.
int NavTileMesh::Update(int maxSteps) {
  if (!cache_ || !pending_) return 0;
  int rebuilt = 0;
  bool upToDate = false;
  for (int step = 0; step < maxSteps && !upToDate; ++step) {
    cache_->update(0.0f, mesh_, &upToDate);
    ++rebuilt;
  }
  if (!upToDate) {
    // Left pending: the next update goes on where this one stopped.
    log::Error("navigation: ", maxSteps,
               " tile rebuilds did not finish the obstacle changes; the rest waits for the next "
               "update");
    return rebuilt;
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
  if (log_) log_->push_back({Query::Kind::Nearest, p, p});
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
  if (log_) log_->push_back({Query::Kind::Path, from, to});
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
  if (log_) log_->push_back({Query::Kind::Move, from, to, ref});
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

#include "engine/nav/nav_tile_bake.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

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

// Triangles of all boxes, wound so that Recast sees the top faces as facing up.
void Triangulate(const std::vector<NavBox>& boxes, std::vector<float>& verts,
                 std::vector<int>& tris) {
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const NavBox& b : boxes) {
    Vec3 half = b.size * 0.5f;
    half.x = std::max(half.x - kNavEdgeInset, 0.0f);
    half.z = std::max(half.z - kNavEdgeInset, 0.0f);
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
         {hi[0] + s.agentRadius - kNavEdgeInset, hi[1] - 0.5f * s.cellHeight,
          hi[2] + s.agentRadius - kNavEdgeInset}});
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
  rcMarkWalkableTriangles(&ctx, tc.walkableSlopeAngle, g.verts.data(), g.vertCount(), g.tris.data(),
                          g.triCount(), areas.data());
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
Status CarveTile(rcContext& ctx, const rcConfig& tc, const Geometry& g,
                 const std::vector<Footprint>& footprints, float maxWalkableHeight,
                 std::vector<unsigned char>& areas, TileScratch& t) {
  if (!rcCreateHeightfield(&ctx, *t.solid, tc.width, tc.height, tc.bmin, tc.bmax, tc.cs, tc.ch))
    return Status::Failed("out of memory for a heightfield");
  MarkWalkable(ctx, tc, g, maxWalkableHeight, areas);
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), g.vertCount(), g.tris.data(), areas.data(),
                            g.triCount(), *t.solid, tc.walkableClimb))
    return Status::Failed("rasterising the geometry failed");
  rcFilterLowHangingWalkableObstacles(&ctx, tc.walkableClimb, *t.solid);
  rcFilterLedgeSpans(&ctx, tc.walkableHeight, tc.walkableClimb, *t.solid);
  rcFilterWalkableLowHeightSpans(&ctx, tc.walkableHeight, *t.solid);
  if (!rcBuildCompactHeightfield(&ctx, tc.walkableHeight, tc.walkableClimb, *t.solid, *t.compact))
    return Status::Failed("out of memory for a compact heightfield");
  if (tc.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, tc.walkableRadius, *t.compact))
    return Status::Failed("eroding by the agent radius failed");
  for (const auto& fp : footprints) rcMarkBoxArea(&ctx, fp.lo, fp.hi, RC_NULL_AREA, *t.compact);
  if (!rcBuildHeightfieldLayers(&ctx, *t.compact, tc.borderSize, tc.walkableHeight, *t.layers))
    return Status::Failed("splitting a tile into layers failed");
  return {};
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
Status AddLayer(unsigned char* data, int size, dtTileCache& cache) {
  if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
    dtFree(data);
    return Status::Failed("the tile cache is full");
  }
  return {};
}

// Stores the tile's layers in the cache, and a copy of each in `kept`. Layers past the cache's
// limit per tile are left out, and say so.
Status StoreLayers(const rcHeightfieldLayerSet& layers, int tx, int ty, float cellHeight,
                   dtTileCacheCompressor& compressor, dtTileCache& cache, BakedLayers& kept) {
  if (layers.nlayers > kMaxLayersPerTile) {
    kept.warnings.push_back(
        log::Format("navigation: tile (", tx, ", ", ty, ") has ", layers.nlayers,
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
      return Status::Failed("storing a tile layer failed");
    kept.layers.emplace_back(data, data + size);
    if (Status added = AddLayer(data, size, cache); !added.ok()) return added;
  }
  return {};
}

// Gives the cache copies of the layers an earlier bake of the same input stored, in the same
// order, and logs what that bake warned of.
Status RestoreLayers(const BakedLayers& kept, dtTileCache& cache) {
  for (const std::string& w : kept.warnings) log::Warn(w);
  for (const std::vector<unsigned char>& layer : kept.layers) {
    auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
    if (!data) return Status::Failed("out of memory for a tile layer");
    std::copy(layer.begin(), layer.end(), data);
    if (Status added = AddLayer(data, static_cast<int>(layer.size()), cache); !added.ok())
      return added;
  }
  return {};
}

}  // namespace

NavTiles::NavTiles()
    : compressor(std::make_unique<StoredLayerCompressor>()),
      arena(std::make_unique<RebuildArena>()),
      process(std::make_unique<GroundMeshProcess>()) {}

NavTiles::~NavTiles() {
  Clear();
}

void NavTiles::Clear() {
  dtFreeTileCache(cache);
  dtFreeNavMesh(mesh);
  cache = nullptr;
  mesh = nullptr;
}

Status BakeNavTiles(const std::vector<NavBox>& boxes, const NavBakeSettings& s, NavTiles& tiles) {
  tiles.Clear();
  auto fail = [&](Status why) {
    tiles.Clear();
    return why;
  };
  if (boxes.empty()) return fail(Status::Failed("no solid geometry to walk on"));

  const Geometry geometry = Triangulated(boxes);
  const TileGrid grid = GridOver(geometry, s);
  if (grid.tileBits > kMaxTileBits)
    return fail(
        Status::Failed("the geometry spans " + std::to_string(grid.tilesWide) + " x " +
                       std::to_string(grid.tilesHigh) +
                       " tiles, more than one surface can hold; raise cellSize or tileSize"));
  const rcConfig cfg = BaseConfig(s);
  if (cfg.width > kMaxTileCells)
    return fail(Status::Failed("tileSize plus the agent border exceeds 255 cells"));

  const dtTileCacheParams tcp = CacheParams(grid, s);
  tiles.cache = dtAllocTileCache();
  if (!tiles.cache || dtStatusFailed(tiles.cache->init(
                          &tcp, tiles.arena.get(), tiles.compressor.get(), tiles.process.get())))
    return fail(Status::Failed("the tile cache could not be set up"));
  const dtNavMeshParams nmp = MeshParams(grid, s);
  tiles.mesh = dtAllocNavMesh();
  if (!tiles.mesh || dtStatusFailed(tiles.mesh->init(&nmp)))
    return fail(Status::Failed("the mesh could not be set up"));

  // The layers are a function of the boxes and the settings alone: a bake of the same input
  // takes copies of the ones stored then; the polygons are built from them below either way.
  const NavBakeInput input(boxes, s);
  if (std::shared_ptr<const BakedLayers> kept = NavBakeCache::Find(input)) {
    if (Status restored = RestoreLayers(*kept, *tiles.cache); !restored.ok()) return fail(restored);
  } else {
    auto baked = std::make_shared<BakedLayers>();
    const std::vector<Footprint> footprints = Footprints(geometry, boxes.size(), s);
    std::vector<unsigned char> areas(static_cast<size_t>(geometry.triCount()));
    rcContext ctx(false);
    for (int ty = 0; ty < grid.tilesHigh; ++ty)
      for (int tx = 0; tx < grid.tilesWide; ++tx) {
        TileScratch t;
        const rcConfig tc = TileConfig(cfg, grid, tx, ty);
        if (Status carved = CarveTile(ctx, tc, geometry, footprints, s.maxWalkableHeight, areas, t);
            !carved.ok())
          return fail(carved);
        if (Status stored = StoreLayers(*t.layers, tx, ty, s.cellHeight, *tiles.compressor,
                                        *tiles.cache, *baked);
            !stored.ok())
          return fail(stored);
      }
    NavBakeCache::Keep(input, std::move(baked));
  }
  for (int ty = 0; ty < grid.tilesHigh; ++ty)
    for (int tx = 0; tx < grid.tilesWide; ++tx)
      if (dtStatusFailed(tiles.cache->buildNavMeshTilesAt(tx, ty, tiles.mesh)))
        return fail(Status::Failed("building the polygons of a tile failed"));
  return {};
}

}  // namespace engine

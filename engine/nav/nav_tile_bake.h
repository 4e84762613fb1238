#pragma once
// The build half of a surface's navigation data (Recast): boxes in; out, a tile cache holding
// every tile's height layers and the Detour polygons built from them. Queries never see this
// file: they read the finished mesh (nav_query.h).
//
// The boxes become triangles; each tile (plus a border, so that carving agrees across tile
// edges) is rasterised, filtered for head room, ledges and steps, eroded by the agent radius and
// split into height layers, which the tile cache stores. Every tile is then turned into Detour
// polygons. The layers are a function of the boxes and the settings alone, so a bake of the same
// input as a recent one takes copies of the layers stored then (nav_bake_cache.h).
#include <memory>
#include <vector>

#include "engine/core/status.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_box.h"

class dtNavMesh;
class dtTileCache;

namespace engine {

class StoredLayerCompressor;
class RebuildArena;
class GroundMeshProcess;

// Boxes are shrunk this much on each horizontal side before rasterising, and obstacles end this
// much short of their far cell edges: the rasteriser counts a cell whose edge a face merely
// touches, which would make a 3-unit wall cover 3.25 units.
inline constexpr float kNavEdgeInset = 1e-3f;

// What a bake leaves, owned: the tile cache (with what it needs from its host for the obstacle
// rebuilds of later) and the polygon mesh it feeds. Empty until baked.
struct NavTiles {
  NavTiles();
  ~NavTiles();
  NavTiles(const NavTiles&) = delete;
  NavTiles& operator=(const NavTiles&) = delete;
  void Clear();

  std::unique_ptr<StoredLayerCompressor> compressor;
  std::unique_ptr<RebuildArena> arena;
  std::unique_ptr<GroundMeshProcess> process;
  dtTileCache* cache = nullptr;
  dtNavMesh* mesh = nullptr;
};

// Bakes `boxes` with already checked settings into `tiles` (emptied first, and left empty when
// the bake fails).
Status BakeNavTiles(const std::vector<NavBox>& boxes, const NavBakeSettings& settings,
                    NavTiles& tiles);

}  // namespace engine

#include "engine/nav/nav_tile_mesh.h"

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include "engine/core/log.h"

namespace engine {
namespace {

Vec3 FromArray(const float* v) {
  return {v[0], v[1], v[2]};
}

}  // namespace

void NavTileMesh::Reset() {
  query_.Close();
  tiles_.Clear();
  pending_ = false;
}

Status NavTileMesh::Build(const std::vector<NavBox>& boxes, const NavBakeSettings& s) {
  Reset();
  ++tilesVersion_;
  settings_ = s;
  Status built = BakeNavTiles(boxes, s, tiles_);
  if (built.ok()) built = query_.Open(tiles_.mesh);
  if (!built.ok()) Reset();
  return built;
}

bool NavTileMesh::AddObstacle(Vec3 lo, Vec3 hi, ObstacleRef* ref) {
  if (!tiles_.cache) return false;
  const float r = settings_.agentRadius;
  // Slightly less than the grown box on the far sides, so that a box ending on a cell edge
  // does not also take the next cell.
  float bmin[3] = {lo.x - r, lo.y - settings_.agentClimb - settings_.cellHeight, lo.z - r};
  float bmax[3] = {hi.x + r - kNavEdgeInset, hi.y, hi.z + r - kNavEdgeInset};
  dtObstacleRef out = 0;
  dtStatus st = tiles_.cache->addBoxObstacle(bmin, bmax, &out);
  if (dtStatusFailed(st) && pending_) {
    // The request queue is full, or slots are held by removals not yet carried out: settle the
    // queue and try again.
    Update();
    st = tiles_.cache->addBoxObstacle(bmin, bmax, &out);
  }
  if (dtStatusFailed(st)) return false;
  pending_ = true;
  if (ref) *ref = out;
  return true;
}

void NavTileMesh::RemoveObstacle(ObstacleRef ref) {
  if (!tiles_.cache || ref == 0) return;
  dtStatus st = tiles_.cache->removeObstacle(ref);
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
    Update();
    st = tiles_.cache->removeObstacle(ref);
  }
  if (dtStatusSucceed(st)) pending_ = true;
}

// Each tile-cache update rebuilds one tile; a request list of 64 touches at most 64 * 8 tiles,
// so kMaxUpdateSteps always finish a queue that the cache accepted.
int NavTileMesh::Update(int maxSteps) {
  if (!tiles_.cache || !pending_) return 0;
  ++tilesVersion_;
  query_.NoteTilesChanged();
  int rebuilt = 0;
  bool upToDate = false;
  for (int step = 0; step < maxSteps && !upToDate; ++step) {
    tiles_.cache->update(0.0f, tiles_.mesh, &upToDate);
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

int NavTileMesh::tileCount() const {
  if (!tiles_.mesh) return 0;
  int n = 0;
  const dtNavMesh* m = tiles_.mesh;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
  return n;
}

int NavTileMesh::polygonCount() const {
  if (!tiles_.mesh) return 0;
  int n = 0;
  const dtNavMesh* m = tiles_.mesh;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
  return n;
}

void NavTileMesh::ForEachEdge(const std::function<void(Vec3, Vec3)>& fn) const {
  if (!tiles_.mesh) return;
  const dtNavMesh* m = tiles_.mesh;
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

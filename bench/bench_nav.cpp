// Navigation costs on a 15 x 21 unit room (5 x 7 cells of 3 units) with an outer wall and two
// inner wall pieces: the bake, a path query with six stones down, the same query with a seventh
// stone closing the lane (a partial path, beside its floor: the bare Detour search of the same
// ends), and one stone moved with its tiles rebuilt. Figures in microseconds.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_tile_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/nav/tile_cache_glue.h"

using namespace engine;

namespace {

constexpr float kCell = 3.0f;
Vec3 Cell(int c, int r) {
  return {kCell * c, 0.0f, kCell * r};
}

std::vector<NavBox> RoomBoxes() {
  // 15 x 21 units of floor; walls on the outer ring of cells and two inner pieces.
  std::vector<NavBox> boxes{{{6, -0.5f, 9}, {15, 1, 21}, {1, 0, 0, 0}}};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c) {
      const bool ring = r == 0 || r == 6 || c == 0 || c == 4;
      const bool inner = (c == 2 && r == 2) || (c == 1 && r == 4);
      if (ring || inner)
        boxes.push_back({Cell(c, r) + Vec3(0, 1.5f, 0), Vec3(kCell), {1, 0, 0, 0}});
    }
  return boxes;
}

struct Room {
  Engine engine;
  Scene* scene = &engine.NewEmptyScene();
  SceneObject* stage = scene->CreateObject("Stage");
  NavSurface* surface = stage->Attach<NavSurface>();
  std::vector<SceneObject*> stones;
  Room() {
    log::SetMinLevel(LogLevel::Warning);
    surface->BakeBoxes(RoomBoxes());
    // Six stones leave one winding lane: (1,1) (1,2) (1,3) (2,3) (2,4) (2,5) (3,5).
    const std::pair<int, int> at[] = {{2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {1, 5}};
    for (auto [c, r] : at) {
      SceneObject* o = scene->CreateObject("Stone");
      o->SetPosition(Cell(c, r) + Vec3(0, 1.5f, 0));
      o->Attach<NavObstacle>();
      stones.push_back(o);
    }
    surface->Refresh();
  }
};

void BM_NavBake(benchmark::State& state) {
  Room room;
  const std::vector<NavBox> boxes = RoomBoxes();
  for (auto _ : state) {
    // A bake from scratch, not the reuse of the last one.
    state.PauseTiming();
    NavBakeCache::Clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(room.surface->BakeBoxes(boxes));
  }
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMicrosecond);

void BM_NavPathQuerySixStones(benchmark::State& state) {
  Room room;
  NavPath path;
  for (auto _ : state) {
    // From one end of the room to the other, winding between the inner walls and the stones.
    Navigation::FindPath(Cell(1, 1), Cell(3, 5), path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.status == NavPathStatus::Complete ? 1 : 0;
}
BENCHMARK(BM_NavPathQuerySixStones)->Unit(benchmark::kMicrosecond);

// A seventh stone at (1, 3) closes the lane: the far end cannot be reached, and the path ends at
// the point of the start's side nearest to it.
struct WalledInRoom : Room {
  WalledInRoom() {
    SceneObject* o = scene->CreateObject("Stone");
    o->SetPosition(Cell(1, 3) + Vec3(0, 1.5f, 0));
    o->Attach<NavObstacle>();
    surface->Refresh();
  }
};

void BM_NavPathQueryWalledIn(benchmark::State& state) {
  WalledInRoom room;
  NavPath path;
  for (auto _ : state) {
    Navigation::FindPath(Cell(1, 1), Cell(3, 5), path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["partial"] = path.status == NavPathStatus::Partial ? 1 : 0;
}
BENCHMARK(BM_NavPathQueryWalledIn)->Unit(benchmark::kMicrosecond);

// The floor of the query above: Detour's own search between the same ends, its partial path
// ended on the polygon it got nearest to, with nothing of ours round it.
void BM_DetourPartialPathFloor(benchmark::State& state) {
  WalledInRoom room;
  const dtNavMesh* mesh = room.surface->mesh()->detourMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, 2048))) {
    state.SkipWithError("no Detour query");
    return;
  }
  dtQueryFilter filter;
  filter.setIncludeFlags(kNavWalkableFlag);
  const float ext[3] = {4, 8, 4};
  const Vec3 from = Cell(1, 1), to = Cell(3, 5);
  dtPolyRef polys[256];
  float corners[256 * 3];
  int ncorners = 0;
  for (auto _ : state) {
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3], end[3];
    query->findNearestPoly(&from.x, ext, &filter, &a, pa);
    query->findNearestPoly(&to.x, ext, &filter, &b, pb);
    int npolys = 0;
    query->findPath(a, b, pa, pb, &filter, polys, &npolys, 256);
    query->closestPointOnPoly(polys[npolys - 1], pb, end, nullptr);
    query->findStraightPath(pa, end, polys, npolys, corners, nullptr, nullptr, &ncorners, 256);
    benchmark::DoNotOptimize(corners[0]);
  }
  dtFreeNavMeshQuery(query);
  state.counters["corners"] = ncorners;
}
BENCHMARK(BM_DetourPartialPathFloor)->Unit(benchmark::kMicrosecond);

void BM_NavObstacleMoveAndRebuild(benchmark::State& state) {
  Room room;
  SceneObject* stone = room.stones[3];
  bool there = false;
  for (auto _ : state) {
    // One slide: into the lane and, next time, back.
    stone->SetPosition((there ? Cell(3, 3) : Cell(2, 3)) + Vec3(0, 1.5f, 0));
    there = !there;
    room.surface->Refresh();
  }
}
BENCHMARK(BM_NavObstacleMoveAndRebuild)->Unit(benchmark::kMicrosecond);

void BM_NavObstacleSlideStep(benchmark::State& state) {
  // A stone mid-slide moves 0.05 units a frame; each frame re-cuts it.
  Room room;
  SceneObject* stone = room.stones[3];
  int k = 0;
  for (auto _ : state) {
    stone->SetPosition(Cell(3, 3) - Vec3(0.05f * static_cast<float>(k % 60), -1.5f, 0));
    ++k;
    room.surface->Refresh();
  }
}
BENCHMARK(BM_NavObstacleSlideStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

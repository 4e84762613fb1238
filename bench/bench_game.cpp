// The game's own costs on its busiest shipped stage (the one with the most stones, dirt spots
// and pick-ups): one frame of game logic with every component, physics and navigation; the
// Detour calls of the same frames replayed on the bare mesh (the frame's floor, so the report
// can give the frame as a multiple of it); a stage load (instantiate and bake) and a restart of
// the same stage (instantiate, the bake reused); and a rendered frame of the real main scene at
// 1080 x 1920 on the offscreen driver.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/art/art_kit.h"
#include "app/game_app.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/sound_clip.h"
#include "engine/core/asset_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_query.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav_tile_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/nav/tile_cache_glue.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/data/global_data_script.h"
#include "stage/build/stage_builder.h"
#include "stage/build/stage_file.h"
#include "stage/startup/game_main_script.h"

namespace {

using namespace engine;

// Frames after which the logic benchmark starts the stage afresh, so it measures play and not a
// stage that has long ended.
constexpr int kFramesPerRound = 600;

std::filesystem::path Assets() { return GameAssetRoot(); }

// The shipped stage with the most objects, parsed.
const stagefile::StageDesc& Busiest() {
  static const stagefile::StageDesc best = [] {
    std::optional<stagefile::StageDesc> pick;
    size_t most = 0;
    for (const auto& e : std::filesystem::directory_iterator(Assets() / "StagePrefab")) {
      if (e.path().extension() != ".json") continue;
      auto r = stagefile::ParseFile(e.path().string());
      if (!r.stage) continue;
      const auto& s = *r.stage;
      const size_t n = s.stones.size() + s.dirts.size() + s.coins.size() + s.stars.size();
      if (!pick || n > most) {
        most = n;
        pick = s;
      }
    }
    return pick ? *pick : stagefile::StageDesc{};
  }();
  return best;
}

// A headless engine with the systems a stage plays on and the main camera where the game puts
// it.
struct StageWorld {
  Engine engine;
  std::shared_ptr<const Template> stage = stagefile::BuildStageTemplate(Busiest());
  Scene* scene = nullptr;
  SceneObject* root = nullptr;

  StageWorld() {
    log::SetMinLevel(LogLevel::Warning);
    AssetStore::SetAssetRoot(Assets());
    Preferences::OpenInMemory();
    Brimvale::GlobalDataScript::TestOnlyResetStaticState();
    art::RegisterArtKit();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AnimationSystem>();
    scene = &engine.NewEmptyScene("GameMain");
    SceneObject* cam = scene->CreateObject("MainView");
    cam->SetTag("MainView");
    cam->Attach<Camera>();
    cam->SetPosition(GameMainScript::kCameraPosition);
    cam->SetAnglesInParent(GameMainScript::kCameraAngles);
    Pointer::Reset();
    Random::Seed(1);
  }
  void Load() {
    if (root) scene->Destroy(root);
    Brimvale::GlobalDataScript::SetGameMode(Brimvale::GlobalDataScript::E_GAME_MODE::PLAY);
    root = scene->Instantiate(*stage);
    engine.Step(1.0f / 60.0f);  // first-frame hooks: dressing, the characters' first plans
  }
};

void BM_GameLogicFrame(benchmark::State& state) {
  StageWorld w;
  w.Load();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % kFramesPerRound == 0) {
      state.PauseTiming();
      w.Load();
      state.ResumeTiming();
    }
    w.engine.Step(1.0f / 60.0f);
  }
  state.SetLabel(Busiest().source);
}
BENCHMARK(BM_GameLogicFrame)->Unit(benchmark::kMicrosecond);

// The floor of the logic frame: the Detour calls the same frames make (recorded from the
// navigation mesh over one round of BM_GameLogicFrame), replayed straight on the baked mesh
// with a query object of its own and nothing of the game around them. One iteration is one
// frame's calls, the frames taken in turn.
void BM_DetourCallsOfAFrame(benchmark::State& state) {
  StageWorld w;
  w.Load();
  NavSurface* surface = Navigation::ActiveSurface();
  if (!surface || !surface->mesh()) {
    state.SkipWithError("the stage has no navigation surface");
    return;
  }
  const NavTileMesh& mesh = *surface->mesh();
  std::vector<NavQuery::Call> calls;
  std::vector<size_t> frameEnds;
  mesh.query().RecordCalls(&calls);
  for (int frame = 1; frame < kFramesPerRound; ++frame) {
    w.engine.Step(1.0f / 60.0f);
    frameEnds.push_back(calls.size());
  }
  mesh.query().RecordCalls(nullptr);

  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh.detourMesh(), 2048))) {
    state.SkipWithError("no Detour query");
    return;
  }
  dtQueryFilter filter;
  filter.setIncludeFlags(kNavWalkableFlag);
  filter.setExcludeFlags(0);
  // The engine's two search boxes around a point, the small one first.
  const float extents[2][3] = {{4, 8, 4}, {24, 48, 24}};
  auto nearest = [&](Vec3 p, dtPolyRef* ref, float* pt) {
    for (const auto& ext : extents)
      if (dtStatusSucceed(query->findNearestPoly(&p.x, ext, &filter, ref, pt)) && *ref) return true;
    return false;
  };
  dtPolyRef polys[256], visited[16];
  float corners[256 * 3];
  size_t frame = 0;
  for (auto _ : state) {
    const size_t begin = frame == 0 ? 0 : frameEnds[frame - 1];
    for (size_t i = begin; i < frameEnds[frame]; ++i) {
      const NavQuery::Call& q = calls[i];
      dtPolyRef a = 0, b = 0;
      float pa[3], pb[3];
      switch (q.kind) {
        case NavQuery::Call::Kind::Nearest:
          nearest(q.a, &a, pa);
          break;
        case NavQuery::Call::Kind::Path: {
          if (!nearest(q.a, &a, pa) || !nearest(q.b, &b, pb)) break;
          int npolys = 0, ncorners = 0;
          const dtStatus st = query->findPath(a, b, pa, pb, &filter, polys, &npolys, 256);
          if (dtStatusFailed(st) || npolys == 0) break;
          float end[3] = {pb[0], pb[1], pb[2]};
          if (dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[npolys - 1] != b)
            query->closestPointOnPoly(polys[npolys - 1], pb, end, nullptr);
          query->findStraightPath(pa, end, polys, npolys, corners, nullptr, nullptr, &ncorners,
                                  256);
          break;
        }
        case NavQuery::Call::Kind::Move: {
          float result[3], h = 0;
          int nvisited = 0;
          a = static_cast<dtPolyRef>(q.ref);
          if (!mesh.detourMesh()->isValidPolyRef(a)) break;
          query->moveAlongSurface(a, &q.a.x, &q.b.x, &filter, result, visited, &nvisited, 16);
          if (nvisited > 0) query->getPolyHeight(visited[nvisited - 1], result, &h);
          break;
        }
      }
      benchmark::DoNotOptimize(corners[0]);
    }
    frame = (frame + 1) % frameEnds.size();
  }
  dtFreeNavMeshQuery(query);
  state.counters["calls_per_frame"] =
      static_cast<double>(calls.size()) / static_cast<double>(frameEnds.size());
  state.SetLabel(Busiest().source);
}
BENCHMARK(BM_DetourCallsOfAFrame)->Unit(benchmark::kMicrosecond);

// A stage load: the first of this stage (its surface baked afresh) or a restart of it (the bake
// of the same walls and floor reused).
void StageLoads(benchmark::State& state, bool first) {
  StageWorld w;
  NavBakeCache::Clear();
  for (auto _ : state) {
    SceneObject* root = w.scene->Instantiate(*w.stage);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    w.scene->Destroy(root);
    w.engine.Step(1.0f / 60.0f);
    if (first) NavBakeCache::Clear();
    state.ResumeTiming();
  }
  state.SetLabel(Busiest().source);
}
void BM_StageLoad(benchmark::State& state) { StageLoads(state, true); }
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond);
void BM_StageRestart(benchmark::State& state) { StageLoads(state, false); }
BENCHMARK(BM_StageRestart)->Unit(benchmark::kMicrosecond);

void BM_RenderedFrame1080x1920(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "sweepguard-bench-game";
  std::filesystem::remove_all(dataDir);
  log::SetQuiet(true);
  GameOptions o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dataDir;
  o.screenshot = dataDir / "unused.png";  // asks for the renderer; Run() alone would write it
  GameApp app(o);
  auto* render = app.Start() ? app.engine().GetSystem<RenderSystem>() : nullptr;
  if (!render) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  render->SetTargetSize(1080, 1920);
  // Past the opening, with the stage, the HUD and the characters on screen.
  for (int i = 0; i < 480; ++i) app.Frame();
  for (auto _ : state) {
    app.Frame();
    glFinish();
  }
  state.counters["draw_calls"] = render->drawCalls();
}
BENCHMARK(BM_RenderedFrame1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// Start-up cost of the synthesized sound: the two looping tunes beside the short effects, the
// floor they are measured against (both are written sample by sample in the art kit).
void BM_RegisterEffects(benchmark::State& state) {
  for (auto _ : state) art::RegisterSounds();
}
BENCHMARK(BM_RegisterEffects)->Unit(benchmark::kMillisecond);

// The tunes are synthesized on threads of their own; the loads wait for both.
void BM_RegisterTunes(benchmark::State& state) {
  size_t samples = 0;
  for (auto _ : state) {
    art::RegisterTunes();
    samples = 0;
    for (const auto& p : art::TunePaths())
      samples += AssetStore::Get<engine::SoundClip>(p)->samples.size();
  }
  state.counters["tune_MB"] = double(samples * sizeof(float)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RegisterTunes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

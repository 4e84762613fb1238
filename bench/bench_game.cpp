// The game's own costs: on every shipped stage, one frame of the real game loop (headless
// without drawing, as the game runs it: every system, the UI included) and the Detour calls of
// the same frames replayed on the bare mesh (the frame's floor, so the report can give the frame
// as a multiple of it); on the busiest shipped stage (the most stones, dirt spots and pick-ups)
// a stage load (instantiate and bake) and a restart of the same stage (instantiate, the bake
// reused); and a rendered frame of the real main scene at 1080 x 1920 on the offscreen driver.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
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
#include "stage/builder/stage_builder.h"
#include "stage/builder/stage_file.h"
#include "stage/startup/game_main_script.h"
#include "tools/headless_run.h"

namespace {

using namespace engine;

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
};

// The stages the game ships, by number (assets/StagePrefab/StageN.json).
std::vector<int> ShippedStages() {
  std::vector<int> out;
  for (const auto& e : std::filesystem::directory_iterator(Assets() / "StagePrefab")) {
    const std::string name = e.path().filename().string();
    int n = 0;
    if (e.path().extension() == ".json" && std::sscanf(name.c_str(), "Stage%d.json", &n) == 1 &&
        name == "Stage" + std::to_string(n) + ".json")
      out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Under callgrind started with --instr-atstart=no, only the measured frames are counted: the
// instruction counts of a stage's frames, apart from its start and opening. No-ops otherwise.
void CountInstructions(bool on) {
#ifdef CALLGRIND_START_INSTRUMENTATION
  if (on) {
    CALLGRIND_START_INSTRUMENTATION;
  } else {
    CALLGRIND_STOP_INSTRUMENTATION;
  }
#else
  (void)on;
#endif
}

// Frames a game-loop run plays before it is measured (the opening and its fade), and how many
// frames of play are measured: ten seconds.
constexpr int kWarmFrames = 480;
constexpr int kLoopFrames = 600;

// The game as it runs headless without drawing (every system, the UI included), on a fresh save
// whose current level and stage are `stage`, past its opening. Left alone, the lion wins sooner or
// later: the stage is then retried as the failure panel's retry button does it (the game mode
// NEXT), so every measured frame is a frame of play.
struct GameLoop {
  std::filesystem::path dataDir;
  std::unique_ptr<GameApp> app;

  explicit GameLoop(int stage) {
    log::SetQuiet(true);
    GameOptions o = tools::FreshHeadlessOptions(
        "bench-loop-" + std::to_string(stage) + "-" + std::to_string(getpid()), 1);
    dataDir = o.dataDir;
    app = std::make_unique<GameApp>(o);
    if (!app->Start()) {
      app.reset();
      return;
    }
    Brimvale::GlobalDataScript::SetNowLevel(stage);
    for (int i = 0; i < kWarmFrames; ++i) app->Frame();
  }
  ~GameLoop() {
    app.reset();
    std::filesystem::remove_all(dataDir);
  }
  // Runs the frames between two plays (the panel, the retry that puts the stage in again), if
  // the stage has ended, outside the timing when `timed` is given. True when play goes on.
  bool ToPlay(benchmark::State* timed) {
    using Data = Brimvale::GlobalDataScript;
    if (Data::GameMode() == Data::E_GAME_MODE::PLAY) return true;
    if (timed) {
      timed->PauseTiming();
      CountInstructions(false);
    }
    for (int i = 0; i < 600 && Data::GameMode() != Data::E_GAME_MODE::PLAY; ++i) {
      if (Data::GameMode() != Data::E_GAME_MODE::NEXT) Data::SetGameMode(Data::E_GAME_MODE::NEXT);
      app->Frame();
    }
    if (timed) {
      CountInstructions(true);
      timed->ResumeTiming();
    }
    return Data::GameMode() == Data::E_GAME_MODE::PLAY;
  }
};

// One frame of the real game loop on one shipped stage; the run is seeded, so every repetition
// plays the same frames.
void BM_GameLoopFrame(benchmark::State& state, int stage) {
  GameLoop g(stage);
  if (!g.app) {
    state.SkipWithError("the game did not start");
    return;
  }
  // The slowest frame is a stall a player would see, which the mean hides.
  double worst = 0;
  CountInstructions(true);
  for (auto _ : state) {
    if (!g.ToPlay(&state)) {
      state.SkipWithError("the stage did not start again");
      break;
    }
    const auto start = std::chrono::steady_clock::now();
    g.app->Frame();
    worst = std::max(
        worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                   .count());
  }
  CountInstructions(false);
  state.counters["worst_frame_us"] = worst;
}

// A navigation mesh as it stood at one moment of play: a copy of every tile's data, each put back
// under its own reference, so the polygons named by the calls recorded on it are the same.
class MeshCopy {
 public:
  explicit MeshCopy(const dtNavMesh& from) : mesh_(dtAllocNavMesh()) {
    if (!mesh_ || !CopyTiles(from)) {
      dtFreeNavMesh(mesh_);
      mesh_ = nullptr;
    }
  }
  ~MeshCopy() { dtFreeNavMesh(mesh_); }
  MeshCopy(const MeshCopy&) = delete;
  MeshCopy& operator=(const MeshCopy&) = delete;
  const dtNavMesh* get() const { return mesh_; }

 private:
  bool CopyTiles(const dtNavMesh& from) {
    if (dtStatusFailed(mesh_->init(from.getParams()))) return false;
    for (int i = 0; i < from.getMaxTiles(); ++i) {
      const dtMeshTile* tile = from.getTile(i);
      if (!tile->header || tile->dataSize <= 0) continue;
      auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
      if (!data) return false;
      std::memcpy(data, tile->data, static_cast<size_t>(tile->dataSize));
      if (dtStatusFailed(mesh_->addTile(data, tile->dataSize, DT_TILE_FREE_DATA,
                                        from.getTileRef(tile), nullptr))) {
        dtFree(data);
        return false;
      }
    }
    return true;
  }
  dtNavMesh* mesh_;
};

// The Detour calls of one frame, replayed straight on the mesh they were made on with a query
// object of its own and nothing of the game around them.
class DetourReplay {
 public:
  DetourReplay() : query_(dtAllocNavMeshQuery()) {
    filter_.setIncludeFlags(kNavWalkableFlag);
    filter_.setExcludeFlags(0);
  }
  ~DetourReplay() { dtFreeNavMeshQuery(query_); }
  DetourReplay(const DetourReplay&) = delete;
  DetourReplay& operator=(const DetourReplay&) = delete;

  // Answers on `mesh` from now on (the query is set up again only when the mesh is another, as
  // the game sets up one for each mesh it bakes). False when Detour refuses.
  bool Use(const dtNavMesh* mesh) {
    if (mesh == mesh_) return true;
    mesh_ = mesh;
    return query_ && mesh && dtStatusSucceed(query_->init(mesh, 2048));
  }

  void Run(const NavQuery::Call* begin, const NavQuery::Call* end) {
    for (const NavQuery::Call* q = begin; q != end; ++q) {
      dtPolyRef a = 0, b = 0;
      float pa[3], pb[3];
      switch (q->kind) {
        case NavQuery::Call::Kind::Nearest:
          Nearest(q->a, &a, pa);
          break;
        case NavQuery::Call::Kind::Path: {
          if (!Nearest(q->a, &a, pa) || !Nearest(q->b, &b, pb)) break;
          int npolys = 0, ncorners = 0;
          const dtStatus st = query_->findPath(a, b, pa, pb, &filter_, polys_, &npolys, 256);
          if (dtStatusFailed(st) || npolys == 0) break;
          float end[3] = {pb[0], pb[1], pb[2]};
          if (dtStatusDetail(st, DT_PARTIAL_RESULT) || polys_[npolys - 1] != b)
            query_->closestPointOnPoly(polys_[npolys - 1], pb, end, nullptr);
          query_->findStraightPath(pa, end, polys_, npolys, corners_, nullptr, nullptr,
                                   &ncorners, 256);
          break;
        }
        case NavQuery::Call::Kind::Move: {
          float result[3], h = 0;
          int nvisited = 0;
          a = static_cast<dtPolyRef>(q->ref);
          if (!mesh_->isValidPolyRef(a)) break;
          query_->moveAlongSurface(a, &q->a.x, &q->b.x, &filter_, result, visited_, &nvisited,
                                   16);
          if (nvisited > 0) query_->getPolyHeight(visited_[nvisited - 1], result, &h);
          break;
        }
        case NavQuery::Call::Kind::TilesChanged:
          break;
      }
      benchmark::DoNotOptimize(corners_[0]);
    }
  }

 private:
  // The engine's two search boxes around a point, the small one first.
  bool Nearest(Vec3 p, dtPolyRef* ref, float* pt) {
    static constexpr float kExtents[2][3] = {{4, 8, 4}, {24, 48, 24}};
    for (const auto& ext : kExtents)
      if (dtStatusSucceed(query_->findNearestPoly(&p.x, ext, &filter_, ref, pt)) && *ref)
        return true;
    return false;
  }
  const dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_;
  dtQueryFilter filter_;
  dtPolyRef polys_[256], visited_[16];
  float corners_[256 * 3];
};

// The floor of BM_GameLoopFrame: the Detour calls those same frames make, recorded from the
// navigation mesh and replayed bare, one frame's calls an iteration, each call on a copy of the
// mesh as it stood when the game made it (a retry bakes a new mesh, obstacles put in rebuild
// tiles).
void BM_DetourCallsOfGameLoopFrame(benchmark::State& state, int stage) {
  GameLoop g(stage);
  if (!g.app) {
    state.SkipWithError("the game did not start");
    return;
  }
  std::vector<NavQuery::Call> calls;
  // The calls up to `end` were made on meshes[mesh]; a frame is a run of these.
  struct Stretch {
    size_t mesh, end;
  };
  std::vector<Stretch> stretches;
  std::vector<size_t> frameEnds;  // in stretches
  std::vector<std::unique_ptr<MeshCopy>> meshes;
  const NavTileMesh* recording = nullptr;
  const dtNavMesh* copiedFrom = nullptr;
  uint64_t copiedVersion = 0;
  // The mesh in force is copied whenever it is another than the last copy, or was rebuilt since.
  auto copyIfChanged = [&] {
    if (!recording) return true;
    if (recording->detourMesh() == copiedFrom && recording->tilesVersion() == copiedVersion)
      return true;
    meshes.push_back(std::make_unique<MeshCopy>(*recording->detourMesh()));
    copiedFrom = recording->detourMesh();
    copiedVersion = recording->tilesVersion();
    return meshes.back()->get() != nullptr;
  };
  for (int frame = 0; frame < kLoopFrames; ++frame) {
    // The frames between plays run unrecorded, as the game loop runs them untimed.
    if (recording) recording->query().RecordCalls(nullptr);
    if (!g.ToPlay(nullptr)) {
      state.SkipWithError("the stage did not start again");
      return;
    }
    NavSurface* now = Navigation::ActiveSurface();
    recording = now ? now->mesh() : nullptr;
    if (recording) recording->query().RecordCalls(&calls);
    if (!copyIfChanged()) {
      state.SkipWithError("the navigation mesh could not be copied");
      return;
    }
    const size_t atStart = meshes.empty() ? 0 : meshes.size() - 1;
    const size_t before = calls.size();
    g.app->Frame();
    // The calls before the frame's first rebuild were answered on the mesh it began with, the
    // rest on the mesh it ends with.
    auto rebuilt = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end(),
                                [](const NavQuery::Call& c) {
                                  return c.kind == NavQuery::Call::Kind::TilesChanged;
                                });
    stretches.push_back({atStart, static_cast<size_t>(rebuilt - calls.begin())});
    if (!copyIfChanged()) {
      state.SkipWithError("the navigation mesh could not be copied");
      return;
    }
    if (!meshes.empty()) stretches.push_back({meshes.size() - 1, calls.size()});
    frameEnds.push_back(stretches.size());
  }
  if (recording) recording->query().RecordCalls(nullptr);
  if (meshes.empty()) {
    state.SkipWithError("the stage has no navigation surface");
    return;
  }
  DetourReplay replay;
  size_t frame = 0;
  CountInstructions(true);
  for (auto _ : state) {
    size_t from = frame == 0 ? 0 : stretches[frameEnds[frame - 1] - 1].end;
    for (size_t k = frame == 0 ? 0 : frameEnds[frame - 1]; k < frameEnds[frame]; ++k) {
      if (from == stretches[k].end) continue;
      if (!replay.Use(meshes[stretches[k].mesh]->get())) {
        state.SkipWithError("no Detour query");
        break;
      }
      replay.Run(calls.data() + from, calls.data() + stretches[k].end);
      from = stretches[k].end;
    }
    frame = (frame + 1) % frameEnds.size();
  }
  CountInstructions(false);
  state.counters["calls_per_frame"] =
      static_cast<double>(calls.size()) / static_cast<double>(frameEnds.size());
  state.counters["meshes"] = static_cast<double>(meshes.size());
}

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
  log::SetQuiet(true);
  GameOptions o = tools::FreshHeadlessOptions("bench-game", 1);
  const auto dataDir = o.dataDir;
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

int main(int argc, char** argv) {
  // The game loop and its floor on every shipped stage, each frame of the measured ten seconds
  // timed once (the iterations are those frames).
  for (int n : ShippedStages()) {
    const std::string stage = "/Stage" + std::to_string(n);
    benchmark::RegisterBenchmark(("BM_GameLoopFrame" + stage).c_str(), BM_GameLoopFrame, n)
        ->Iterations(kLoopFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_DetourCallsOfGameLoopFrame" + stage).c_str(),
                                 BM_DetourCallsOfGameLoopFrame, n)
        ->Iterations(kLoopFrames)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

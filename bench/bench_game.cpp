// The game's own costs on its busiest shipped stage (the one with the most stones, dirt spots
// and pick-ups): one frame of game logic with every component, physics and navigation; the
// bare path queries such a frame makes (the lion asks for a path to the cleaner and the cleaner
// for one to its spot: two a frame), so the report can give the frame as a multiple of them; a
// stage load (instantiate and bake); and a rendered frame of the real main scene at 1080 x 1920
// on the offscreen driver.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/art/art_kit.h"
#include "app/game_app.h"
#include "app/scenes/stage_builder.h"
#include "app/scenes/stage_file.h"
#include "engine/anim/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/data/global_data_script.h"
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
    Resources::SetAssetRoot(Assets());
    Preferences::OpenInMemory();
    Brimvale::GlobalDataScript::TestOnlyResetStaticState();
    art::RegisterArtKit();
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<NavSystem>();
    engine.AddSystem<AnimationSystem>();
    scene = &engine.NewEmptyScene("GameMain");
    SceneObject* cam = scene->CreateObject("MainView");
    cam->SetTag("MainView");
    cam->AddComponent<Camera>();
    cam->SetPosition(GameMainScript::kCameraPosition);
    cam->SetLocalAngles(GameMainScript::kCameraAngles);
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

void BM_PathQueriesOfAFrame(benchmark::State& state) {
  StageWorld w;
  w.Load();
  for (int i = 0; i < 60; ++i) w.engine.Step(1.0f / 60.0f);
  SceneObject* cleaner = w.root->FindChild("Cleaner");
  SceneObject* lion = w.root->FindChild("Lion");
  SceneObject* dirt = w.root->FindChild("DirtParent");
  if (!cleaner || !lion || !dirt || dirt->childCount() == 0) {
    state.SkipWithError("the stage lacks a cleaner, a lion or a dirt spot");
    return;
  }
  const Vec3 spot = dirt->GetChild(dirt->childCount() - 1)->position();
  NavPath path;
  for (auto _ : state) {
    Navigation::CalculatePath(lion->position(), cleaner->position(), path);
    Navigation::CalculatePath(cleaner->position(), spot, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.SetLabel(Busiest().source);
}
BENCHMARK(BM_PathQueriesOfAFrame)->Unit(benchmark::kMicrosecond);

void BM_StageLoad(benchmark::State& state) {
  StageWorld w;
  for (auto _ : state) {
    SceneObject* root = w.scene->Instantiate(*w.stage);
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    w.scene->Destroy(root);
    w.engine.Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.SetLabel(Busiest().source);
}
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond);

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

}  // namespace

BENCHMARK_MAIN();

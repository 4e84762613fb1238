// Frame cost of a stage-sized scene at the full 1080 x 1920 reference size on the software
// renderer: a 5 x 7 room with its walls, stones, the cleaner, the lion, dirt spots with flies,
// pick-ups with sparkles, blob shadows, the sky, and a HUD's worth of 2D quads, seen through the
// game's own camera. Each iteration draws one frame and waits for the GPU to finish it, so the
// wall time ("Time") is the frame time; "CPU" is only the submitting thread. Reports draw calls
// per frame.
//
// "work_ms" is the processor time of all threads per frame (the renderer's workers included).
//
// BM_FramePart draws one layer of that frame alone (with the same clear and target), so the
// figures show where a frame's time goes: the empty frame is the fixed cost, and each layer's
// time above it is what that layer adds.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "app/art/art_kit.h"
#include "engine/core/engine.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/particle_shape.h"
#include "engine/render/effect_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"

using namespace engine;

namespace {

enum Layer : int {
  kSky = 1,
  kRoom = 2,     // floor and wall pieces
  kProps = 4,    // stones, characters, dirt, coins
  kEffects = 8,  // blob shadows and particles
  kHud = 16,
  kAll = 31,
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

SceneObject* Put(Scene& s, const char* mesh, const char* mat, Vec3 pos, float yaw = 0) {
  SceneObject* o = s.CreateObject(mesh);
  o->SetPosition(pos);
  o->SetAnglesInParent({0, yaw, 0});
  o->Attach<MeshDrawer>(AssetStore::Get<Mesh>(mesh), AssetStore::Get<Material>(mat));
  return o;
}

int BuildStage(Scene& s, int layers) {
  int objects = 0;
  SceneObject* cam = s.CreateObject("Viewpoint");
  cam->SetTag("MainView");
  cam->SetPosition({0, 19.7f, -6.8f});  // the game's camera over a stage
  cam->SetAnglesInParent({71.875f, 0, 0});
  cam->Attach<Camera>()->fieldOfView = 68.0f;
  if (layers & kSky) RenderSettings::SetSky(AssetStore::Get<Material>("Stage/Sky/Morning"));
  const int cols = 5, rows = 7;
  if (layers & kRoom) {
    SceneObject* floor = s.CreateObject("Floor");
    floor->Attach<MeshDrawer>(art::MakeFloor(cols, rows),
                                      AssetStore::Get<Material>("Stage/Floor/Wood"));
    ++objects;
    for (int r = -1; r <= rows; ++r)
      for (int c = -1; c <= cols; ++c) {
        if (r >= 0 && r < rows && c >= 0 && c < cols) continue;
        Put(s, "Art/Mesh/Wall", "Stage/Wall/Brick",
            {(c - cols / 2) * 3.0f, 1.5f, (rows / 2 - r) * 3.0f});
        ++objects;
      }
  }
  const bool props = layers & kProps, effects = layers & kEffects;
  auto thing = [&](const char* mesh, const char* mat, Vec3 pos, float yaw = 0) {
    SceneObject* o = props ? Put(s, mesh, mat, pos, yaw) : s.CreateObject(mesh);
    if (!props) o->SetPosition(pos);
    if (props) ++objects;
    return o;
  };
  const Vec3 stones[] = {{0, 1.5f, 0}, {-3, 1.5f, 3}, {3, 1.5f, -3}, {-6, 1.5f, -6}, {6, 1.5f, 6}};
  for (Vec3 p : stones) thing("Art/Mesh/Stone", "Art/Material/Stone", p);
  SceneObject* cleaner = thing("Art/Mesh/Cleaner", "Player/Player1", {3, 0, -6}, 200);
  SceneObject* lion = thing("Art/Mesh/Lion", "Art/Material/Plain", {-3, 0, 6}, 160);
  if (effects) {
    cleaner->Attach<BlobShadow>(0.9f);
    lion->Attach<BlobShadow>(1.2f);
  }
  for (int i = 0; i < 4; ++i) {
    SceneObject* d = thing("Art/Mesh/Dirt", "Art/Material/Plain", {-6.0f + 4 * i, 0, 9.0f - 4 * i});
    if (effects) d->Attach<ParticleEffect>(AssetStore::Get<ParticleShape>("Effect/Flies"));
  }
  for (int i = 0; i < 3; ++i) {
    SceneObject* c =
        thing("Art/Mesh/Coin", "Art/Material/Shiny", {-3.0f + 3 * i, 1, -9}, 30.0f * i);
    if (effects) c->Attach<ParticleEffect>(AssetStore::Get<ParticleShape>("Effect/Sparkle"));
  }
  return objects;
}

void RunFrames(benchmark::State& state, int layers) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine engine;
  art::RegisterArtKit();
  WindowConfig cfg;
  cfg.width = 1080;
  cfg.height = 1920;
  cfg.vsync = false;
  auto window = Window::Create(cfg);
  if (!window) {
    state.SkipWithError("no window");
    return;
  }
  auto* render = engine.AddSystem<RenderSystem>(*window);
  engine.AddSystem<EffectSystem>();
  render->SetTargetSize(1080, 1920);
  Scene& s = engine.NewEmptyScene();
  const int objects = BuildStage(s, layers);
  auto star = AssetStore::Get<Picture>("Framework/Graphics/star_true");
  auto coin = AssetStore::Get<Picture>("Framework/Graphics/coin");
  auto button = AssetStore::Get<Picture>("Framework/Graphics/button");
  auto panel = AssetStore::Get<Picture>("Framework/Graphics/panel");
  // A HUD: coin and star counters, a level bar, three buttons, a dirt counter, digits as quads.
  const int layer =
      (layers & kHud)
          ? Draw2D::AddLayer(
                0,
                [&] {
                  Draw2D::SlicedQuad({20, 1760}, {1060, 1900}, {1, 1, 1, 0.85f}, panel.get());
                  for (int i = 0; i < 3; ++i)
                    Draw2D::Quad({40.0f + i * 110, 1780}, {140.0f + i * 110, 1880}, {1, 1, 1, 1},
                                 star.get());
                  Draw2D::Quad({700, 1780}, {800, 1880}, {1, 1, 1, 1}, coin.get());
                  for (int i = 0; i < 24; ++i)
                    Draw2D::Quad({820.0f + (i % 6) * 38, 1790.0f + (i / 6) * 20},
                                 {850.0f + (i % 6) * 38, 1806.0f + (i / 6) * 20},
                                 {0.2f, 0.2f, 0.2f, 1});
                  Draw2D::Quad({100, 1700}, {980, 1730}, {0.3f, 0.8f, 0.4f, 1});
                  for (int i = 0; i < 3; ++i)
                    Draw2D::SlicedQuad({80.0f + i * 320, 60}, {360.0f + i * 320, 220},
                                       {0.3f, 0.7f, 1, 1}, button.get());
                })
          : 0;
  for (int i = 0; i < 5; ++i) engine.Step(1 / 60.0f);  // textures uploaded, caches warm
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    engine.Step(1 / 60.0f);
    glFinish();
  }
  // The software renderer draws on worker threads: their time, summed, is the frame's work,
  // which varies less than the wall time on a shared machine.
  state.counters["work_ms"] = benchmark::Counter(
      (ProcessCpuSeconds() - cpuStart) * 1000.0 / double(std::max<int64_t>(1, state.iterations())));
  if (layer) Draw2D::RemoveLayer(layer);
  RenderSettings::SetSky(nullptr);
  state.counters["draw_calls"] = render->drawCalls();
  state.counters["objects"] = objects;
}

void BM_StageFrame(benchmark::State& state) {
  RunFrames(state, kAll);
}

void BM_FramePart(benchmark::State& state) {
  const int layers = static_cast<int>(state.range(0));
  static const char* const kNames[] = {"sky", "room", "props", "effects", "hud"};
  std::string label;
  for (int i = 0; i < 5; ++i)
    if (layers & (1 << i)) label += label.empty() ? kNames[i] : std::string("+") + kNames[i];
  state.SetLabel(label.empty() ? "empty" : label);
  RunFrames(state, layers);
}

}  // namespace

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_FramePart)
    ->Arg(0)
    ->Arg(kSky)
    ->Arg(kRoom)
    ->Arg(kProps)
    ->Arg(kEffects)
    ->Arg(kHud)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK_MAIN();

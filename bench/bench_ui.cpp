// Cost of the UI per frame: a play HUD (coin, level and progress counters, three stars, the
// present box, two buttons) plus one full-screen panel with ten labels. One figure for the
// layout and the collection of triangles alone, one for whole frames drawn by the software
// renderer through the offscreen window (skipped when no window can be opened).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/picture.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

SceneObject* Label(Scene& s, SceneObject* parent, const std::string& name, Vec2 pos,
                   const std::string& text) {
  SceneObject* o = CreateUIElement(s, name, parent, pos, {420, 90});
  o->Attach<TextLabel>(text, 44)->color = {0.15f, 0.15f, 0.2f, 1};
  return o;
}

void BuildHudAndPanel(Scene& s) {
  auto star = std::make_shared<Picture>(64, 64, Color{1, 0.85f, 0.2f, 1});
  auto panelPic = std::make_shared<Picture>(64, 64, Color{1, 1, 1, 1});
  panelPic->border = 16;
  SceneObject* canvas = CreateUILayer(s);
  // HUD along the top.
  SceneObject* hud =
      CreateUIElement(s, "Hud", canvas, UIPlacement{{0, 0}, {0, 260}, {0, 1}, {1, 1}, {0.5f, 1}});
  Label(s, hud, "UICoin", {-330, -60}, "12345");
  Label(s, hud, "UILevel", {0, -60}, "Level 7");
  Label(s, hud, "UIProgress", {330, -60}, "45");
  for (int i = 0; i < 3; ++i) {
    SceneObject* st = CreateUIElement(s, "ImgStar" + std::to_string(i + 1), hud,
                                      {-90.0f + 90 * i, -170}, {80, 80});
    st->Attach<Image>(star);
  }
  SceneObject* box = CreateUIElement(s, "ColorPresentBox", hud, {420, -170}, {120, 120});
  auto* fill = box->Attach<Image>();
  fill->look = Image::Look::Partial;
  fill->fillPath = FillPath::Vertical;
  fill->fillStart = FillStart::Bottom;
  fill->SetFillPortion(0.47f);
  for (int i = 0; i < 2; ++i) {
    SceneObject* b = CreateUIElement(s, i ? "BtnSkins" : "BtnSkip", canvas,
                                     {-300.0f + 600 * i, -800}, {320, 140});
    b->Attach<Image>()->cornerRadius = 40;
    b->Attach<Button>();
    Label(s, b, "Txt", {0, 0}, i ? "スキン" : "Skip");
  }
  // The full-screen panel with ten labels.
  SceneObject* panel = CreateUIElement(
      s, "PnlDebugBG", canvas, UIPlacement{{0, 0}, {-80, -160}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
  auto* bg = panel->Attach<Image>(panelPic);
  bg->look = Image::Look::NineSlice;
  bg->color = {0.95f, 0.95f, 1, 0.92f};
  const char* texts[] = {"コイン", "×25", "★★★",        "日本語",    "英語",
                         "Level",  "100", "FW : 1.2.0", "Tap here!", "Slide and release!"};
  for (int i = 0; i < 10; ++i)
    Label(s, panel, "Label" + std::to_string(i), {0, 700.0f - 150 * i}, texts[i]);
}

// Wall-clock microseconds per iteration since `start` (the renderer works on other threads).
double WallMicros(std::chrono::steady_clock::time_point start, const benchmark::State& state) {
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  return state.iterations() ? us / static_cast<double>(state.iterations()) : 0.0;
}

void BM_UILayoutAndPaint(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.NewEmptyScene();
  BuildHudAndPanel(scene);
  UIPainter painter;
  UISystem::PaintScene(scene, painter);  // renders the labels once (if a font is present)
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    painter.Clear();
    UISystem::PaintScene(scene, painter);
    benchmark::DoNotOptimize(painter.vertices().data());
  }
  state.counters["us_per_frame"] = WallMicros(start, state);
  state.counters["vertices"] = static_cast<double>(painter.vertices().size());
  state.counters["batches"] = static_cast<double>(painter.batches().size());
}
BENCHMARK(BM_UILayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_UIFrameSoftwareRenderer(benchmark::State& state) {
  Engine engine;
  auto window = Window::Create({});
  if (!window) {
    state.SkipWithError("no offscreen window (run with SDL_VIDEODRIVER=offscreen)");
    return;
  }
  auto* render = engine.AddSystem<RenderSystem>(*window);
  engine.AddSystem<UISystem>();
  Scene& scene = engine.NewEmptyScene();
  // Argument 0 draws an empty frame: the renderer's own cost, for comparison.
  if (state.range(0)) BuildHudAndPanel(scene);
  engine.Step(1.0f / 60);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine.Step(1.0f / 60);
    window->Present();
  }
  state.counters["us_per_frame"] = WallMicros(start, state);
  state.counters["draw_calls"] = render->drawCalls();
}
BENCHMARK(BM_UIFrameSoftwareRenderer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

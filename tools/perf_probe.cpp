// Measures what a benchmark loop cannot: a whole process's start, its memory and its speed.
//   perf_probe cold-start [--window]
//                             ms from launch to the first frame drawn and presented:
//                             offscreen, or in a window on DISPLAY (tools/launch_clock.h)
//   perf_probe played-stage   peak resident memory (MiB) after one stage played by the demo,
//                             drawn on the offscreen renderer at 1080 x 1920 as on a phone
//   perf_probe rendered-frame FILE
//                             ms a frame of the real main scene past the opening, drawn on
//                             the offscreen renderer at 1080 x 1920 and finished (the mean over
//                             at least two seconds of frames); the last one is written to FILE
//                             as a frame record for its floor (tools/frame_floor.cpp)
//   perf_probe sim-speed [N]  headless simulation speed (game time / wall time) over N stages
//                             of demo play (default 10)
// Each prints one line "<name> <value>" for scripts/perf-report.
#include <GLES3/gl3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/automation/demo.h"
#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/frame_record.h"
#include "engine/render/render_system.h"
#include "tools/headless_run.h"
#include "tools/launch_clock.h"
#include "tools/resident_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

GameOptions Headless(const std::string& tag, bool render) {
  GameOptions o = tools::FreshHeadlessOptions("probe-" + tag + "-" + std::to_string(getpid()), 1);
  if (render) o.screenshot = o.dataDir / "unused.png";  // asks for the renderer
  return o;
}

// From launch to the first frame drawn and presented, as windowed play starts it (`window`:
// on the X server named by DISPLAY) or as a headless run that draws (offscreen), without
// writing any picture. The game is launched again, not installed afresh: its store is kept
// from one run to the next (the first run creates it, which on this machine's disk costs
// tens of milliseconds of synced writes).
int ColdStart(bool window) {
  GameOptions o = Headless("cold", true);
  o.dataDir = std::filesystem::temp_directory_path() / "sweepguard-probe-cold-start";
  if (window) {
    o.headless = false;
    o.screenshot.clear();
  }
  GameApp app(o);
  if (!app.Start() || !app.Frame()) {
    std::cerr << "perf_probe: the game did not start\n";
    return 1;
  }
  glFinish();
  std::cout << "cold-start " << tools::MsSinceLaunch() << "\n";
  return 0;
}

int PlayedStage() {
  GameApp app(Headless("stage", true));
  if (!app.Start()) return 1;
  if (auto* render = app.engine().GetSystem<engine::RenderSystem>())
    render->SetTargetSize(1080, 1920);
  automation::DemoOptions d;
  d.stages = 1;
  automation::DemoReport r = automation::Demo(app, d).Run();
  std::cout << "played-stage " << tools::ResidentMiB("VmHWM") << "\n";
  std::filesystem::remove_all(app.options().dataDir);
  return r.cleared + r.skipped == 1 ? 0 : 1;
}

// As bench_game's BM_RenderedFrame1080x1920: a fresh save, past the opening, with the stage,
// the HUD and the characters on screen.
int RenderedFrame(const std::filesystem::path& file) {
  GameApp app(Headless("frame", true));
  auto* render = app.Start() ? app.engine().GetSystem<engine::RenderSystem>() : nullptr;
  if (!render) {
    std::cerr << "perf_probe: no offscreen renderer\n";
    return 1;
  }
  render->SetTargetSize(1080, 1920);
  for (int i = 0; i < 480; ++i) app.Frame();
  const Clock::time_point t0 = Clock::now();
  long long frames = 0;
  double seconds = 0;
  while (seconds < 2.0) {
    app.Frame();
    glFinish();
    ++frames;
    seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  engine::FrameRecord record;
  render->RecordNextFrame(&record);
  app.Frame();
  std::filesystem::remove_all(app.options().dataDir);
  if (engine::Status s = engine::WriteFrameRecord(record, file); !s.ok()) {
    std::cerr << "perf_probe: " << s.why() << "\n";
    return 1;
  }
  std::cout << "rendered-frame " << 1e3 * seconds / double(frames) << " " << record.drawCalls()
            << "\n";
  return 0;
}

int SimSpeed(long long stages) {
  GameApp app(Headless("speed", false));
  if (!app.Start()) return 1;
  automation::DemoOptions d;
  d.stages = stages;
  const double game0 = app.engine().total();
  const Clock::time_point t0 = Clock::now();
  automation::DemoReport r = automation::Demo(app, d).Run();
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const double game = app.engine().total() - game0;
  std::cout << "sim-speed " << (wall > 0 ? game / wall : 0.0) << "\n";
  std::filesystem::remove_all(app.options().dataDir);
  return r.frames > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  engine::log::SetQuiet(true);
  if (what == "cold-start") {
    const std::string where = argc > 2 ? argv[2] : "";
    if (!where.empty() && where != "--window") {
      std::cerr << "perf_probe: cold-start takes --window or nothing, not '" << where << "'\n";
      return 2;
    }
    return ColdStart(where == "--window");
  }
  if (what == "played-stage") return PlayedStage();
  if (what == "rendered-frame") {
    if (argc != 3) {
      std::cerr << "perf_probe: rendered-frame expects the file to write the frame record to\n";
      return 2;
    }
    return RenderedFrame(argv[2]);
  }
  if (what == "sim-speed") {
    long long n = 10;
    if (argc > 2) {
      char* end = nullptr;
      n = std::strtoll(argv[2], &end, 10);
      if (*end || n < 1) {
        std::cerr << "perf_probe: sim-speed expects a number of stages of at least 1, not '"
                  << argv[2] << "'\n";
        return 2;
      }
    }
    return SimSpeed(n);
  }
  std::cerr << "usage: perf_probe cold-start [--window] | played-stage | rendered-frame FILE | "
               "sim-speed [STAGES]\n";
  return 2;
}

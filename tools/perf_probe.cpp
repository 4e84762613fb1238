// Measures what a benchmark loop cannot: a whole process's start, its memory and its speed.
//   perf_probe cold-start     ms from the process's start to its first rendered frame
//   perf_probe played-stage   peak resident memory (MiB) after one stage played by the demo,
//                             drawn on the offscreen renderer at 1080 x 1920 as on a phone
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
#include "engine/render/render_system.h"
#include "tools/resident_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since the kernel started this process (start time from /proc, in clock ticks).
double MsSinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // Field 22 (starttime) counts from the ')' closing the command name.
  size_t at = text.rfind(')');
  if (at == std::string::npos) return 0;
  std::istringstream rest(text.substr(at + 2));
  std::string field;
  for (int i = 3; i < 22 && rest >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  rest >> startTicks;
  std::ifstream up("/proc/uptime");
  double uptime = 0;
  up >> uptime;
  return (uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK))) *
         1000.0;
}

GameOptions Headless(const std::string& tag, bool render) {
  const auto dataDir = std::filesystem::temp_directory_path() /
                       ("sweepguard-probe-" + tag + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  GameOptions o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dataDir;
  if (render) o.screenshot = dataDir / "unused.png";  // asks for the renderer
  return o;
}

int ColdStart() {
  // Before main: the loader, static initialisers. /proc counts in clock ticks (10 ms), so this
  // part is read coarse; the rest is timed exactly.
  const double beforeMain = MsSinceProcessStart();
  const Clock::time_point t0 = Clock::now();
  GameApp app(Headless("cold", true));
  if (!app.Start() || !app.Frame()) {
    std::cerr << "perf_probe: the game did not start\n";
    return 1;
  }
  glFinish();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::cout << "cold-start " << beforeMain + ms << "\n";
  std::filesystem::remove_all(app.options().dataDir);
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
  if (what == "cold-start") return ColdStart();
  if (what == "played-stage") return PlayedStage();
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
  std::cerr << "usage: perf_probe cold-start | played-stage | sim-speed [STAGES]\n";
  return 2;
}

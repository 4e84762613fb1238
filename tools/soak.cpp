// Soak run: demo mode over many stages headless, watching memory.
//   soak [--stages N] [--seed N] [--max-growth-mb MB]
// Samples the live heap (and the resident size) as each stage ends and prints how the first
// samples compare with the last, with the peak resident memory and the demo's tally. Exit code 1
// when the run ended before N stages, or when the memory still held grew by more than
// --max-growth-mb (no limit unless given: sanitizer builds keep freed memory on purpose).
#include <iomanip>
#include <iostream>
#include <string>

#include "app/automation/demo.h"
#include "tools/headless_run.h"
#include "tools/live_heap.h"
#include "tools/resident_memory.h"

int main(int argc, char** argv) {
  long long stages = 1000, seed = 1;
  double maxGrowth = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << "usage: soak [--stages N] [--seed N] [--max-growth-mb MB]\n";
      return 0;
    }
    long long* whole = a == "--stages" ? &stages : a == "--seed" ? &seed : nullptr;
    double* number = a == "--max-growth-mb" ? &maxGrowth : nullptr;
    if ((!whole && !number) || i + 1 >= argc) {
      std::cerr << "soak: unknown argument '" << a << "' (try --help)\n";
      return 2;
    }
    const char* value = argv[++i];
    if (whole ? !tools::ReadOption("soak", a, value, whole)
              : !tools::ReadOption("soak", a, value, number))
      return 2;
  }
  tools::HeadlessGame game("soak", seed, "");
  automation::DemoOptions d;
  d.stages = stages;
  double startPeak = 0;
  // One sample as each stage ends, where every stage is at the same point of its life. The first
  // peak figure is taken once the first stage is done, when everything a stage needs has been
  // loaded once.
  tools::GrowthSamples heap, resident;
  long long stagesSeen = 0;
  d.afterFrame = [&](const automation::DemoReport& so) {
    const long long done = so.cleared + so.skipped;
    if (done == stagesSeen) return;
    stagesSeen = done;
    if (startPeak == 0) startPeak = tools::ResidentMiB("VmHWM");
    heap.Add(tools::LiveHeapMiB());
    resident.Add(tools::ResidentMiB("VmRSS"));
  };
  automation::DemoReport r = automation::Demo(game.app(), d).Run();
  if (startPeak == 0) startPeak = tools::ResidentMiB("VmHWM");
  const double endPeak = tools::ResidentMiB("VmHWM");
  // Where malloc keeps no count (the sanitizers bring their own), the resident size stands in.
  const bool heapKnown = heap.size() > 0 && heap.LastMedian() > 0;
  const tools::GrowthSamples& held = heapKnown ? heap : resident;
  std::cout << std::fixed << std::setprecision(1) << "soak: " << r.cleared << " stages cleared, "
            << r.skipped << " skipped, " << r.failed << " lost to the lion, " << r.moves
            << " moves, " << r.frames << " frames\n"
            << "soak: peak resident memory " << startPeak << " MiB after the first stage, "
            << endPeak << " MiB at the end\n"
            << std::setprecision(2) << "soak: " << (heapKnown ? "live heap" : "resident memory")
            << " as stages end: " << held.FirstMedian() << " MiB over the first tenth of "
            << held.size() << " samples, " << held.LastMedian() << " MiB over the last (growth "
            << held.Growth() << " MiB)\n";
  for (const std::string& p : r.problems) std::cout << "soak: demo: " << p << "\n";
  int status = 0;
  if (r.cleared + r.skipped < d.stages) {
    std::cout << "soak: FAILED: the run ended after " << r.cleared + r.skipped << " of " << d.stages
              << " stages\n";
    status = 1;
  }
  if (maxGrowth >= 0 && held.Growth() > maxGrowth) {
    std::cout << "soak: FAILED: the memory held grew by more than " << maxGrowth << " MiB\n";
    status = 1;
  }
  return status;
}

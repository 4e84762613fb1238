// Monkey run: headless, seeded random presses, drags and releases over every scene, with the
// game's invariants checked after every frame (app/automation/monkey.h).
//   monkey [--events N] [--seed N] [--data-dir DIR]
// Prints events, frames, the scenes visited and every violation; exit code 1 on any.
#include "app/automation/monkey.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/stop_request.h"

namespace {

bool ReadCount(const char* text, long long* out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v < 0) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  long long events = 10000, seed = 1;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--events" && hasValue) {
      if (!ReadCount(argv[++i], &events)) {
        std::cerr << "monkey: --events expects a whole number of at least 0, not '" << argv[i]
                  << "'\n";
        return 2;
      }
    } else if (a == "--seed" && hasValue) {
      if (!ReadCount(argv[++i], &seed)) {
        std::cerr << "monkey: --seed expects a whole number of at least 0, not '" << argv[i]
                  << "'\n";
        return 2;
      }
    } else if (a == "--data-dir" && hasValue) {
      dataDir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: monkey [--events N] [--seed N] [--data-dir DIR]\n";
      return 0;
    } else {
      std::cerr << "monkey: unknown argument '" << a << "' (try --help)\n";
      return 2;
    }
  }
  // A fresh save each run unless told otherwise, so a run repeats from its seed.
  if (dataDir.empty()) {
    dataDir =
        (std::filesystem::temp_directory_path() / ("sweepguard-monkey-" + std::to_string(seed)))
            .string();
    std::filesystem::remove_all(dataDir);
  }
  engine::log::SetQuiet(true);
  GameOptions o;
  o.headless = true;
  o.seed = static_cast<uint64_t>(seed);
  o.dataDir = dataDir;
  // Ctrl-C ends the run with its report printed; a second Ctrl-C ends it at once.
  engine::StopSignals stopSignals;
  GameApp app(o);
  automation::MonkeyOptions mo;
  mo.events = events;
  automation::MonkeyReport r = automation::RunMonkey(app, mo);
  r.Print(std::cout);
  return r.ok() ? 0 : 1;
}

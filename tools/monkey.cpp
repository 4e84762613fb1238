// Monkey run: headless, seeded random presses, drags and releases over every scene, with the
// game's invariants checked after every frame (app/automation/monkey.h).
//   monkey [--events N] [--seed N] [--data-dir DIR]
// Prints events, frames, the scenes visited and every violation; exit code 1 on any.
#include "app/automation/monkey.h"

#include <iostream>
#include <string>

#include "tools/headless_run.h"

int main(int argc, char** argv) {
  long long events = 10000, seed = 1;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--events" && hasValue) {
      if (!tools::ReadOption("monkey", a, argv[++i], &events)) return 2;
    } else if (a == "--seed" && hasValue) {
      if (!tools::ReadOption("monkey", a, argv[++i], &seed)) return 2;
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
  tools::HeadlessGame game("monkey", seed, dataDir);
  automation::MonkeyOptions mo;
  mo.events = events;
  automation::MonkeyReport r = automation::RunMonkey(game.app(), mo);
  r.Print(std::cout);
  return r.ok() ? 0 : 1;
}

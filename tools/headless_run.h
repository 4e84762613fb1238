#pragma once
// What the monkey and the soak runs share: reading their numeric options, and the game they
// drive, headless and seeded on a fresh save of its own (so a run repeats from its seed), with
// the log quiet and Ctrl-C ending the run with its report printed (a second Ctrl-C ends it at
// once).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/stop_request.h"

namespace tools {

// The value of the option `name` of `tool`: a whole number of at least 0. A bad one is said on
// stderr and gives false.
inline bool ReadOption(const char* tool, const std::string& name, const char* text,
                       long long* out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v < 0) {
    std::cerr << tool << ": " << name << " expects a whole number of at least 0, not '" << text
              << "'\n";
    return false;
  }
  *out = v;
  return true;
}

// The same for a number of at least 0 that may have a fraction.
inline bool ReadOption(const char* tool, const std::string& name, const char* text,
                       double* out) {
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (!*text || *end || !(v >= 0)) {
    std::cerr << tool << ": " << name << " expects a number of at least 0, not '" << text
              << "'\n";
    return false;
  }
  *out = v;
  return true;
}

// Options of a headless, seeded run on a fresh save in the temporary folder named
// "sweepguard-" + `name` (whatever an earlier run left there goes first).
inline GameOptions FreshHeadlessOptions(const std::string& name, uint64_t seed) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("sweepguard-" + name);
  std::filesystem::remove_all(dataDir);
  GameOptions o;
  o.headless = true;
  o.seed = seed;
  o.dataDir = dataDir;
  return o;
}

// The game a tool drives. An empty `dataDir` is a fresh save in the temporary folder, named for
// the tool and the seed.
class HeadlessGame {
 public:
  HeadlessGame(const char* tool, long long seed, std::string dataDir)
      : app_(Options(tool, seed, std::move(dataDir))) {}
  GameApp& app() { return app_; }

 private:
  static GameOptions Options(const char* tool, long long seed, std::string dataDir) {
    engine::log::SetQuiet(true);
    if (dataDir.empty())
      return FreshHeadlessOptions(std::string(tool) + "-" + std::to_string(seed),
                                  static_cast<uint64_t>(seed));
    GameOptions o;
    o.headless = true;
    o.seed = static_cast<uint64_t>(seed);
    o.dataDir = std::move(dataDir);
    return o;
  }

  engine::StopSignals stopSignals_;  // before the game, so the game never runs without it
  GameApp app_;
};

}  // namespace tools

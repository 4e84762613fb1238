#pragma once
// What a run of the game is asked to do. The command line fills it (app/command_line.h); tests
// and tools fill it directly and hand it to GameApp.
#include <cstdint>
#include <filesystem>
#include <optional>

#include <vector>

#include "app/store_switches.h"
#include "engine/platform/platform.h"

struct GameOptions {
  // No window: SDL's offscreen video and dummy audio, a fixed frame time, as fast as possible.
  bool headless = false;
  // Where the preference database lives; empty: Platform::DefaultDataDir().
  std::filesystem::path dataDir;
  // Seed of the random generator; empty: taken from the clock (and logged, to repeat a run).
  std::optional<uint64_t> seed;
  // Frame time of headless runs, in seconds.
  float dt = 1.0f / 60.0f;
  // Stop after this many frames; empty: run until the window closes or the script ends.
  std::optional<long long> frames;
  // Automation script to run (docs/scripting.md); empty: none.
  std::filesystem::path script;
  // A stage file played in place of the current stage's template; empty: none.
  std::filesystem::path stageFile;
  // --watch: the stage file is played again each time it is saved (scenes/stage_reloader.h).
  bool watch = false;
  // The run is recorded here as a script that replays it (automation/run_recorder.h); empty: none.
  std::filesystem::path record;
  // PNG of the last frame written when the run ends; empty: none.
  std::filesystem::path screenshot;
  // Display language instead of the system's.
  std::optional<engine::SystemLanguage> lang;
  // The game plays itself with the stage solver's moves, through the panels (automation/demo.h).
  bool demo = false;
  // Data store switches set for this run (app/store_switches.h); empty: all off, as shipped.
  std::vector<StoreSwitch> switches;
  // Debug lines in the log.
  bool verbose = false;
  // Play with a copy of the saved progress in memory and write nothing (another game may be
  // using the save).
  bool memorySave = false;
};

#pragma once
// What a run of a game on the framework is asked to do, the options every such game shares
// (docs/cli.md). The command line fills it (framework/run/run_command_line.h); tests and tools
// fill it directly. A game with options of its own extends it (Sweep Guard's GameOptions).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/platform/platform.h"
#include "framework/automation/store_switches.h"

struct RunOptions {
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
  // The run is recorded here as a script that replays it (automation/run_recorder.h); empty: none.
  std::filesystem::path record;
  // PNG of the last frame written when the run ends; empty: none.
  std::filesystem::path screenshot;
  // Display language instead of the system's.
  std::optional<engine::SystemLanguage> lang;
  // Data store switches set for this run (framework/automation/store_switches.h); empty: all
  // off, as shipped.
  std::vector<StoreSwitch> switches;
  // Debug lines in the log.
  bool verbose = false;
  // Play with a copy of the saved progress in memory and write nothing (another game may be
  // using the save).
  bool memorySave = false;
};

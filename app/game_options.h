#pragma once
// What a run of Sweep Guard is asked to do: the options every game on the framework takes
// (framework/run/run_options.h) and Sweep Guard's own. The command line fills it
// (app/command_line.h); tests and tools fill it directly and hand it to GameApp.
#include <filesystem>

#include "framework/run/run_options.h"

struct GameOptions : RunOptions {
  // A stage file played in place of the current stage's template; empty: none.
  std::filesystem::path stageFile;
  // --watch: the stage file is played again each time it is saved (stage/builder/stage_reloader.h).
  bool watch = false;
  // The game plays itself with the stage solver's moves, through the panels (automation/demo.h).
  bool demo = false;
};

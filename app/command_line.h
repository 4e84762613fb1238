#pragma once
// The command line of the sweepguard executable (docs/cli.md).
#include <iosfwd>
#include <optional>

#include "app/game_options.h"

struct CommandLine {
  // Set when the game should run.
  std::optional<GameOptions> options;
  // When options is empty: 0 after --help or --version, 2 for an unknown option or a bad
  // value (the message has been written to `err`).
  int exitCode = 0;
};

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

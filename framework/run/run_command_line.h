#pragma once
// The command line every game on the framework shares (docs/cli.md): --headless, --data-dir,
// --seed, --dt, --frames, --script, --screenshot, --record, --lang, --verbose, --switch and
// --memory-save, with the same checks and messages. A game builds its own CLI11 app, adds these
// and then its own options:
//
//   CLI::App app{"Gem Drop: ...", "gemdrop"};
//   RunOptionTexts texts;
//   RunCommandLine shared = AddRunOptions(app, options, texts);
//   app.add_flag("--demo", ...)->excludes(shared.script);
//   ... parse ...
//   FinishRunOptions(texts, options);
//
// ParseRunCommandLine does all of it for a game with no options of its own.
#include <CLI/CLI.hpp>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "framework/run/run_options.h"

// Exit code for any command-line mistake, whatever CLI11 would have chosen.
inline constexpr int kUsageError = 2;

// What CLI11 reads into text first; FinishRunOptions turns it into RunOptions.
struct RunOptionTexts {
  std::string dataDir, script, screenshot, lang, record;
  uint64_t seed = 0;
  long long frames = 0;
  std::vector<std::string> switches;
  CLI::Option* seedOpt = nullptr;
  CLI::Option* framesOpt = nullptr;
};

// The options a game's own may refer to (--demo excludes --script).
struct RunCommandLine {
  CLI::Option* script = nullptr;
};

RunCommandLine AddRunOptions(CLI::App& app, RunOptions& o, RunOptionTexts& t);
void FinishRunOptions(const RunOptionTexts& t, RunOptions& o);

// A validator that names what it expects; its description stays empty so --help shows only the
// option's own value name.
CLI::Validator ExpectedValue(std::function<bool(const std::string&)> ok, std::string expected);

// Runs `app.parse`; when the run should not go on (--help, --version, a mistake), the exit code
// (0, or kUsageError with the message written to `err`).
std::optional<int> ParseOrExit(CLI::App& app, int argc, const char* const* argv,
                               std::ostream& out, std::ostream& err);

struct ParsedRunOptions {
  std::optional<RunOptions> options;  // set when the game should run
  int exitCode = 0;                   // otherwise: 0 after --help or --version, 2 for a mistake
};

// The whole command line of a game that has no options of its own.
ParsedRunOptions ParseRunCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err, const std::string& description,
                                     const std::string& name, const std::string& version);

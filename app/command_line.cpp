/*
 * Puts the shared run options and the game's own three on one CLI11 parser, then returns either
 * filled options or an exit code. Flags write straight into a local GameOptions, which reaches the
 * result only after a successful parse.
 */
#include "app/command_line.h"

#include "framework/run/run_command_line.h"

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CLI::App app{"Sweep Guard: slide the stones, keep the lion away from the cleaner.", "sweepguard"};
  app.set_version_flag("--version", std::string("sweepguard ") + SG_VERSION);

  GameOptions o;
  RunOptionTexts texts;
  const RunCommandLine shared = AddRunOptions(app, o, texts);
  // Sweep Guard's own: its stage files and its demo.
  std::string stageFile;
  auto* stageFileOpt =
      app.add_option("--stage-file", stageFile, "Play this stage file instead of the current stage")
          ->type_name("FILE")
          ->check(CLI::ExistingFile.description(""));
  // Given without --stage-file, this is a parse error, since there would be no file to watch.
  app.add_flag("--watch", o.watch, "Play the --stage-file again each time it is saved")
      ->needs(stageFileOpt);
  app.add_flag("--demo", o.demo, "Let the game play itself, stage after stage")
      ->excludes(shared.script);

  CommandLine r;
  if (auto code = ParseOrExit(app, argc, argv, out, err)) {
    r.exitCode = *code;
    return r;
  }
  // Runs only after a successful parse, when the texts hold what was typed.
  FinishRunOptions(texts, o);
  o.stageFile = stageFile;
  r.options = o;
  return r;
}

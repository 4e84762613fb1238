#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/time.h"

namespace {

// Exit code for any command-line mistake, whatever CLI11 would have chosen.
constexpr int kUsageError = 2;

// Unsigned conversion would quietly wrap "-1" to the largest seed.
const CLI::Validator kWholeNumber(
    [](std::string& s) -> std::string {
      if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos)
        return "expected a whole number of at least 0, not '" + s + "'";
      return "";
    },
    "N");

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CLI::App app{"Sweep Guard: slide the stones, keep the lion away from the cleaner.", "sweepguard"};
  app.set_version_flag("--version", std::string("sweepguard ") + SG_VERSION);

  GameOptions o;
  std::string dataDir, script, stageFile, screenshot, lang;
  uint64_t seed = 0;
  long long frames = 0;
  app.add_flag("--headless", o.headless,
               "Run without a window (offscreen video, dummy audio, fixed frame time)");
  app.add_option("--data-dir", dataDir, "Directory of the saved progress")->type_name("DIR");
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator, to repeat a run")
                      ->type_name("N")
                      ->check(kWholeNumber);
  app.add_option("--dt", o.dt, "Frame time of headless runs in seconds (default 1/60)")
      ->type_name("SECONDS")
      ->check(CLI::Range(1e-6f, engine::Time::kMaxDelta + 1e-6f)
                  .description("a frame time above 0 and at most 1/3 s"));
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")
                        ->type_name("N")
                        ->check(CLI::NonNegativeNumber);
  app.add_option("--script", script, "Drive the game with an automation script")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--stage-file", stageFile, "Play this stage file instead of the current stage")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_option("--screenshot", screenshot, "Write a PNG of the last frame")->type_name("FILE");
  app.add_option("--lang", lang, "Display language instead of the system's")
      ->type_name("ja|en")
      ->check(CLI::IsMember({"ja", "en"}));
  app.add_flag("--verbose", o.verbose, "Log debug lines too");

  CommandLine r;
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    r.exitCode = app.exit(e, out, err);
    return r;
  } catch (const CLI::ParseError& e) {
    app.exit(e, out, err);
    r.exitCode = kUsageError;
    return r;
  }
  o.dataDir = dataDir;
  o.script = script;
  o.stageFile = stageFile;
  o.screenshot = screenshot;
  if (*seedOpt) o.seed = seed;
  if (*framesOpt) o.frames = frames;
  if (lang == "ja") o.lang = engine::SystemLanguage::Japanese;
  if (lang == "en") o.lang = engine::SystemLanguage::English;
  r.options = o;
  return r;
}

/*
 * Turns argv into GameOptions, or into an exit code when the run should not start. Options are
 * declared on a CLI11 app, with checks that reject bad values during parsing. Flags and --dt write
 * straight into the options, while the others land in locals that are copied over once parsing has
 * succeeded. Help, version and error texts go to the two streams passed in.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "app/store_switches.h"
#include "engine/core/time.h"

namespace {

// Exit code for any command-line mistake, whatever CLI11 would have chosen.
constexpr int kUsageError = 2;

// Each check names what it expects; its description stays empty so --help shows only the
// option's own value name.
CLI::Validator Check(std::function<bool(const std::string&)> ok, std::string expected) {
  // CLI11 takes an empty string from a validator as a pass and other text as the error.
  return CLI::Validator(
      [ok = std::move(ok), expected = std::move(expected)](std::string& s) -> std::string {
        return ok(s) ? "" : "expected " + expected + ", not '" + s + "'";
      },
      "");
}

// Digits only, and a value that fits T: unsigned conversion would quietly wrap "-1" to the
// largest value, and a number past T's largest would wrap or saturate.
template <class T>
bool IsWholeNumber(const std::string& s) {
  // from_chars reports a value past T's range through `ec`: 18446744073709551616 is all digits but
  // one above the largest uint64_t. The digit test is still needed, as from_chars accepts -1 for a
  // signed T.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// The shortest frame time: a thousandth of a 60 Hz frame's length would already take over four
// hours of machine time for a minute of play; anything much shorter lets a float clock stand
// still (`wait 1` at --dt 1e-45 never ends).
constexpr float kMinFrameTime = 1e-4f;

bool IsFrameTime(const std::string& s) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // No errno test is needed: a value too large becomes infinite and one too small falls below
  // kMinFrameTime. The allowance at the top lets through 1/3 rounded up, such as 0.333334.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v) &&
         v >= kMinFrameTime && v <= engine::Time::kMaxDelta + 1e-6f;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CLI::App app{"Sweep Guard: slide the stones, keep the lion away from the cleaner.", "sweepguard"};
  app.set_version_flag("--version", std::string("sweepguard ") + SG_VERSION);

  GameOptions o;
  std::string dataDir, script, stageFile, screenshot, lang, record;
  uint64_t seed = 0;
  long long frames = 0;
  app.add_flag("--headless", o.headless,
               "Run without a window (offscreen video, dummy audio, fixed frame time)");
  app.add_option("--data-dir", dataDir, "Directory of the saved progress")
      ->type_name("DIR")
      ->check(Check([](const std::string& s) { return !s.empty(); }, "a directory"));
  // The option pointer is kept to tell `--seed 0` from no seed at all, which the value alone
  // cannot show; --frames does the same.
  auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator, to repeat a run")
                      ->type_name("N")
                      ->check(Check(IsWholeNumber<uint64_t>,
                                    "a whole number from 0 to 18446744073709551615"));
  app.add_option("--dt", o.dt, "Frame time of headless runs in seconds (default 1/60)")
      ->type_name("SECONDS")
      ->check(Check(IsFrameTime, "a frame time in seconds from 0.0001 to 1/3"));
  auto* framesOpt = app.add_option("--frames", frames, "Stop after N frames")
                        ->type_name("N")
                        ->check(Check(IsWholeNumber<long long>,
                                      "a whole number from 0 to 9223372036854775807"));
  auto* scriptOpt =
      app.add_option("--script", script, "Drive the game with an automation script")
          ->type_name("FILE")
          ->check(CLI::ExistingFile.description(""));
  auto* stageFileOpt =
      app.add_option("--stage-file", stageFile, "Play this stage file instead of the current stage")
          ->type_name("FILE")
          ->check(CLI::ExistingFile.description(""));
  // Makes --watch without --stage-file a usage error.
  app.add_flag("--watch", o.watch, "Play the --stage-file again each time it is saved")
      ->needs(stageFileOpt);
  app.add_option("--screenshot", screenshot, "Write a PNG of the last frame")->type_name("FILE");
  app.add_option("--record", record, "Record the run as a script that --script replays")
      ->type_name("FILE");
  app.add_option("--lang", lang, "Display language instead of the system's")
      ->type_name("ja|en")
      ->check(Check([](const std::string& s) { return s == "ja" || s == "en"; }, "ja or en"));
  app.add_flag("--demo", o.demo, "Let the game play itself, stage after stage")
      ->excludes(scriptOpt);
  app.add_flag("--verbose", o.verbose, "Log debug lines too");
  std::vector<std::string> switches;
  std::string known;
  for (const std::string& u : StoreSwitchUsages()) known += (known.empty() ? "" : ", ") + u;
  // Without allow_extra_args(false) a vector option would go on taking the words after its first
  // value; this way each --switch takes one.
  app.add_option("--switch", switches,
                 "Turn on a data store switch for this run (repeatable): " + known)
      ->type_name("NAME[=VALUE]")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            // Parsed for its error text alone; the result is made again after parsing, from the
            // strings CLI11 collected.
            StoreSwitch sw;
            auto err = ParseStoreSwitch(s, sw);
            return err ? "expected " + *err : "";
          },
          ""));
  app.add_flag("--memory-save", o.memorySave,
               "Play with the saved progress in memory only; write nothing to the save");

  CommandLine r;
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    // Success derives from ParseError in CLI11, so its handler must stand first, or --help would
    // end with the usage error code.
    r.exitCode = app.exit(e, out, err);
    return r;
  } catch (const CLI::ParseError& e) {
    // Called to print the message; its own code is dropped for kUsageError.
    app.exit(e, out, err);
    r.exitCode = kUsageError;
    return r;
  }
  o.dataDir = dataDir;
  o.script = script;
  o.stageFile = stageFile;
  o.screenshot = screenshot;
  o.record = record;
  for (const std::string& text : switches) {
    StoreSwitch sw;
    // Nothing returned means success. The validator has already refused bad text, so the switches
    // given end up in the options.
    if (!ParseStoreSwitch(text, sw)) o.switches.push_back(sw);
  }
  if (*seedOpt) o.seed = seed;
  if (*framesOpt) o.frames = frames;
  // With no --lang neither test matches and o.lang keeps its default.
  if (lang == "ja") o.lang = engine::SystemLanguage::Japanese;
  if (lang == "en") o.lang = engine::SystemLanguage::English;
  r.options = o;
  return r;
}

/*
 * Turns a command line into RunOptions in two steps. AddRunOptions binds CLI11 options either
 * straight to RunOptions or to RunOptionTexts, and the checks refuse bad values during the parse.
 * ParseOrExit then runs the parse and turns CLI11's exceptions into an exit code, and
 * FinishRunOptions converts the texts. The app, the options and the texts must all stay alive and
 * in place from AddRunOptions to FinishRunOptions, because CLI11 writes through references and the
 * texts point back at the app's options.
 */
#include "framework/run/run_command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/core/time.h"

namespace {

// Digits only, and a value that fits T: unsigned conversion would quietly wrap "-1" to the
// largest value, and a number past T's largest would wrap or saturate.
template <class T>
bool IsWholeNumber(const std::string& s) {
  // The digit test also refuses "-5" for a signed T, which from_chars would accept.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  T v{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // For uint64_t, 18446744073709551616 is all digits but one too large, so ec reports out of
  // range.
  return ec == std::errc() && end == s.data() + s.size();
}

// Comparing end with the full length refuses trailing text such as "0.01s". The small slack at the
// top lets a rounded third such as 0.3333334 pass.
bool IsFrameTime(const std::string& s) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(v) &&
         v >= engine::Time::kMinDelta && v <= engine::Time::kMaxDelta + 1e-6f;
}

}  // namespace

CLI::Validator ExpectedValue(std::function<bool(const std::string&)> ok, std::string expected) {
  // CLI11 takes an empty string as accepted and any other as the error text. The lambda owns its
  // captures because it runs later, during the parse.
  return CLI::Validator(
      [ok = std::move(ok), expected = std::move(expected)](std::string& s) -> std::string {
        return ok(s) ? "" : "expected " + expected + ", not '" + s + "'";
      },
      "");
}

RunCommandLine AddRunOptions(CLI::App& app, RunOptions& o, RunOptionTexts& t) {
  RunCommandLine r;
  app.add_flag("--headless", o.headless,
               "Run without a window (offscreen video, dummy audio, fixed frame time)");
  app.add_option("--data-dir", t.dataDir, "Directory of the saved progress")
      ->type_name("DIR")
      ->check(ExpectedValue([](const std::string& s) { return !s.empty(); }, "a directory"));
  t.seedOpt = app.add_option("--seed", t.seed, "Seed of the random generator, to repeat a run")
                  ->type_name("N")
                  ->check(ExpectedValue(IsWholeNumber<uint64_t>,
                                        "a whole number from 0 to 18446744073709551615"));
  app.add_option("--dt", o.dt, "Frame time of headless runs in seconds (default 1/60)")
      ->type_name("SECONDS")
      ->check(ExpectedValue(IsFrameTime, "a frame time in seconds from 0.0001 to 1/3"));
  t.framesOpt = app.add_option("--frames", t.frames, "Stop after N frames")
                    ->type_name("N")
                    ->check(ExpectedValue(IsWholeNumber<long long>,
                                          "a whole number from 0 to 9223372036854775807"));
  r.script = app.add_option("--script", t.script, "Drive the game with an automation script")
                 ->type_name("FILE")
                 ->check(CLI::ExistingFile.description(""));
  app.add_option("--screenshot", t.screenshot, "Write a PNG of the last frame")->type_name("FILE");
  app.add_option("--record", t.record, "Record the run as a script that --script replays")
      ->type_name("FILE");
  app.add_option("--lang", t.lang, "Display language instead of the system's")
      ->type_name("ja|en")
      ->check(ExpectedValue([](const std::string& s) { return s == "ja" || s == "en"; },
                            "ja or en"));
  app.add_flag("--verbose", o.verbose, "Log debug lines too");
  std::string known;
  for (const std::string& u : StoreSwitchUsages()) known += (known.empty() ? "" : ", ") + u;
  // Without allow_extra_args(false) a vector option would also swallow the words after its first
  // value; here each further switch needs its own --switch.
  app.add_option("--switch", t.switches,
                 "Turn on a data store switch for this run (repeatable): " + known)
      ->type_name("NAME[=VALUE]")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            // Parsed only for the error text; the result is dropped and FinishRunOptions parses
            // the text again.
            StoreSwitch sw;
            auto err = ParseStoreSwitch(s, sw);
            return err ? "expected " + *err : "";
          },
          ""));
  app.add_flag("--memory-save", o.memorySave,
               "Play with the saved progress in memory only; write nothing to the save");
  return r;
}

// Call once, after a successful parse: the paths are overwritten even when their options were
// absent, while switches are appended and would double on a second call.
void FinishRunOptions(const RunOptionTexts& t, RunOptions& o) {
  o.dataDir = t.dataDir;
  o.script = t.script;
  o.screenshot = t.screenshot;
  o.record = t.record;
  for (const std::string& text : t.switches) {
    StoreSwitch sw;
    if (!ParseStoreSwitch(text, sw)) o.switches.push_back(sw);
  }
  // The option itself tells whether it was given, so "--seed 0" sets a seed of 0 while no --seed
  // leaves o.seed as it was.
  if (t.seedOpt && *t.seedOpt) o.seed = t.seed;
  if (t.framesOpt && *t.framesOpt) o.frames = t.frames;
  if (t.lang == "ja") o.lang = engine::SystemLanguage::Japanese;
  if (t.lang == "en") o.lang = engine::SystemLanguage::English;
}

std::optional<int> ParseOrExit(CLI::App& app, int argc, const char* const* argv,
                               std::ostream& out, std::ostream& err) {
  try {
    // Success derives from ParseError, so it must be caught first, or --help would end with
    // kUsageError.
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; CLI11's own code is discarded.
    app.exit(e, out, err);
    return kUsageError;
  }
  return std::nullopt;
}

ParsedRunOptions ParseRunCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err, const std::string& description,
                                     const std::string& name, const std::string& version) {
  CLI::App app{description, name};
  app.set_version_flag("--version", name + " " + version);
  RunOptions o;
  RunOptionTexts t;
  AddRunOptions(app, o, t);
  ParsedRunOptions r;
  // On this path r.options stays empty, which tells the caller to exit with r.exitCode.
  if (auto code = ParseOrExit(app, argc, argv, out, err)) {
    r.exitCode = *code;
    return r;
  }
  FinishRunOptions(t, o);
  r.options = o;
  return r;
}

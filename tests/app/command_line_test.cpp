/*
 * Checks how ParseCommandLine turns arguments into GameOptions, or into an exit code when the game
 * should not start. The Parse helper adds a program name, passes string streams for the two
 * outputs and returns the result with their text. Tests look at cl.options first: when it is set
 * the run may go on, otherwise exitCode is 0 after help or version and 2 after a mistake.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Parsed {
  CommandLine cl;
  std::string out, err;
};

// Runs the parser on plain arguments, without touching the real output streams.
Parsed Parse(std::vector<std::string> args) {
  // argv[0] is the program's name. It has to go in before the pointers are taken, since inserting
  // moves the strings and would leave the pointers dangling.
  args.insert(args.begin(), "sweepguard");
  std::vector<const char*> argv;
  // The pointers borrow from args, which lives until Parse returns.
  for (auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  Parsed p;
  p.cl = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

}  // namespace

TEST(CommandLine, DefaultsWithoutArguments) {
  auto p = Parse({});
  ASSERT_TRUE(p.cl.options);
  const GameOptions& o = *p.cl.options;
  EXPECT_FALSE(o.headless);
  // Seed, frames and language are optional values, so "not given" differs from an explicit 0.
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.lang);
  EXPECT_FLOAT_EQ(o.dt, 1.0f / 60.0f);
  EXPECT_TRUE(o.dataDir.empty());
  EXPECT_TRUE(o.script.empty());
}

TEST(CommandLine, ReadsEveryOption) {
  // The seed is 2^64 - 1, the largest that fits 64 bits. __FILE__ serves as a path that exists,
  // because a missing script or stage file is refused. --watch is accepted here because
  // --stage-file is given as well.
  auto p = Parse({"--headless", "--data-dir", "/tmp/sg", "--seed", "18446744073709551615", "--dt",
                  "0.02", "--frames", "0", "--script", __FILE__, "--stage-file", __FILE__,
                  "--screenshot", "shot.png", "--lang", "ja", "--verbose", "--record", "run.txt",
                  "--watch"});
  ASSERT_TRUE(p.cl.options) << p.err;
  const GameOptions& o = *p.cl.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/sg");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  // Zero frames is a valid request and must not read as unset.
  EXPECT_EQ(o.frames, 0);
  EXPECT_EQ(o.script, __FILE__);
  EXPECT_EQ(o.stageFile, __FILE__);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.record, "run.txt");
  EXPECT_TRUE(o.watch);
  EXPECT_EQ(o.lang, engine::SystemLanguage::Japanese);
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(Parse({"--lang", "en"}).cl.options->lang, engine::SystemLanguage::English);
  // The ends of each range.
  auto ends = Parse({"--frames", "9223372036854775807", "--dt", "0.0001", "--seed", "0"});
  ASSERT_TRUE(ends.cl.options) << ends.err;
  // 2^63 - 1, the largest signed 64-bit count.
  EXPECT_EQ(ends.cl.options->frames, 9223372036854775807ll);
  // The shortest frame time tested as valid; 0.00009 is refused below.
  EXPECT_FLOAT_EQ(ends.cl.options->dt, 0.0001f);
  EXPECT_EQ(ends.cl.options->seed, 0u);
}

// Every mistake exits 2 with a message that names the option or the value.
TEST(CommandLine, UnknownOptionsAndBadValuesExitWithTwo) {
  // mentions is text the error output must contain.
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The large numbers sit just past the limits: 2^64 for the seed and 2^63 for the frames.
  // 18446744073709551617 is 2^64 + 1, which would wrap round to a harmless-looking 1 if overflow
  // went unnoticed. 1e-45 is above zero yet far too short for a frame, and nan needs care because
  // every ordered comparison with it is false, so a plain "too small or too large" test lets it
  // through.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "extra"}, "extra"},
      {{"--seed", "abc"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed"}, "--seed"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "-0.1"}, "--dt"},
      {{"--dt", "2"}, "--dt"},
      {{"--dt", "fast"}, "--dt"},
      {{"--lang", "fr"}, "--lang"},
      // Values past what the option can hold, or that would stall the run.
      {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--frames", "9223372036854775808"}, "--frames"},
      {{"--frames", "18446744073709551617"}, "--frames"},
      {{"--dt", "1e-45"}, "--dt"},
      {{"--dt", "0.00009"}, "--dt"},
      {{"--dt", "nan"}, "--dt"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--script", "/no/such/script.txt"}, "/no/such/script.txt"},
      {{"--stage-file", "/no/such/stage.json"}, "/no/such/stage.json"},
      {{"--switch", "Turbo"}, "not 'Turbo'"},
      {{"--switch", "CollectionCoinNum"}, "a value for CollectionCoinNum"},
      {{"--switch", "CollectionCoinNum=lots"}, "CollectionCoinNum as a whole number"},
      {{"--switch", "GameSkipFlg=maybe"}, "GameSkipFlg as on or off"},
      {{"--switch"}, "--switch"},
      {{"--watch"}, "--stage-file"},
  };
  for (const Case& c : cases) {
    auto p = Parse(c.args);
    // Labels a failure with the first argument, so cases of the same option are told apart by the
    // message printed after it.
    std::string shown = c.args[0];
    EXPECT_FALSE(p.cl.options) << shown;
    EXPECT_EQ(p.cl.exitCode, 2) << shown;
    EXPECT_NE(p.err.find(c.mentions), std::string::npos) << shown << ": " << p.err;
  }
}

TEST(CommandLine, HelpAndVersionPrintAndExitWithZero) {
  auto help = Parse({"--help"});
  // No options although nothing went wrong: the caller is to leave with code 0 instead of starting
  // the game.
  EXPECT_FALSE(help.cl.options);
  EXPECT_EQ(help.cl.exitCode, 0);
  for (const char* opt : {"--headless", "--data-dir", "--seed", "--dt", "--frames", "--script",
                          "--stage-file", "--screenshot", "--lang", "--verbose", "--version",
                          "--switch", "--record", "--watch"})
    EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
  // Every switch the store knows is named, so a tester need not look it up.
  for (const char* name : {"CollectionGachaFlg", "CollectionCoinNum=N", "DebugFlg", "GameSkipFlg",
                           "FailedSkipFlg", "OneMoreFlg", "SkinsFlg"})
    EXPECT_NE(help.out.find(name), std::string::npos) << name;

  auto version = Parse({"--version"});
  EXPECT_FALSE(version.cl.options);
  EXPECT_EQ(version.cl.exitCode, 0);
  EXPECT_NE(version.out.find(SG_VERSION), std::string::npos) << version.out;
}

TEST(CommandLine, SwitchesAreKeptInOrderAndNoneByDefault) {
  EXPECT_TRUE(Parse({}).cl.options->switches.empty());
  auto p = Parse({"--switch", "GameSkipFlg", "--switch", "CollectionCoinNum=50", "--switch",
                  "OneMoreFlg=off", "--headless"});
  ASSERT_TRUE(p.cl.options) << p.err;
  // A bare switch counts as on and is stored as 1, "off" as 0, and a number as itself.
  const std::vector<StoreSwitch> want = {
      {"GameSkipFlg", 1}, {"CollectionCoinNum", 50}, {"OneMoreFlg", 0}};
  // Vector equality checks the order too. It matters because a later switch overrides an earlier
  // one of the same name.
  EXPECT_EQ(p.cl.options->switches, want);
  EXPECT_TRUE(p.cl.options->headless);
}

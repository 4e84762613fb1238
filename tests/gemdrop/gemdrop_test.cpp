// Gem Drop, the second game on the framework, run as a player would: its executable on a fresh
// save in its own folder, driven by the shared script language, and its main screen in a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/run_game.h"
#include "platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunGame;

const std::string kScripts = std::string(SG_SOURCE_DIR) + "/tests/gemdrop/";

std::string Play(const std::string& args, const fs::path& dataHome, int* code) {
  // The save's folder comes from the game's own name under XDG_DATA_HOME: no --data-dir.
  const auto r = RunGame(args, "env XDG_DATA_HOME='" + dataHome.string() +
                                   "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                         "gemdrop");
  *code = r.code;
  return r.output;
}

TEST(GemDrop, ClearsALevelClaimsTheRewardsAndARestartKeepsTheProgressInItsOwnSave) {
  const fs::path home = testutil::MakeTempDir("gemdrop");
  int code = -1;
  std::string out = Play("--headless --seed 1 --script " + kScripts + "reward_loop.txt", home,
                         &code);
  ASSERT_EQ(code, 0) << out;
  EXPECT_TRUE(fs::exists(home / "gemdrop" / "prefs.sqlite3")) << "its save, in its own folder";
  EXPECT_FALSE(fs::exists(home / "sweepguard")) << "nothing of Sweep Guard's";
  out = Play("--headless --seed 2 --script " + kScripts + "progress_kept.txt", home, &code);
  EXPECT_EQ(code, 0) << out;
  fs::remove_all(home);
}

TEST(GemDrop, MissingThreeTimesFailsTheLevel) {
  const fs::path home = testutil::MakeTempDir("gemdrop");
  int code = -1;
  const std::string out =
      Play("--headless --seed 1 --script " + kScripts + "three_misses.txt", home, &code);
  EXPECT_EQ(code, 0) << out;
  fs::remove_all(home);
}

// The main screen in a window on SDL's offscreen driver (DISPLAY only has to be set for the
// game to try), in both languages: a PNG of the first seconds.
TEST(GemDrop, TheMainScreenInAWindowIsDrawnInBothLanguages) {
  const fs::path home = testutil::MakeTempDir("gemdrop");
  for (const char* lang : {"en", "ja"}) {
    const fs::path shot = home / (std::string("main-") + lang + ".png");
    const auto r = RunGame("--frames 60 --lang " + std::string(lang) + " --screenshot " +
                               shot.string(),
                           "env DISPLAY=:sg-test XDG_DATA_HOME='" + home.string() +
                               "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy",
                           "gemdrop");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << lang;
    // A drawn screen of this much colour compresses to tens of kilobytes, a blank one to few.
    EXPECT_GT(fs::file_size(shot), 20000u) << lang;
  }
  fs::remove_all(home);
}

TEST(GemDrop, TakesTheSharedCommandLine) {
  const auto help = RunGame("--help", "", "gemdrop");
  EXPECT_EQ(help.code, 0);
  for (const char* opt : {"--headless", "--frames", "--seed", "--data-dir", "--script", "--lang",
                          "--switch", "--record", "--screenshot"})
    EXPECT_NE(help.output.find(opt), std::string::npos) << opt;
  EXPECT_EQ(help.output.find("--stage-file"), std::string::npos) << "Sweep Guard's own option";
  EXPECT_EQ(RunGame("--frames nine", "", "gemdrop").code, 2);
}

}  // namespace

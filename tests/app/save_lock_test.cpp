// One game writes a save at a time: a second one on the same data folder says so in one line
// and exits with 1, or with --memory-save plays the saved progress without writing anything.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_game.h"
#include "engine/platform/data_dir_lock.h"

namespace fs = std::filesystem;

namespace {

using testing_support::GameRun;

GameRun Game(const std::string& args) { return testing_support::RunGame("--headless " + args); }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::read_symlink("/proc/self/exe").parent_path() / "sweepguard"))
      GTEST_SKIP() << "sweepguard is not built next to this test";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("sg_lock_" + std::string(info->name()) + "_" +
                                       std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A save at level 9 with 77 coins, written by a game that has ended.
    ASSERT_EQ(Game("--frames 2 --data-dir '" + dir.string() + "'").code, 0);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "prefs.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "INSERT OR REPLACE INTO prefs VALUES ('CoinCount', 77), ('NowLevel', 9);"
                 "PRAGMA wal_checkpoint(TRUNCATE);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SaveLockTest, ASecondGameOnTheSaveSaysItIsInUseAndExitsWithOne) {
  auto held = engine::DataDirLock::Take(dir);  // the first game
  ASSERT_TRUE(held.ok()) << held.why();
  const std::string before = ReadAll(dir / "prefs.sqlite3");

  GameRun second = Game("--frames 5 --data-dir '" + dir.string() + "'");

  EXPECT_EQ(second.code, 1);
  EXPECT_EQ(second.output, "sweepguard: the save in " + dir.string() +
                               " is in use by another running game (--memory-save plays "
                               "without saving)\n");
  EXPECT_TRUE(ReadAll(dir / "prefs.sqlite3") == before);

  held.value().reset();  // the first game ends: the next one is the writer
  EXPECT_EQ(Game("--frames 2 --data-dir '" + dir.string() + "'").code, 0);
}

TEST_F(SaveLockTest, MemorySavePlaysTheSavedProgressAndWritesNothing) {
  auto held = engine::DataDirLock::Take(dir);
  const std::string before = ReadAll(dir / "prefs.sqlite3");
  const fs::path script = dir / "check.txt";
  // The screenshot starts the renderer, which would keep its shader programs beside the save.
  const fs::path shot = fs::temp_directory_path() / ("sg-memory-save-" + std::to_string(getpid()) + ".png");
  std::ofstream(script) << "frames 3\nexpect store.CoinCount == 77\nexpect store.NowLevel == 9\n"
                        << "screenshot " << shot.string() << "\n";

  GameRun r = Game("--memory-save --script '" + script.string() + "' --data-dir '" + dir.string() +
               "'");

  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("--memory-save: playing with the progress saved in"), std::string::npos);
  EXPECT_TRUE(ReadAll(dir / "prefs.sqlite3") == before);
  EXPECT_TRUE(fs::exists(shot));
  fs::remove(shot);
  EXPECT_FALSE(fs::exists(dir / "program-cache.bin"));
  // SQLite's reader may leave an empty log next to the file; nothing is in it.
  if (fs::exists(dir / "prefs.sqlite3-wal")) {
    EXPECT_EQ(fs::file_size(dir / "prefs.sqlite3-wal"), 0u);
  }
}

}  // namespace

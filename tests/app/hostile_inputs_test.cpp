// Inputs a player may be handed (a recording in a bug report) or a system may give (closed
// standard descriptors, a full disk): a script's screenshot never replaces a file that is not a
// PNG picture nor follows a link, the state dumps never land in the save's lock, and a
// recording that cannot be written fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_game.h"

namespace fs = std::filesystem;

namespace {

using testing_support::GameRun;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class HostileInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::GameExecutable()) GTEST_SKIP() << "sweepguard is not built next to this test";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("sg_hostile_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  GameRun Game(const std::string& args) {
    return testing_support::RunGame("--headless --data-dir '" + (dir / "data").string() + "' " +
                                    args);
  }
  fs::path Script(const std::string& text) {
    const fs::path p = dir / "script.txt";
    std::ofstream(p) << text;
    return p;
  }
  fs::path dir;
};

constexpr char kText[] = "the player's notes\n";

TEST_F(HostileInputsTest, AScriptsScreenshotReplacesOnlyAPngAndFollowsNoLink) {
  const fs::path notes = dir / "notes.txt", link = dir / "link.png", png = dir / "old.png",
                 fresh = dir / "fresh.png";
  std::ofstream(notes) << kText;
  fs::create_symlink(notes, link);
  std::ofstream(png, std::ios::binary) << "\x89PNG\r\n\x1a\n" << std::string(100, '\0');
  struct Case {
    fs::path target;
    bool written;
  };
  for (const Case& c : {Case{notes, false}, Case{link, false}, Case{png, true}, Case{fresh, true}}) {
    GameRun r = Game("--script '" + Script("frames 2\nscreenshot " + c.target.string() + "\n").string() +
                     "'");
    EXPECT_EQ(r.code, c.written ? 0 : 1) << c.target << ": " << r.output;
    if (c.written) {
      EXPECT_EQ(ReadAll(c.target).substr(1, 3), "PNG") << c.target;
      EXPECT_GT(fs::file_size(c.target), 200u) << c.target << " not replaced";
    }
  }
  EXPECT_EQ(ReadAll(notes), kText);
  EXPECT_TRUE(fs::is_symlink(link));
  GameRun refused = Game("--script '" + Script("frames 1\nscreenshot " + notes.string() + "\n").string() +
                         "'");
  EXPECT_NE(refused.output.find("not a PNG picture"), std::string::npos) << refused.output;

  // The player's own --screenshot writes where it is told, and a recording has no screenshot.
  const fs::path mine = dir / "mine.txt";
  std::ofstream(mine) << kText;
  const fs::path rec = dir / "rec.txt";
  GameRun own = Game("--frames 3 --screenshot '" + mine.string() + "' --record '" + rec.string() + "'");
  EXPECT_EQ(own.code, 0) << own.output;
  EXPECT_EQ(ReadAll(mine).substr(1, 3), "PNG");
  EXPECT_EQ(ReadAll(rec).find("screenshot"), std::string::npos) << ReadAll(rec);
}

TEST_F(HostileInputsTest, WithStdoutClosedTheDumpsDoNotLandInTheLock) {
  const std::string exe = testing_support::GameExecutable()->string();
  const std::string data = (dir / "data").string(), script = Script("frames 2\ndump\n").string();
  pid_t child = fork();
  if (child == 0) {
    close(STDOUT_FILENO);
    execl(exe.c_str(), exe.c_str(), "--headless", "--data-dir", data.c_str(), "--script",
          script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(fs::file_size(dir / "data" / "prefs.lock"), 0u) << ReadAll(dir / "data" / "prefs.lock");
}

TEST_F(HostileInputsTest, ARecordingThatCannotBeWrittenFailsTheRun) {
  GameRun r = Game("--frames 30 --record /dev/full");
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("--record /dev/full"), std::string::npos) << r.output;
}

}  // namespace

// The whole game run headless, in this process through GameApp and as the built executable.
#include "app/game_app.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "framework/automation/dump.h"
#include "run_game.h"
#include "engine/platform/preferences.h"
#include "framework/data/global_data_script.h"

namespace fs = std::filesystem;

namespace {

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("sg_app_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  GameOptions Headless() {
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.seed = 7;
    return o;
  }
  fs::path WriteScript(const std::string& text) {
    fs::path p = dir / "script.txt";
    std::ofstream(p) << text;
    return p;
  }

  fs::path dir;
};

}  // namespace

// A kill while the game is still loading ends the run cleanly, with its store closed, instead of
// killing it mid-way or waiting for the first frame.
TEST_F(GameAppTest, ASignalWhileLoadingEndsTheRunCleanly) {
  auto exe = testing_support::GameExecutable();
  ASSERT_TRUE(exe) << "the sweepguard executable is not built";
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  const std::string dataDir = (dir / "data").string();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    close(err[1]);
    execl(exe->c_str(), exe->c_str(), "--headless", "--seed", "7", "--data-dir", dataDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(err[1]);
  // The seed line comes early in loading: the store is open, the scenes are not built yet.
  std::string log;
  char buf[512];
  ssize_t n;
  while (log.find("random seed") == std::string::npos && (n = read(err[0], buf, sizeof buf)) > 0)
    log.append(buf, static_cast<size_t>(n));
  kill(pid, SIGTERM);
  // Reads until the game closes its end; one that ignores the signal is killed after a while.
  bool ended = false;
  for (int second = 0; second < 60 && !ended; ++second) {
    pollfd p{err[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    n = read(err[0], buf, sizeof buf);
    if (n > 0) log.append(buf, static_cast<size_t>(n));
    else ended = true;
    --second;  // only idle seconds count
  }
  close(err[0]);
  if (!ended) kill(pid, SIGKILL);
  EXPECT_TRUE(ended) << "the game ignored SIGTERM for a minute\n" << log;
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << log;
  EXPECT_EQ(WEXITSTATUS(status), 0) << log;
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}

TEST_F(GameAppTest, HeadlessRunStopsAfterTheAskedFramesAndKeepsItsStore) {
  GameOptions o = Headless();
  o.frames = 10;
  GameApp app(o);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 10);
  EXPECT_EQ(app.engine().frameCount(), 10);
  nlohmann::json d = automation::BuildDump();
  EXPECT_EQ(d["debug"]["scene"], "GameMain");
  EXPECT_EQ(d["debug"]["frame"], 10);
  // The preference database lives in the data directory, created when missing.
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
}

TEST_F(GameAppTest, GoodScriptRunsToTheEnd) {
  GameOptions o = Headless();
  o.script = WriteScript(
      "# the main scene is up and time passes at the fixed frame time\n"
      "expect debug.scene == GameMain\n"
      "wait 0.5\n"
      "expect debug.frame == 30\n"
      "tap 540 960\n"
      "until debug.time >= 1 2\n"
      "expect debug.objects.0.name != \"\"\n");
  GameApp app(o);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 60);
}

TEST_F(GameAppTest, HeadlessScreenshotOfTheLastFrameIsAPng) {
  GameOptions o = Headless();
  o.frames = 3;
  o.screenshot = dir / "last.png";
  GameApp app(o);
  EXPECT_EQ(app.Run(), 0);
  std::ifstream png(o.screenshot, std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  // A picture that cannot be written fails the run.
  o.screenshot = dir / "no" / "such" / "dir" / "last.png";
  GameApp unwritable(o);
  EXPECT_EQ(unwritable.Run(), 1);
}

// Each broken script exits 1 with a message naming the script's line; a malformed line is
// found before the first frame.
TEST_F(GameAppTest, BrokenScriptsExitWithOneNamingTheLine) {
  struct Case {
    const char* script;
    const char* message;
    bool anyFrames;
  };
  const Case cases[] = {
      {"wait 0.1\nfly 3 4\n", "script.txt:2: expected a command", false},
      {"wait 0.1\nexpect debug.scene == Elsewhere\n", "script.txt:2: expect failed", true},
      {"frames 1\n\nuntil debug.frame > 1000 0.2\n", "script.txt:3: until timed out", true},
  };
  for (const Case& c : cases) {
    GameOptions o = Headless();
    o.script = WriteScript(c.script);
    GameApp app(o);
    testing::internal::CaptureStderr();
    int code = app.Run();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << c.script;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(app.framesRun() > 0, c.anyFrames) << c.script;
  }
}

TEST_F(GameAppTest, FramesLimitEndsAScriptEarlyWithoutFailing) {
  GameOptions o = Headless();
  o.frames = 5;
  o.script = WriteScript("wait 10\nexpect debug.scene == Never\n");
  GameApp app(o);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.framesRun(), 5);
}

TEST_F(GameAppTest, WithoutADisplayTheWindowedGameSaysSoAndExitsWithOne) {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string wayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  GameOptions o = Headless();
  o.headless = false;
  GameApp app(o);
  testing::internal::CaptureStderr();
  int code = app.Run();
  std::string err = testing::internal::GetCapturedStderr();
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(app.framesRun(), 0);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The windowed loop (events, real frame times, the frame limiter) on SDL's offscreen driver,
// which needs no display server; DISPLAY only has to be set for the game to try.
TEST_F(GameAppTest, WindowedRunOnTheOffscreenDriverRunsItsFramesAndScripts) {
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  if (display.empty()) setenv("DISPLAY", ":sg-test", 1);

  GameOptions o = Headless();
  o.headless = false;
  o.frames = 5;
  GameApp framed(o);
  EXPECT_EQ(framed.Run(), 0);
  EXPECT_EQ(framed.framesRun(), 5);

  o.frames.reset();
  o.script = WriteScript("wait 0.05\nexpect debug.frame >= 1\nscreenshot " +
                         (dir / "shot.png").string() + "\n");
  GameApp scripted(o);
  EXPECT_EQ(scripted.Run(), 0);
  EXPECT_TRUE(fs::exists(dir / "shot.png"));

  if (display.empty()) unsetenv("DISPLAY");
  if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

TEST_F(GameAppTest, SameSeedSameRun) {
  auto dumpAfter = [&](uint64_t seed) {
    GameOptions o = Headless();
    o.seed = seed;
    o.frames = 30;
    GameApp app(o);
    EXPECT_EQ(app.Run(), 0);
    return automation::BuildDump().dump();
  };
  EXPECT_EQ(dumpAfter(11), dumpAfter(11));
}

TEST_F(GameAppTest, ExecutableRunsHeadlessAndRejectsBadArguments) {
  if (!testing_support::GameExecutable()) GTEST_SKIP() << "sweepguard is not built next to this test";
  std::string data = "--data-dir '" + (dir / "data").string() + "'";

  auto ok = testing_support::RunGame("--headless --frames 10 " + data);
  EXPECT_EQ(ok.code, 0) << ok.output;

  auto unknown = testing_support::RunGame("--headless --bogus " + data);
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.output.find("--bogus"), std::string::npos) << unknown.output;

  auto badValue = testing_support::RunGame("--headless --frames many " + data);
  EXPECT_EQ(badValue.code, 2) << badValue.output;

  fs::path script = WriteScript("wait 0.1\n\nswipe 1 2 3\n");
  auto malformed = testing_support::RunGame("--headless --script '" + script.string() + "' " + data);
  EXPECT_EQ(malformed.code, 1);
  EXPECT_NE(malformed.output.find("script.txt:3:"), std::string::npos) << malformed.output;

  fs::path dumping = WriteScript("frames 2\ndump\n");
  auto dumped = testing_support::RunGame("--headless --script '" + dumping.string() + "' " + data);
  EXPECT_EQ(dumped.code, 0) << dumped.output;
  EXPECT_NE(dumped.output.find("\"debug\":{\"frame\":2"), std::string::npos) << dumped.output;

  auto noDisplay = testing_support::RunGame("--frames 1 " + data, "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(noDisplay.code, 1);
  EXPECT_NE(noDisplay.output.find("--headless"), std::string::npos) << noDisplay.output;
}

// The run settings at the top of a script set the run up where the command line is silent; the
// command line wins where it speaks, and adds its switches after the script's.
TEST_F(GameAppTest, AScriptsRunSettingsTakeEffectUnderTheCommandLines) {
  using Brimvale::GlobalDataScript;
  GlobalDataScript::TestOnlyResetStaticState();
  GameOptions o = Headless();  // seed 7 given
  o.switches = {{"OneMoreFlg", 0}};
  o.script = WriteScript(
      "seed 99\n"
      "switch GameSkipFlg\n"
      "switch OneMoreFlg\n"
      "switch CollectionCoinNum=40\n"
      "expect store.GameSkipFlg == true\n"
      "expect store.OneMoreFlg == false\n"
      "expect store.CollectionCoinNum == 40\n"
      "expect store.SkinsFlg == false\n"
      "frames 1\n");
  GameApp app(o);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.options().seed, 7u);
  GlobalDataScript::TestOnlyResetStaticState();

  GameOptions unseeded = Headless();
  unseeded.seed.reset();
  unseeded.script = WriteScript("seed 99\nframes 1\n");
  GameApp seeded(unseeded);
  EXPECT_EQ(seeded.Run(), 0);
  EXPECT_EQ(seeded.options().seed, 99u);
}

// A script that brings its own save starts from it. Without a data directory it plays on a
// store in memory, so the player's own save is never touched; with one, the save is written
// there.
TEST_F(GameAppTest, AScriptsSaveIsPlayedInMemoryUnlessADataDirectoryIsNamed) {
  using Brimvale::GlobalDataScript;
  const std::string text =
      "pref NowLevel 4\npref StageNum 4\npref CoinCount 70\npref SelectObj \"ItemObj1\"\n"
      "expect store.NowLevel == 4\nexpect store.CoinCount == 70\nframes 1\n";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string keepXdg = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);

  GlobalDataScript::TestOnlyResetStaticState();
  GameOptions o = Headless();
  o.dataDir.clear();
  o.script = WriteScript(text);
  {
    GameApp app(o);
    EXPECT_EQ(app.Run(), 0);
  }
  EXPECT_FALSE(fs::exists(dir / "xdg" / "sweepguard" / "prefs.sqlite3"));

  GlobalDataScript::TestOnlyResetStaticState();
  o.dataDir = dir / "data";
  {
    GameApp app(o);
    EXPECT_EQ(app.Run(), 0);
  }
  engine::Preferences::Open(dir / "data" / "prefs.sqlite3");
  EXPECT_EQ(engine::Preferences::GetInt("CoinCount"), 70);
  engine::Preferences::Close();
  GlobalDataScript::TestOnlyResetStaticState();
  if (oldXdg)
    setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

TEST_F(GameAppTest, AScriptsStageFileIsTakenFromTheScriptsFolder) {
  fs::create_directories(dir / "stages");
  std::ofstream(dir / "stages" / "tiny.json") << R"({"sky": "Stage/Sky/Morning",
    "floor": "Stage/Floor/Wood", "wall": "Stage/Wall/Brick",
    "grid": ["#####", "#L#D#", "#####", "#P..#", "#####"]})";
  GameOptions o = Headless();
  o.script = WriteScript("stage-file stages/tiny.json\nuntil stage.loaded == true 15\n"
                         "expect stage.lion.position.0 == -3\n");  // shut in at the left
  GameApp app(o);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.options().stageFile, dir / "stages" / "tiny.json");

  GameOptions missing = Headless();
  missing.script = WriteScript("stage-file stages/none.json\nframes 1\n");
  GameApp broken(missing);
  EXPECT_EQ(broken.Run(), 1);
}

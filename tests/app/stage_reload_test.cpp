// --stage-file FILE --watch: a save of the stage file shows in the next frame; a broken save
// keeps the last good stage and shows its error; the watcher sees saves in place and by rename.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/automation/dump.h"
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/platform/file_watcher.h"
#include "framework/data/global_data_script.h"
#include "stage/builder/stage_reloader.h"

namespace fs = std::filesystem;
using Brimvale::GlobalDataScript;
using engine::FileWatcher;

namespace {

class StageReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("sg_reload_" + std::string(info->name()) + "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    GlobalDataScript::TestOnlyResetStaticState();
  }
  void TearDown() override {
    engine::log::SetSink(nullptr);
    GlobalDataScript::TestOnlyResetStaticState();
    fs::remove_all(dir);
  }
  void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // A headless game playing stage file `f` and playing it again each time it is saved.
  GameOptions Watching(const fs::path& f) const {
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.seed = 3;
    o.stageFile = f;
    o.watch = true;
    return o;
  }
  fs::path dir;
};

std::string Stage(const std::vector<std::string>& grid) {
  std::string rows;
  for (const auto& r : grid) rows += (rows.empty() ? "\"" : ", \"") + r + "\"";
  return R"({"sky": "Stage/Sky/Morning", "floor": "Stage/Floor/Wood", "wall": "Stage/Wall/Brick",
  "grid": [)" + rows + "]}";
}

// The lion is shut in, so nothing ends the stage while the test saves.
const std::vector<std::string> kOneStone = {"#####", "#L#D#", "#####", "#S..#", "#..P#", "#####"};
const std::vector<std::string> kTwoStones = {"#####", "#L#D#", "#####", "#S.S#", "#..P#",
                                             "#####"};

}  // namespace

TEST_F(StageReloadTest, TheWatcherSeesSavesInPlaceByRenameAndRemoval) {
  for (FileWatcher::Method m : {FileWatcher::Method::Auto, FileWatcher::Method::Poll}) {
    const fs::path f = dir / "stage.json";
    Write(f, "a");
    FileWatcher w(f, m);
    EXPECT_EQ(w.notified(), m == FileWatcher::Method::Auto) << "inotify on Linux, else polling";
    EXPECT_FALSE(w.Changed());
    Write(dir / "other.json", "another file in the folder");
    EXPECT_FALSE(w.Changed());

    Write(f, "bb");  // saved in place
    EXPECT_TRUE(w.Changed());
    EXPECT_FALSE(w.Changed()) << "one change is told once";

    Write(dir / "stage.json.tmp", "ccc");  // saved as a new file renamed over the old
    fs::rename(dir / "stage.json.tmp", f);
    EXPECT_TRUE(w.Changed());

    Write(f, "dddd");  // two saves between looks count once
    Write(f, "eeeee");
    EXPECT_TRUE(w.Changed());
    EXPECT_FALSE(w.Changed());

    fs::remove(f);
    EXPECT_TRUE(w.Changed());
    Write(f, "ffffff");
    EXPECT_TRUE(w.Changed());
    fs::remove(f);
    fs::remove(dir / "other.json");
  }
}

TEST_F(StageReloadTest, ASaveRestartsTheStageInTheNextFrameAndABrokenOneKeepsTheLastGood) {
  std::vector<std::string> log;
  engine::log::SetSink([&](engine::LogLevel, const std::string& line) { log.push_back(line); });
  const fs::path f = dir / "stage.json";
  Write(f, Stage(kOneStone));
  GameApp app(Watching(f));
  ASSERT_TRUE(app.Start());
  auto dump = [] { return automation::BuildDump(); };
  for (int i = 0; i < 900 && dump()["stage"]["opening"]["present"] != false; ++i)
    ASSERT_TRUE(app.Frame());
  ASSERT_EQ(dump()["stage"]["stones"].size(), 1u);
  GlobalDataScript::SetTempCoin(3);  // what the player has picked up stays with the store
  const nlohmann::json storeBefore = dump()["store"];

  Write(f, Stage(kTwoStones));
  ASSERT_TRUE(app.Frame());
  nlohmann::json d = dump();
  EXPECT_EQ(d["stage"]["stones"].size(), 2u) << "the save shows in the frame that sees it";
  EXPECT_EQ(d["store"], storeBefore);

  // A broken save: the stage plays on, the error is on the canvas and in the log.
  Write(f, "{\"grid\": [\"###\"");
  ASSERT_TRUE(app.Frame());
  d = dump();
  EXPECT_EQ(d["stage"]["stones"].size(), 2u);
  ASSERT_TRUE(d["ui"].contains("StageFileErrorText")) << d["ui"].dump();
  const std::string shown = d["ui"]["StageFileErrorText"]["text"];
  EXPECT_NE(shown.find("stage.json"), std::string::npos) << shown;
  EXPECT_EQ(d["ui"]["StageFileErrorText"]["active"], true);
  bool logged = false;
  for (const auto& line : log) logged = logged || line.find(shown) != std::string::npos;
  EXPECT_TRUE(logged) << shown;
  // A retry in the meantime plays the last good version, not the shipped stage.
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::NEXT);
  ASSERT_TRUE(app.Frame());
  EXPECT_EQ(dump()["stage"]["stones"].size(), 2u);

  // The next good save takes over, also from the clear panel, and the error goes.
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::CLEAR);
  ASSERT_TRUE(app.Frame());
  Write(f, Stage(kOneStone));
  ASSERT_TRUE(app.Frame());
  ASSERT_TRUE(app.Frame());
  d = dump();
  EXPECT_EQ(d["stage"]["stones"].size(), 1u);
  EXPECT_EQ(d["store"]["GameMode"], 0);
  EXPECT_EQ(d["store"]["TempCoin"], 3);
  EXPECT_FALSE(d["ui"].contains("StageFileErrorText")) << d["ui"]["StageFileErrorText"].dump();
  EXPECT_FALSE(d["ui"]["GameClearUI"]["active"].get<bool>());
}

// A watched file too large to be a stage is said once per change, not on every frame that
// loads the stage.
TEST_F(StageReloadTest, ATooLargeFileIsSaidOncePerChange) {
  std::vector<std::string> errors;
  engine::log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  const fs::path f = dir / "stage.json";
  Write(f, std::string(70 * 1024, ' '));
  GameApp app(Watching(f));
  ASSERT_TRUE(app.Start());
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(app.Frame());
  auto said = [&] {
    int n = 0;
    for (const auto& line : errors) n += line.find("larger than 64 KiB") != std::string::npos;
    return n;
  };
  EXPECT_EQ(said(), 1);
  Write(f, std::string(80 * 1024, ' '));
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(app.Frame());
  EXPECT_EQ(said(), 2);
}

// The `store` and `stage` sections of the state dump, read the way scripts read them: a small
// stage is played headless and scripted `expect` lines check what the dump says at each step
// (opening, load, a swipe that cuts the lion off, cleaning, the clear; and a chase to the catch).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/automation/dump_stage.h"
#include "app/game_app.h"
#include "framework/automation/dump_store.h"
#include "engine/platform/preferences.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"

namespace fs = std::filesystem;
using Brimvale::GlobalDataScript;

namespace {

// The lion's corridor runs down the left side to the cleaner; Stone1 can close it.
constexpr const char* kStage = R"({
  "sky": "Stage/Sky/Morning", "floor": "Stage/Floor/Wood", "wall": "Stage/Wall/Brick",
  "grid": [
    "#####",
    "#L#D#",
    "#.S.#",
    "#...#",
    "#P#.#",
    "#####"
  ]
})";

// Every test works in a directory of its own that holds the stage file, the script and the game's
// data. The static state of both data scripts is reset on the way in and on the way out, because
// it outlives a test within one process.
class StageDump : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs in parallel processes apart; whatever an earlier run left
    // under the same name is removed first, so the data folder starts empty.
    dir = fs::temp_directory_path() / ("sg_stage_dump_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(dir / "Fixture.json") << kStage;
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
  }
  void TearDown() override {
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    // With an error code, remove_all reports a failed deletion there instead of throwing out of
    // the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Writes the script beside the stage, runs the game to its end and returns its exit code, which
  // the tests expect to be 0. Nothing is reset here, so a second call within one test would start
  // from the data and static state of the first.
  int Play(const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    // A fixed seed makes the random choices repeat from run to run.
    o.seed = 3;
    o.stageFile = dir / "Fixture.json";
    o.script = dir / "script.txt";
    return GameApp(o).Run();
  }
  fs::path dir;
};

// Columns are 3 units apart with the middle one at x = 0, so Stone1 in column 2 starts at x = 0
// and Dirt1 in column 3 lies at x = 3. The swipe left sends the stone to column 1, x = -3, where
// the wall stops it, while z stays 3.
TEST_F(StageDump, FollowsTheOpeningTheStonesTheCleanerAndTheDirtToTheClear) {
  // The script waits for chaseTimer to fall below 2.5 before it swipes, so that reading 3
  // afterwards proves the countdown went back to its start and had not merely stayed there. The
  // stone then shuts the lion in, and the cleaner can work Dirt1's time down from 4 until the
  // count is 0 and GameMode turns 1.
  EXPECT_EQ(Play(R"(
    expect stage.loaded == false
    expect stage.opening.present == true
    expect stage.opening._whiteIn == false
    expect stage.opening._screenColor == 0
    expect store.GameMode == 0
    expect store.NowLevel == 1
    expect store.StageNum == 1
    expect store.CoinCount == 0
    expect store.RewardID == 0
    expect store.SelectItemKeyName == ItemObj1

    until stage.loaded == true 15
    expect stage.opening._whiteIn == true
    expect stage.opening._screenColor > 1
    expect stage.camera.position.0 == 0
    expect stage.camera.position.1 == 19.7
    expect stage.camera.position.2 == -6.8
    expect stage.camera.angles.0 == 71.875
    expect stage.camera.angles.1 == 0
    expect store.owned.0 == ItemObj1
    until stage.opening._whiteOut == true 5

    expect stage.stones.0.name == Stone1
    expect stage.stones.0.position.0 == 0
    expect stage.stones.0.position.1 == 1.5
    expect stage.stones.0.position.2 == 3
    until stage.stones.0.resting == true 1
    expect stage.cleaner.name == Cleaner
    expect stage.cleaner.position.0 < -2
    expect stage.cleaner.position.1 == 0
    expect stage.lion.name == Lion
    expect stage.lion.mode == PROWL
    expect stage.lion.flags.Chase == false
    expect stage.dirt.count == 1
    expect stage.dirt.text == "×1"
    expect stage.dirt.spots.0.name == Dirt1
    expect stage.dirt.spots.0.position.0 == 3
    expect stage.dirt.spots.0.time == 4

    # The lion's way to the cleaner is open: its countdown runs until Stone1 closes it.
    until stage.lion.chaseTimer < 2.5 3
    swipe-object Stone1 left
    expect stage.stones.0.resting == false
    expect stage.stones.0.goal.0 == -3
    expect stage.stones.0.goal.2 == 3
    until stage.stones.0.resting == true 3
    expect stage.stones.0.position.0 == -3
    expect stage.lion.chaseTimer == 3

    until stage.cleaner.mode == CLEAN 10
    expect stage.cleaner.flags.Cleaning == true
    until stage.dirt.spots.0.time < 3 3
    until store.GameMode == 1 10
    expect stage.dirt.count == 0
    expect stage.dirt.text == "×0"
    until stage.opening.present == false 10
  )"),
            0);
}

// No swipe is made, so the corridor stays open and the lion's countdown runs out. Lion and cleaner
// must enter CHASE together and later CATCH, after which GameMode becomes 4, the number of FAILED.
TEST_F(StageDump, ShowsTheChaseAndTheCatch) {
  EXPECT_EQ(Play(R"(
    until stage.loaded == true 15
    until stage.lion.mode == CHASE 5
    expect stage.lion.chaseTimer <= 0
    expect stage.lion.flags.Chase == true
    expect stage.cleaner.mode == CHASE
    expect stage.cleaner.flags.Chase == true
    expect stage.cleaner.flags.Cleaning == false
    until stage.cleaner.mode == CATCH 15
    expect stage.lion.mode == CATCH
    expect stage.lion.flags.Catch == true
    until store.GameMode == 4 5
  )"),
            0);
}

TEST_F(StageDump, OutsideAStageOnlyTheOpeningAndCameraKeysRemain) {
  // A null pointer stands for having no stage. The qualified name is needed because the fixture
  // class is called StageDump too.
  nlohmann::json out = automation::StageDump(nullptr);
  EXPECT_EQ(out["loaded"], false);
  EXPECT_EQ(out["opening"], nlohmann::json({{"present", false}}));
  EXPECT_TRUE(out["camera"].is_null());
  // Asked with contains, since operator[] on a non-const json object would insert the missing key.
  EXPECT_FALSE(out.contains("stones"));
  EXPECT_FALSE(out.contains("cleaner"));
}

TEST_F(StageDump, StoreReadsEveryValueAndOnlyTheOwnedItems) {
  engine::Preferences::Open(dir / "data" / "prefs.sqlite3");
  GlobalDataScript::InitItems({"Icon/Player_1", "Icon/Player_2", "Icon/Player_3"},
                              {"Player/Player1", "Player/Player2", "Player/Player3"});
  // Index 2 is ItemObj3. ItemObj2 stays unopened, so the owned list has a gap that shows it is
  // filtered and not just cut to a length.
  GlobalDataScript::ItemObjList()[2]->OpenItem();
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::FAILED);
  GlobalDataScript::SetNowLevel(7);
  GlobalDataScript::SetStageNum(4);
  GlobalDataScript::SetCoinCount(1234);
  GlobalDataScript::SetStarCount(2);
  GlobalDataScript::SetGameProgress(60);
  GlobalDataScript::SetTempCoin(15);
  GlobalDataScript::SetTempStar(1);
  GlobalDataScript::SetRewardID(GlobalDataScript::E_REWARD_ID::STAR_ROULETTE);
  GlobalDataScript::SetSelectItemKeyName("ItemObj3");

  nlohmann::json s = automation::StoreDump();
  // Enums are dumped as their numbers: FAILED reads 4 here, and STAR_ROULETTE reads 3 below.
  EXPECT_EQ(s["GameMode"], 4);
  EXPECT_EQ(s["NowLevel"], 7);
  EXPECT_EQ(s["StageNum"], 4);
  EXPECT_EQ(s["CoinCount"], 1234);
  EXPECT_EQ(s["StarCount"], 2);
  EXPECT_EQ(s["GameProgress"], 60);
  EXPECT_EQ(s["TempCoin"], 15);
  EXPECT_EQ(s["TempStar"], 1);
  EXPECT_EQ(s["RewardID"], 3);
  EXPECT_EQ(s["SelectItemKeyName"], "ItemObj3");
  // The first skin is everyone's from the start.
  EXPECT_EQ(s["owned"], nlohmann::json::array({"ItemObj1", "ItemObj3"}));
  // The database file lies inside the test's directory, so it is closed before TearDown deletes
  // that.
  engine::Preferences::Close();
}

}  // namespace

// The lion's catch time on a stage that nobody touches, measured in the real game: what the
// checker's grade compares the shortest solution with.
#include "app/automation/catch_time.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"

namespace fs = std::filesystem;

namespace {

class CatchTime : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("sg_catch_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    Reset();
    fs::remove_all(dir);
  }
  static void Reset() {
    Brimvale::GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
  }
  // The catch time of a room, from a fresh install.
  std::optional<float> Measure(const std::string& rows, const std::string& tune) {
    Reset();
    fs::remove_all(dir / "data");
    const fs::path file = dir / "room.json";
    std::ofstream(file) << "{ \"sky\": \"Stage/Sky/Morning\", \"floor\": \"Stage/Floor/Wood\","
                           " \"wall\": \"Stage/Wall/Brick\", " +
                               tune + " \"grid\": [" + rows + "] }";
    GameOptions o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = dir / "data";
    o.stageFile = file;
    return automation::CatchTimeLeftAlone(o, 30.0f);
  }
  fs::path dir;
};

// An open hall: the lion's way to the cleaner is open from the start.
const char* kHall = R"("#####", "#L..#", "#...#", "#..P#", "#...#", "#D..#", "#####")";
// The lion stands walled in; the cleaner cleans its spot and the stage clears.
const char* kCell = R"("#####", "#L#D#", "###.#", "#P..#", "#####")";

}  // namespace

TEST_F(CatchTime, TheCountdownTheRoarAndTheRunAddUp) {
  const auto quick = Measure(kHall, R"("tune": { "Lion": { "CHASE_TIMER": 1.0 } },)");
  const auto slow = Measure(kHall, R"("tune": { "Lion": { "CHASE_TIMER": 4.0 } },)");
  ASSERT_TRUE(quick);
  ASSERT_TRUE(slow);
  // The countdown, then 0.7 s of roar before the run, then a run across a small hall.
  EXPECT_GT(*quick, 1.0f + 0.7f);
  EXPECT_LT(*quick, 1.0f + 0.7f + 5.0f);
  // Three more seconds of countdown, give or take where the chase finds the cleaner.
  EXPECT_NEAR(*slow - *quick, 3.0f, 1.0f);
}

TEST_F(CatchTime, AWalledInLionNeverCatches) {
  EXPECT_FALSE(Measure(kCell, ""));
}

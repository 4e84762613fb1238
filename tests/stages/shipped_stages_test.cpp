// Every shipped stage played headless through the real game: its solution script beside it
// clears it from a fresh install, under several seeds (the lion's and the cleaner's legs are
// random, so a script that only works for one seed is caught); and from stage 3 on, a player
// who does nothing does not win. The grid solver must still find a solution for each, and the
// checker's grades climb over the ten stages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/automation/catch_time.h"
#include "app/game_app.h"
#include "framework/data/global_data_script.h"
#include "framework/data/language_script.h"
#include "stage/builder/stage_file.h"
#include "stage/design/stage_grade.h"
#include "stage/design/stage_solver.h"

namespace fs = std::filesystem;
using Brimvale::GlobalDataScript;

namespace {

const fs::path kStageDir = fs::path(SG_SOURCE_DIR) / "assets" / "StagePrefab";

// Stage numbers of the shipped files, in order.
std::vector<int> ShippedStages() {
  std::vector<int> out;
  for (const auto& e : fs::directory_iterator(kStageDir)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".json" || name.rfind("Stage", 0) != 0) continue;
    out.push_back(std::stoi(e.path().stem().string().substr(5)));
  }
  std::sort(out.begin(), out.end());
  return out;
}

fs::path StageFile(int n) {
  return kStageDir / ("Stage" + std::to_string(n) + ".json");
}
fs::path SolutionFile(int n) {
  return kStageDir / ("Stage" + std::to_string(n) + ".solution.txt");
}

class ShippedStage : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("sg_stages_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
    Reset();
  }
  void TearDown() override {
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A fresh install for every run.
  void Reset() {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data");
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
  }
  // Plays the stage with `script` and returns the exit code.
  int Play(const fs::path& script, uint64_t seed) {
    GameOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.seed = seed;
    o.stageFile = StageFile(GetParam());
    o.script = script;
    return GameApp(o).Run();
  }
  fs::path dir;
};

TEST_P(ShippedStage, GridSolverFindsASolution) {
  auto parsed = stagefile::ParseFile(StageFile(GetParam()).string());
  ASSERT_TRUE(parsed.stage) << parsed.error;
  EXPECT_TRUE(stagefile::Solve(*parsed.stage).solved);
}

TEST_P(ShippedStage, SolutionScriptClearsIt) {
  const fs::path solution = SolutionFile(GetParam());
  ASSERT_TRUE(fs::exists(solution)) << "no solution script " << solution;
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Reset();
    EXPECT_EQ(Play(solution, seed), 0) << solution.filename() << " failed (its line is logged)";
    EXPECT_EQ(GlobalDataScript::GameMode(), GlobalDataScript::E_GAME_MODE::CLEAR);
  }
}

TEST_P(ShippedStage, LeftAloneItIsNotCleared) {
  if (GetParam() < 3) GTEST_SKIP() << "the first two stages teach the swipe";
  const fs::path idle = dir / "idle.txt";
  std::ofstream(idle) << "until stage.loaded == true 15\n"
                         "until stage.opening._whiteOut == true 5\n"
                         "wait 40\n";
  EXPECT_EQ(Play(idle, 5), 0);
  EXPECT_NE(GlobalDataScript::GameMode(), GlobalDataScript::E_GAME_MODE::CLEAR);
}

// Graded as `stage_check --grade` does: the difficulty never falls from one stage to the next,
// the first two stages are the one-move tutorial, and from stage 5 on a tempting first move
// loses.
TEST(ShippedStages, DifficultyNeverFalls) {
  const fs::path dir = fs::temp_directory_path() / ("sg_grades_" + std::to_string(::getpid()));
  float previous = 0.0f;
  for (int n : ShippedStages()) {
    SCOPED_TRACE("stage " + std::to_string(n));
    GlobalDataScript::TestOnlyResetStaticState();
    Brimvale::LanguageScript::TestOnlyResetStaticState();
    std::error_code ec;
    fs::remove_all(dir, ec);
    GameOptions o;
    o.headless = true;
    o.dataDir = dir;
    o.seed = 1;
    o.stageFile = StageFile(n);
    const std::optional<float> catchTime = automation::CatchTimeLeftAlone(o);
    auto parsed = stagefile::ParseFile(StageFile(n).string());
    ASSERT_TRUE(parsed.stage) << parsed.error;
    const stagefile::Grade g = stagefile::GradeStage(*parsed.stage, catchTime);
    const std::string line = stagefile::GradeLine("Stage" + std::to_string(n), g);
    ASSERT_TRUE(g.solved) << line;
    EXPECT_GE(g.difficulty, previous) << line;
    if (n <= 2) {
      EXPECT_EQ(g.moves.size(), 1u) << line;
    }
    if (n >= 5) {
      EXPECT_GE(g.temptingLosers, 1) << line;
    }
    previous = g.difficulty;
  }
  GlobalDataScript::TestOnlyResetStaticState();
  Brimvale::LanguageScript::TestOnlyResetStaticState();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedStage, ::testing::ValuesIn(ShippedStages()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

}  // namespace

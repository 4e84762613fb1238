// Start-up of the main scene and the stage loader: the per-run values, the NEXT hand-off, the
// camera after every load, one stage instance at a time, and the random fallback.
#include "engine/core/time.h"
#include "stage/startup/game_main_script.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

class StartupTest : public StageTest {
 protected:
  std::vector<int> built;  // stage numbers in load order
  GameMainScript* main = nullptr;

  StartupTest() {
    for (int n = 1; n <= 10; ++n) {
      Template t;
      t.name = "Stage";
      // The number is captured by value because the build runs later, when the stage is loaded and
      // the loop is long over.
      t.build = [this, n](SceneObject& root) {
        built.push_back(n);
        root.SetName("Stage" + std::to_string(n));
      };
      AssetStore::RegisterTemplate("StagePrefab/Stage" + std::to_string(n), t);
    }
    MainView();
    scene().Batch([&] { main = scene().CreateObject("GameMain")->Attach<GameMainScript>(); });
  }
  int Stages() {
    int n = 0;
    // Searching backward from position 0 makes this a prefix test. A root waiting to be destroyed
    // may still be listed, so it is not counted.
    for (auto& r : scene().roots()) n += r->name().rfind("Stage", 0) == 0 && !r->destroyPending();
    return n;
  }
};

TEST_F(StartupTest, TheStartSetsTheRunValuesAndLoadsNoStage) {
  // Both values differ from the 100 and 60 expected below, so the checks prove that the start-up
  // wrote them.
  GlobalDataScript::SetRouletteBlank(10);
  Time::SetFrameRateGoal(30);
  scene().Batch([&] { scene().CreateObject("Again")->Attach<GameMainScript>(); });
  EXPECT_EQ(Time::FrameRateGoal(), 60);
  Frames(3);
  EXPECT_EQ(GlobalDataScript::GameMaxLevel(), 10);
  EXPECT_EQ(GlobalDataScript::RouletteBlank(), 100);
  EXPECT_EQ(GlobalDataScript::GameUpProgress(), 5);
  EXPECT_EQ(GlobalDataScript::GameSceneName(), "GameMain");
  ASSERT_EQ(GlobalDataScript::ItemObjList().size(), 5u);
  EXPECT_EQ(GlobalDataScript::ItemObjList()[2]->ObjPrefab(), "Player/Player3");
  EXPECT_EQ(GlobalDataScript::GachaPrice(),
            (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_TRUE(built.empty());
  EXPECT_FALSE(main->LevelStage);
}

TEST_F(StartupTest, NextReplacesTheStageOnTheFirstUpdateAndEveryLoadPlacesTheCamera) {
  GlobalDataScript::SetGameMode(Mode::NEXT);
  SceneObject* cam = Camera::Primary()->object();
  for (int round = 0; round < 3; ++round) {
    // The camera is moved away before each load, so a load that left it alone would fail the
    // checks below.
    cam->SetPosition({5, 5, 5});
    cam->SetAnglesInParent({10, 20, 30});
    if (round > 0) GlobalDataScript::SetGameMode(Mode::NEXT);
    engine.Step(kDt);
    EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY);
    EXPECT_NEAR(glm::distance(cam->position(), Vec3(0, 19.7f, -6.8f)), 0.0f, 1e-5f);
    const Vec3 e = cam->anglesInParent();
    EXPECT_NEAR(e.x, 71.875f, 1e-3f);
    // An angle just short of a full turn counts as zero: 359.9999 + 180 wraps to 179.9999, and
    // taking 180 off gives -0.0001.
    EXPECT_NEAR(std::fmod(e.y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_EQ(Stages(), 1) << "round " << round;
  }
  EXPECT_EQ(built, (std::vector<int>{1, 1, 1}));
  Frames(5);
  EXPECT_EQ(built.size(), 3u) << "PLAY loads nothing";
}

TEST_F(StartupTest, LoadsOnConsecutiveFramesLeaveOneStage) {
  GlobalDataScript::SetNowLevel(10);
  main->LoadLevelStage();
  engine.Step(kDt);
  main->LoadLevelStage();
  engine.Step(kDt);
  // Two builds but one live root: the second load has got rid of the first stage.
  EXPECT_EQ(Stages(), 1);
  EXPECT_EQ(built, (std::vector<int>{10, 10}));
  EXPECT_EQ(GlobalDataScript::StageNum(), 10) << "an existing template draws nothing";
  EXPECT_EQ(main->LevelStage->name(), "Stage10");
}

TEST_F(StartupTest, FromLevelElevenADrawnStageIsStoredAndReplayedOnRetry) {
  std::set<int> drawn;
  for (int seed = 1; seed <= 12; ++seed) {
    Random::Seed(static_cast<uint64_t>(seed));
    // Forget the loads of earlier seeds, so that built[0] is this seed's draw.
    built.clear();
    GlobalDataScript::SetNowLevel(11);
    Frames(1);  // the start-up sets the highest stage number that a draw may give
    GlobalDataScript::SetGameMode(Mode::NEXT);
    Frames(1);
    ASSERT_EQ(built.size(), 1u);
    const int stage = built[0];
    EXPECT_GE(stage, 1);
    EXPECT_LE(stage, 10);
    drawn.insert(stage);
    EXPECT_EQ(GlobalDataScript::StageNum(), stage);
    EXPECT_EQ(Preferences::GetInt("StageNum"), stage);
    EXPECT_EQ(GlobalDataScript::NowLevel(), 11);
    GlobalDataScript::SetGameMode(Mode::NEXT);  // retry
    Frames(1);
    EXPECT_EQ(built, (std::vector<int>{stage, stage}));
  }
  EXPECT_GT(drawn.size(), 2u) << "the draw varies with the seed";
}

}  // namespace
}  // namespace stage_test

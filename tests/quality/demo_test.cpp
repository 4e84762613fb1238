// Demo mode: plays a stage with the solver's moves through the real game, retries what the
// lion wins, gives up on a hopeless stage through the skip button, and plans from where the
// stage stands rather than from the file.
#include "app/automation/demo.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"
#include "quality/quality_fixture.h"
#include "stage/builder/stage_builder.h"

namespace quality_test {
namespace {

TEST_F(QualityTest, DemoClearsAStageWithTheSolversMoves) {
  GameOptions o = Headless();
  o.stageFile = WriteStage("one", kOneMove);
  GameApp app(o);
  std::ostringstream out;
  automation::DemoOptions d;
  d.stages = 1;
  d.out = &out;
  automation::DemoReport r = automation::Demo(app, d).Run();
  EXPECT_EQ(r.cleared, 1) << out.str();
  EXPECT_EQ(r.failed, 0);
  EXPECT_EQ(r.moves, 1);
  EXPECT_TRUE(r.problems.empty()) << out.str();
  EXPECT_NE(out.str().find("demo: cleared stage 1"), std::string::npos) << out.str();
}

TEST_F(QualityTest, DemoRetriesWhatTheLionWinsThenSkipsTheStage) {
  GameOptions o = Headless();
  o.stageFile = WriteStage("hopeless", kHopeless);
  GameApp app(o);
  automation::DemoOptions d;
  d.stages = 1;
  automation::DemoReport r = automation::Demo(app, d).Run();
  EXPECT_EQ(r.cleared, 0);
  EXPECT_EQ(r.failed, 3);
  EXPECT_EQ(r.skipped, 1);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("the lion won 3 times in a row"), std::string::npos)
      << r.problems[0];
  // The skip moved the game on one level, and the skip button's switch is off again.
  EXPECT_EQ(Brimvale::GlobalDataScript::NowLevel(), 2);
  EXPECT_FALSE(Brimvale::GlobalDataScript::GameSkipFlg());
}

// A stage the solver cannot plan within its bound is given up at once, with a message, instead
// of being planned again and again.
TEST_F(QualityTest, DemoGivesUpOnAStageTheSolverCannotPlan) {
  std::vector<std::string> rows(15, std::string(15, '#'));
  for (int y = 1; y < 14; ++y)
    for (int x = 1; x < 14; ++x)
      rows[y][x] = y == 7 && x == 1 ? 'P' : y == 7 && x == 13 ? 'L' : y == 1 && x == 7 ? 'D'
                   : (x % 3 == 2 && y % 3 == 2) ? 'S' : '.';
  GameOptions o = Headless();
  o.stageFile = WriteStage("open", rows);
  GameApp app(o);
  automation::DemoOptions d;
  d.stages = 1;
  automation::DemoReport r = automation::Demo(app, d).Run();
  EXPECT_EQ(r.skipped, 1);
  ASSERT_FALSE(r.problems.empty());
  EXPECT_NE(r.problems[0].find("no plan within"), std::string::npos) << r.problems[0];
}

TEST_F(QualityTest, DemoStopsWhenTheRunEnds) {
  GameOptions o = Headless();
  o.frames = 30;  // still in the opening
  GameApp app(o);
  automation::DemoReport r = automation::Demo(app, {}).Run();
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.frames, 30);
  EXPECT_TRUE(r.problems.empty());
}

// The live stage in a bare engine: what LiveStage reads from it.
class LiveStageTest : public QualityTest {
 protected:
  void SetUp() override {
    QualityTest::SetUp();
    engine::Preferences::OpenInMemory();
    eng.AddSystem<engine::PhysicsWorld>();
    eng.AddSystem<engine::NavSystem>();
    scene = &eng.NewEmptyScene("GameMain");
  }
  engine::Engine eng;
  engine::Scene* scene = nullptr;
};

TEST_F(LiveStageTest, ReadsStonesCharactersAndRemainingDirtWhereTheyAre) {
  auto parsed = stagefile::ParseFile(WriteStage("one", kOneMove).string());
  ASSERT_TRUE(parsed.stage) << parsed.error;
  const auto& file = *parsed.stage;
  engine::SceneObject* root = scene->Instantiate(*stagefile::BuildStageTemplate(file));
  // The stone slid one cell left, the cleaner walked up one cell, the only spot was cleaned.
  engine::SceneObject* stone = root->FindChild("Stone1");
  stone->SetPosition(stone->position() + engine::Vec3(-3, 0, 0));
  engine::SceneObject* cleaner = root->FindChild("Cleaner");
  cleaner->SetPosition(cleaner->position() + engine::Vec3(0, 0, 3));
  scene->Destroy(root->FindChild("DirtParent")->ChildAt(0));

  std::string why;
  auto live = automation::LiveStage(file, *root, &why);
  ASSERT_TRUE(live) << why;
  EXPECT_EQ(live->stones[0], (stagefile::GridPos{1, 2}));
  EXPECT_EQ(live->cleaner, (stagefile::GridPos{3, 4}));
  EXPECT_EQ(live->lion, file.lion);
  EXPECT_TRUE(live->dirts.empty());
  EXPECT_TRUE(stagefile::Assess(*live, live->stones).solved());
}

TEST_F(LiveStageTest, RefusesAStageThatDoesNotMatchItsFile) {
  auto one = stagefile::ParseFile(WriteStage("one", kOneMove).string());
  auto none = stagefile::ParseFile(WriteStage("none", kHopeless).string());
  ASSERT_TRUE(one.stage && none.stage);
  engine::SceneObject* root = scene->Instantiate(*stagefile::BuildStageTemplate(*one.stage));
  std::string why;
  // The file has no stone, the stage one.
  EXPECT_FALSE(automation::LiveStage(*none.stage, *root, &why));
  EXPECT_NE(why.find("more stones"), std::string::npos) << why;
  // A stage without its lion.
  scene->Destroy(root->FindChild("Lion"));
  eng.Step(1.0f / 60.0f);
  EXPECT_FALSE(automation::LiveStage(*one.stage, *root, &why));
  EXPECT_NE(why.find("no Lion"), std::string::npos) << why;
}

TEST(DemoCommandLine, DemoIsAFlagThatExcludesAScript) {
  std::ostringstream out, err;
  const char* plain[] = {"sweepguard", "--demo", "--headless"};
  CommandLine cl = ParseCommandLine(3, plain, out, err);
  ASSERT_TRUE(cl.options);
  EXPECT_TRUE(cl.options->demo);
  const char* both[] = {"sweepguard", "--demo", "--script", "/etc/hostname"};
  cl = ParseCommandLine(4, both, out, err);
  EXPECT_FALSE(cl.options);
  EXPECT_EQ(cl.exitCode, 2);
  EXPECT_NE(err.str().find("excludes"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace quality_test

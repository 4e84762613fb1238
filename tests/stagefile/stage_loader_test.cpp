// The "StagePrefab/" loader: a malformed file is a missing template (so the game falls back to a
// random stage), and a broken --stage-file gives way to the shipped stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "stage/builder/stage_builder.h"

namespace {

const char* kGood = R"({"sky": "Stage/Sky/Noon", "floor": "Stage/Floor/Wood",
 "wall": "Stage/Wall/Brick", "grid": ["#####", "#P.L#", "#####"]})";

struct StageLoaderTest : ::testing::Test {
  // One folder per test and process: CTest runs the cases of this file at the same time, and
  // other builds may run them too.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("sg_stage_loader_" + std::to_string(::getpid()) + "_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::path savedRoot = engine::AssetStore::AssetRoot();
  std::vector<std::string> errors;
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets" / "StagePrefab");
    engine::AssetStore::SetAssetRoot(dir / "assets");
    stagefile::RegisterStageLoader();
    engine::log::SetSink([this](engine::LogLevel l, const std::string& s) {
      if (l == engine::LogLevel::Error) errors.push_back(s);
    });
  }
  void TearDown() override {
    engine::log::SetSink(nullptr);
    stagefile::SetStageFileOverride("");
    engine::AssetStore::SetAssetRoot(savedRoot);
    std::filesystem::remove_all(dir);
  }
  void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
};

}  // namespace

TEST_F(StageLoaderTest, AMalformedFileIsAMissingTemplateWithAnErrorNamingIt) {
  Write(dir / "assets/StagePrefab/Stage1.json", kGood);
  Write(dir / "assets/StagePrefab/Stage2.json", "{\"sky\": ");
  EXPECT_NE(engine::AssetStore::LoadTemplate("StagePrefab/Stage1"), nullptr);
  EXPECT_EQ(engine::AssetStore::LoadTemplate("StagePrefab/Stage2"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Stage2.json"), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_EQ(engine::AssetStore::LoadTemplate("StagePrefab/Stage7"), nullptr);
  EXPECT_TRUE(errors.empty()) << "a stage that does not exist is not an error";
}

TEST_F(StageLoaderTest, ABrokenStageFileOverrideGivesWayToTheShippedStage) {
  Write(dir / "assets/StagePrefab/Stage1.json", kGood);
  Write(dir / "broken.json", "[1, 2");
  stagefile::SetStageFileOverride((dir / "broken.json").string());
  EXPECT_NE(engine::AssetStore::LoadTemplate("StagePrefab/Stage1"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("playing the shipped stage instead"), std::string::npos);
}

// The opening loads the stage on each of its full-white frames: an unchanged file is parsed
// once and its error said once; a changed file is read afresh.
TEST_F(StageLoaderTest, AnUnchangedFileIsParsedOnceAndItsErrorSaidOnce) {
  Write(dir / "assets/StagePrefab/Stage1.json", kGood);
  Write(dir / "broken.json", "[1, 2");
  stagefile::SetStageFileOverride((dir / "broken.json").string());
  std::shared_ptr<const engine::Template> first = engine::AssetStore::LoadTemplate("StagePrefab/Stage1");
  for (int frame = 0; frame < 30; ++frame)
    EXPECT_EQ(engine::AssetStore::LoadTemplate("StagePrefab/Stage1"), first);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.json"), std::string::npos) << errors[0];

  Write(dir / "broken.json", "[1, 2, 3");
  engine::AssetStore::LoadTemplate("StagePrefab/Stage1");
  EXPECT_EQ(errors.size(), 2u) << "a changed file is parsed again";
  Write(dir / "broken.json", kGood);
  auto fixed = engine::AssetStore::LoadTemplate("StagePrefab/Stage1");
  EXPECT_NE(fixed, nullptr);
  EXPECT_NE(fixed, first);
  EXPECT_EQ(errors.size(), 2u);
}

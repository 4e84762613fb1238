// Every scene builds from a fresh install and runs two seconds headless without a warning or
// an error, and carries what the rest of the game expects of a scene: a "Canvas" and the
// analytics stamp.
#include "engine/ui/ui_layer.h"
#include "scenes_fixture.h"
#include "stage/analytics/firebase_analytics_script.h"

using namespace scenes_test;

namespace {

struct SceneCase {
  const char* name;
  // Objects the scene must hold, by name.
  std::vector<std::string> objects;
};

class EveryScene : public SceneTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(EveryScene, BuildsAndRunsWithoutProblems) {
  const SceneCase& c = GetParam();
  Start();
  if (std::string(c.name) != "GameMain") {
    ASSERT_TRUE(app->engine().LoadSceneNow(c.name));
  }
  Frames(120);
  EXPECT_EQ(scene().name(), c.name);
  EXPECT_TRUE(problems.empty()) << problems.front();
  engine::SceneObject* canvas = scene().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->Find<engine::UILayer>(), nullptr);
  int stamps = 0;
  scene().ForEachObject([&](engine::SceneObject& o) {
    stamps += static_cast<int>(o.FindAll<FirebaseAnalyticsScript>().size());
  });
  EXPECT_EQ(stamps, 1);
  for (const auto& name : c.objects) EXPECT_NE(Find(name), nullptr) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, EveryScene,
    ::testing::Values(
        SceneCase{"GameMain",
                  {"TxtCoin", "TxtLevel", "ImgStar1", "ImgStar2", "ImgStar3", "TxtProgress",
                   "ColorPresentBox", "BtnNext", "BtnRetry", "BtnClearBonus",
                   "BtnClearBonusNoThanks", "BtnFailedRetry", "BtnFailedSkip", "PnlBg",
                   "BtnSkins", "BtnSkip", "BtnNextCollection", "BtnVibe", "BtnRewardCoin"}},
        SceneCase{"StarRoulette",
                  {"ImgArrow", "RouletteItem0", "RouletteItem5", "ImgStopBtn", "ImgBackBtn",
                   "TxtNoThanks", "TxtCoin"}},
        SceneCase{"ProgressResult", {"ImgPrize", "ImgGetBtn", "TxtNoThanks", "TxtSkinGet"}},
        SceneCase{"ItemCollection",
                  {"ItemFrame1", "ItemFrame5", "ImgSelectItem", "ImgGacha", "BtnBack", "IptCoin",
                   "BtnLanguage", "TglAdSkip"}}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

}  // namespace

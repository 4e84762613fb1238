// The main scene's panels and buttons as the player meets them: what shows in each game mode,
// the buttons that stay hidden while their switch is off, presses that reach (or do not
// reach) the buttons through the layout, and the review prompt built from its template.
#include <set>

#include <nlohmann/json.hpp>

#include "framework/automation/dump_ui.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_query.h"
#include "scenes_fixture.h"

using namespace scenes_test;

namespace {

const std::vector<std::string> kWatched = {
    "PnlBg",     "GameClearUI", "GameFailedUI", "BtnClearBonus", "BtnClearBonusNoThanks",
    "BtnRetry",  "BtnNext",     "PresentBox",   "BtnSkins",      "BtnSkip",
    "BtnFailedSkip"};

struct ModeCase {
  Mode mode;
  std::set<std::string> shown;  // of kWatched, exactly these show
};

class PanelsByMode : public SceneTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PanelsByMode, ShowExactlyTheModesObjects) {
  Start();
  GlobalDataScript::SetGameMode(GetParam().mode);
  Frames(1);
  for (const auto& name : kWatched)
    EXPECT_EQ(Shown(name), GetParam().shown.count(name) == 1) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PanelsByMode,
    ::testing::Values(
        ModeCase{Mode::PLAY, {"PresentBox"}},
        ModeCase{Mode::CLEAR, {"PnlBg", "GameClearUI", "BtnRetry", "BtnNext", "PresentBox"}},
        ModeCase{Mode::BONUS_CLEAR,
                 {"PnlBg", "GameClearUI", "BtnClearBonus", "BtnClearBonusNoThanks",
                  "PresentBox"}},
        // The clear panel keeps its last state under the failure panel; after PLAY it is hidden.
        ModeCase{Mode::FAILED, {"PnlBg", "GameFailedUI", "PresentBox"}}));

TEST_F(SceneTest, SwitchedOffButtonsStayHiddenByDefault) {
  Start();
  Frames(2);
  for (const char* name : {"BtnSkins", "BtnSkip", "BtnFailedSkip", "BtnVibe", "BtnRewardCoin"})
    EXPECT_FALSE(Shown(name)) << name;
  EXPECT_TRUE(Shown("BtnNextCollection"));
}

TEST_F(SceneTest, SwitchedOnButtonsShowWithTheirState) {
  Preset({{"VibeSelect", GlobalDataScript::VIBE_SELECT_FLG_OFF}});
  Start();
  GlobalDataScript::SetSkinsFlg(true);
  GlobalDataScript::SetGameSkipFlg(true);
  Frames(1);
  EXPECT_TRUE(Shown("BtnSkins"));
  EXPECT_TRUE(Shown("BtnSkip"));
  EXPECT_TRUE(Shown("BtnVibe"));
  // The reward-coin button decides once, at the scene's start.
  GlobalDataScript::SetCollectionCoinNum(30);
  ASSERT_TRUE(app->engine().LoadSceneNow("GameMain"));
  Frames(1);
  EXPECT_TRUE(Shown("BtnRewardCoin"));
  EXPECT_EQ(Find("TxtRewardCoin")->Find<engine::TextLabel>()->text(), "+30");
  // Its coins fly into the HUD counter and the total is stored.
  Tap("BtnRewardCoin");
  Frames(200);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 30);
  EXPECT_EQ(Find("TxtCoin")->Find<engine::TextLabel>()->text(), "30");
}

struct TapCase {
  const char* label;
  Mode mode;
  const char* button;
  int levelAfter;     // NowLevel after the tap (it starts at 1)
  Mode modeAfter;
  const char* sceneAfter;
};

class Taps : public SceneTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(Taps, ReachTheirButtonThroughTheLayout) {
  const TapCase& c = GetParam();
  Start();
  GlobalDataScript::SetGameMode(c.mode);
  Frames(1);
  Tap(c.button);
  Frames(1);
  EXPECT_EQ(GlobalDataScript::NowLevel(), c.levelAfter);
  EXPECT_EQ(scene().name(), c.sceneAfter);
  if (std::string(c.sceneAfter) == "GameMain") {
    // NEXT is turned into a fresh stage and PLAY by the start-up component right away.
    EXPECT_EQ(GlobalDataScript::GameMode(), c.modeAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Taps,
    ::testing::Values(TapCase{"Next", Mode::CLEAR, "BtnNext", 2, Mode::PLAY, "GameMain"},
                      TapCase{"Retry", Mode::CLEAR, "BtnRetry", 1, Mode::PLAY, "GameMain"},
                      TapCase{"NoThanks", Mode::BONUS_CLEAR, "BtnClearBonusNoThanks", 2,
                              Mode::PLAY, "GameMain"},
                      TapCase{"FailedRetry", Mode::FAILED, "BtnFailedRetry", 1, Mode::PLAY,
                              "GameMain"},
                      TapCase{"Collection", Mode::PLAY, "BtnNextCollection", 1, Mode::PLAY,
                              "ItemCollection"},
                      // The dim behind the clear panel keeps the in-play buttons out of reach.
                      TapCase{"CollectionUnderPanel", Mode::CLEAR, "BtnNextCollection", 1,
                              Mode::CLEAR, "GameMain"}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.label); });

TEST_F(SceneTest, ClearBonusPaysWithTheFlyInAndMovesOn) {
  Start();
  GlobalDataScript::SetTempCoin(4);
  GlobalDataScript::SetGameMode(Mode::BONUS_CLEAR);
  Frames(1);
  EXPECT_EQ(Find("TxtClearBonus")->Find<engine::TextLabel>()->text(), "x5");
  Tap("BtnClearBonus");
  Frames(1);
  auto dump = automation::UIDump(scene());
  EXPECT_EQ(dump["coinAnim"]["BtnClearBonus"]["mode"], 1);  // coins being made
  Frames(240);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 20);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 2);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY);
}

TEST_F(SceneTest, ReviewPromptOpensOnTheCanvasAndClosesOnCancel) {
  Start();
  GlobalDataScript::SetGameMode(Mode::REVIEW_CLEAR);
  Frames(1);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::CLEAR);
  EXPECT_EQ(Find("ImgBtnOk"), nullptr);
  Frames(62);  // a second and a little
  engine::SceneObject* ok = Find("ImgBtnOk");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->parent()->parent()->parent(), scene().Find("Canvas"));
  EXPECT_EQ(Find("ImgBtnOkText")->Find<engine::TextLabel>()->text(), "★5");
  EXPECT_EQ(Find("ImgBtnCancelText")->Find<engine::TextLabel>()->text(), "no thanks");
  EXPECT_FALSE(Find("TxtMsg")->Find<engine::TextLabel>()->text().empty());
  // Its message panel sits in the middle of the screen, not round the canvas's corner.
  const auto panel = engine::UIElementCenter(scene(), "PnlMsg");
  ASSERT_TRUE(panel.has_value());
  EXPECT_NEAR(panel->x, 540.0f, 1.0f);
  EXPECT_NEAR(panel->y, 1000.0f, 1.0f);
  // The box lies over the clear panel: its cancel button takes the tap.
  Tap("ImgBtnCancel");
  Frames(1);
  EXPECT_EQ(Find("ImgBtnOk"), nullptr);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 1);
}

TEST_F(SceneTest, UIDumpListsElementsAndTheHud) {
  Start();
  Frames(90);
  auto dump = automation::UIDump(scene());
  EXPECT_EQ(dump["TxtLevel"]["text"], "1");
  EXPECT_EQ(dump["BtnNext"]["active"], false);
  EXPECT_EQ(dump["hud"]["level"], "1");
  EXPECT_EQ(dump["hud"]["progress"], "5");  // 0 stored, counted up by the 5 a clear adds
  EXPECT_NEAR(dump["hud"]["presentFill"].get<double>(), 0.05 + 0.05 * 0.93, 1e-4);
  EXPECT_EQ(dump["coinAnim"]["BtnRewardCoin"]["mode"], 0);
}

}  // namespace

// The HUD counters: coins with the fly-in override, the level label, the progress count-up
// with the present box's fill, and the three star slots.
#include <string>
#include <vector>

#include "framework/hud/ui_coin_script.h"
#include "framework/hud/ui_level_script.h"
#include "framework/hud/ui_progress_script.h"
#include "framework/hud/ui_star_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::UICoinScript;
using Brimvale::UILevelScript;
using Brimvale::UIProgressScript;
using Brimvale::UIStarScript;

// Feeds the HUD scripts values through GlobalDataScript, steps frames, and reads back what the
// labels, the present box and the star pictures show. A changed value reaches the screen in a
// frame update, so the tests set it first, call Frame() and then compare. The progress tests share
// a label, a box and a script from ProgressTest, whose Run() collects one text per frame. Showing
// the label again, or a new stage, restarts that count.
TEST_F(FrameworkTest, CoinCounterShowsStoredPlusPickedUpUnlessOverridden) {
  auto* label = Label("TxtCoin");
  auto* coin = label->object()->Attach<UICoinScript>();
  Frame();
  EXPECT_EQ(label->text(), "0");
  GlobalDataScript::SetCoinCount(120);
  GlobalDataScript::SetTempCoin(3);
  Frame();
  EXPECT_EQ(label->text(), "123");
  // A TmpNum other than 0 replaces the sum 120 + 3 outright. Setting it back to 0 returns the
  // label to stored plus picked-up coins.
  coin->TmpNum = 145;
  Frame();
  EXPECT_EQ(label->text(), "145");
  coin->TmpNum = 0;
  GlobalDataScript::SetTempCoin(0);  // a retry drops the stage's coins at once
  Frame();
  EXPECT_EQ(label->text(), "120");
}

TEST_F(FrameworkTest, LevelLabelShowsOneUntilItsFirstUpdateThenTheLevel) {
  GlobalDataScript::SetNowLevel(7);
  auto* label = Label("TxtLevel");
  // The "?" stands in the label so that the "1" below can come only from OnBeforeFirstUpdate.
  label->SetText("?");
  auto* level = label->object()->Attach<UILevelScript>();
  // Called by hand because a Frame() would also run the update and put the 7 there before the "1"
  // could be read.
  level->OnBeforeFirstUpdate();
  EXPECT_EQ(label->text(), "1");
  Frame();
  EXPECT_EQ(label->text(), "7");
}

struct ProgressTest : FrameworkTest {
  engine::TextLabel* label = nullptr;
  engine::Image* box = nullptr;
  UIProgressScript* progress = nullptr;
  void SetUp() override {
    FrameworkTest::SetUp();
    box = Img("ColorPresentBox");
    label = Label("TxtProgress");
    progress = label->object()->Attach<UIProgressScript>();
    progress->ColorPresentBox = box->object()->ref();
  }
  // Texts shown over `n` frames of 1/8 s.
  std::vector<std::string> Run(int n) {
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
      Frame(0.125f);
      shown.push_back(label->text());
    }
    return shown;
  }
};

TEST_F(ProgressTest, CountsUpOverOneSecondToWhatTheStageAddsAndFillsTheBox) {
  GlobalDataScript::SetGameProgress(40);
  GlobalDataScript::SetGameUpProgress(5);
  // The first frame counts as time 0, and the fraction is cut off: 40 + 5 * 0.125 = 40.625 shows
  // 40, and 40 + 5 * 0.25 = 41.25 shows 41. The ninth frame reaches 1 s and 45, and the last two
  // show that the count stays there.
  const std::vector<std::string> expected = {"40", "40", "41", "41", "42", "43",
                                             "43", "44", "45", "45", "45"};
  EXPECT_EQ(Run(11), expected);
  EXPECT_FALSE(progress->AnimFlg);
  EXPECT_FLOAT_EQ(box->fillPortion(), 0.05f + 0.45f * 0.93f);
}

TEST_F(ProgressTest, ShowingTheLabelAgainReplaysTheCountFromTheStoredProgress) {
  GlobalDataScript::SetGameProgress(40);
  Run(10);
  // The stored progress changes while the label is hidden. Showing it must set AnimFlg at once,
  // since the check below runs before another frame.
  label->object()->SetLive(false);
  GlobalDataScript::SetGameProgress(60);
  Frame(0.125f);
  label->object()->SetLive(true);
  EXPECT_TRUE(progress->AnimFlg);
  // Ten frames cover the whole count: the first shows the start value and the ninth the end. The
  // gain is not set here, so 65 rests on a default of 5.
  const auto shown = Run(10);
  EXPECT_EQ(shown.front(), "60");
  EXPECT_EQ(shown.back(), "65");
}

TEST_F(ProgressTest, AFreshStageReplaysTheCountFromTheProgressJustBooked) {
  GlobalDataScript::SetGameProgress(40);
  Run(10);
  ASSERT_EQ(label->text(), "45");
  GlobalDataScript::SetGameMode(Mode::CLEAR);
  Run(4);
  EXPECT_EQ(label->text(), "45") << "the clear panel keeps the count still";
  // The new progress is stored before the mode leaves CLEAR, so the replay runs from 45 to 45 + 5
  // = 50 and not from 40 again.
  GlobalDataScript::SetGameProgress(45);  // the next button books the clear
  GlobalDataScript::SetGameMode(Mode::NEXT);
  Frame(0.125f);
  GlobalDataScript::SetGameMode(Mode::PLAY);  // the start-up component put the next stage in
  const auto shown = Run(10);
  EXPECT_EQ(shown.front(), "45");
  EXPECT_EQ(shown.back(), "50");
  EXPECT_FLOAT_EQ(box->fillPortion(), UIProgressScript::PresentBoxFill(50));
  Run(10);
  EXPECT_EQ(label->text(), "50") << "a stage that goes on does not count again";
}

// The fill is linear between the two ends, 0.05 + 0.93 * percent / 100, so 50 gives 0.515.
TEST(PresentBoxFill, SliverWhenEmptyAndNearlyFullAtOneHundred) {
  EXPECT_FLOAT_EQ(UIProgressScript::PresentBoxFill(0), 0.05f);
  EXPECT_FLOAT_EQ(UIProgressScript::PresentBoxFill(50), 0.05f + 0.5f * 0.93f);
  EXPECT_FLOAT_EQ(UIProgressScript::PresentBoxFill(100), 0.98f);
}

TEST_F(FrameworkTest, StarSlotsLightStoredPlusPickedUpStarsUpToThree) {
  auto* parent = Element("Stars");
  // The slots are created in name order, because the checks below take them by child index.
  for (const char* name : {"ImgStar1", "ImgStar2", "ImgStar3"}) Img(name, parent);
  parent->Attach<UIStarScript>();
  struct Case {
    int stored, picked;
    const char* lit;  // slots 1 to 3
  };
  // The sum is what counts: 0 + 2 lights two slots, 3 + 4 still lights three, and a stored -1
  // lights none.
  const Case cases[] = {{0, 0, "000"}, {-1, 0, "000"}, {1, 0, "100"}, {0, 2, "110"},
                        {2, 2, "111"}, {3, 0, "111"},  {3, 4, "111"}};
  for (const auto& c : cases) {
    GlobalDataScript::SetStarCount(c.stored);
    GlobalDataScript::SetTempStar(c.picked);
    Frame();
    std::string lit;
    for (int i = 0; i < 3; ++i) {
      const auto* img = parent->ChildAt(i)->Find<engine::Image>();
      const std::string path = PicturePath(img);
      // Without this check a missing or misspelt picture would be noted as '0' and pass for an
      // unlit star.
      EXPECT_TRUE(path == "Framework/Graphics/star_true" || path == "Framework/Graphics/star_false")
          << path;
      lit += path == "Framework/Graphics/star_true" ? '1' : '0';
    }
    EXPECT_EQ(lit, c.lit) << c.stored << " stored, " << c.picked << " picked up";
  }
}

}  // namespace
}  // namespace fwtest

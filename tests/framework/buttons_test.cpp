// The result and HUD buttons: leaving the stage, next, retry, skip, the clear bonus, the
// reward-coin button, the vibration switch, the collection and back buttons.
#include <string>

#include "framework/hud/btn_game_back_script.h"
#include "framework/hud/btn_game_clear_bonus_script.h"
#include "framework/hud/btn_next_collection_script.h"
#include "framework/hud/btn_next_lv_script.h"
#include "framework/hud/btn_retry_script.h"
#include "framework/hud/btn_reward_coin_script.h"
#include "framework/hud/btn_select_vibe_script.h"
#include "framework/hud/btn_skip_script.h"
#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/leave_stage.h"
#include "framework/hud/ui_coin_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using namespace Brimvale;

// Presses each button's handler directly and compares the shared GlobalDataScript state and the
// engine's pending scene before and after. Some buttons act inside PointerUpUI; the rewarded ones
// only post a RewardID there and claim it in a later frame, so their tests must run Frame()
// between press and result. The clear bonus and the reward coin also hand over to a coin fly-in on
// the same object, which decides when they may leave or pay again. Leaving the stage ends in
// Mode::NEXT, with a result scene pending only when progress or stars have reached their
// threshold.
TEST_F(FrameworkTest, LeavingTheStageOpensTheDueSceneAndAlwaysAsksForANextStage) {
  struct Case {
    int progress, stars;
    const char* scene;
  };
  // Progress is looked at before stars: 100 with 3 stars gives the progress result, and the
  // roulette needs 3 stars with progress still below 100. The last two rows follow a row that
  // requested a scene, so they also show that no request carries over between cases.
  const Case cases[] = {{100, 3, "ProgressResult"},
                        {100, 2, "ProgressResult"},
                        {99, 3, "StarRoulette"},
                        {99, 2, ""},
                        {0, 0, ""}};
  for (const auto& c : cases) {
    scene = &engine.NewEmptyScene("GameMain");
    GlobalDataScript::SetGameProgress(c.progress);
    GlobalDataScript::SetStarCount(c.stars);
    GlobalDataScript::SetGameMode(Mode::CLEAR);
    LeaveStage();
    EXPECT_EQ(engine.pendingScene(), c.scene) << c.progress << "% " << c.stars << " stars";
    EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
    Frame();
  }
}

// One press crosses both thresholds: stars go from 2 + 1 to 3 and progress from 95 to 100. The
// pick-ups are added to the totals (50 + 4 = 54) and then cleared, so they cannot be booked twice.
TEST_F(FrameworkTest, NextLevelBooksTheClearThenLeaves) {
  GlobalDataScript::SetNowLevel(7);
  GlobalDataScript::SetCoinCount(50);
  GlobalDataScript::SetTempCoin(4);
  GlobalDataScript::SetStarCount(2);
  GlobalDataScript::SetTempStar(1);
  GlobalDataScript::SetGameProgress(95);
  auto* btn = Element("BtnNext");
  auto* click = Sound(btn);
  btn->Attach<BtnNextLvScript>()->PointerUpUI();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(GlobalDataScript::CoinCount(), 54);
  EXPECT_EQ(GlobalDataScript::StarCount(), 3);
  EXPECT_EQ(GlobalDataScript::GameProgress(), 100);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 8);
  EXPECT_EQ(GlobalDataScript::StageNum(), 8);
  EXPECT_EQ(GlobalDataScript::TempCoin(), 0);
  EXPECT_EQ(GlobalDataScript::TempStar(), 0);
  // No frame has run since the press, so the new level is already in the preference store when the
  // handler returns.
  EXPECT_EQ(engine::Preferences::GetInt("NowLevel"), 8);
  // Progress reached 100 first, so the progress result wins over the roulette.
  EXPECT_EQ(engine.pendingScene(), "ProgressResult");
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
}

// The 3 coins and 2 stars picked up are cleared without being added. Everything happens inside the
// handler, with no frame in between.
TEST_F(FrameworkTest, RetryDropsThePickUpsAndKeepsTheLevel) {
  GlobalDataScript::SetNowLevel(4);
  GlobalDataScript::SetCoinCount(10);
  GlobalDataScript::SetTempCoin(3);
  GlobalDataScript::SetTempStar(2);
  GlobalDataScript::SetGameMode(Mode::FAILED);
  auto* btn = Element("BtnRetry");  // no sound source: skipped silently
  btn->Attach<BtnRetryScript>()->PointerUpUI();
  EXPECT_EQ(GlobalDataScript::TempCoin(), 0);
  EXPECT_EQ(GlobalDataScript::TempStar(), 0);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 10);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 4);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
  EXPECT_EQ(engine.pendingScene(), "");
}

// The press only posts Reward::SKIP; the button's own update claims it, resets the id to NONE and
// raises the level. Progress 99 and 2 stars sit one short of their thresholds, so booking even
// part of the clear would show up as a changed total or a pending scene.
TEST_F(FrameworkTest, SkipIsGrantedAtTheButtonsNextUpdateAndBringsNothing) {
  GlobalDataScript::SetNowLevel(4);
  GlobalDataScript::SetTempCoin(3);
  GlobalDataScript::SetTempStar(3);
  GlobalDataScript::SetGameProgress(99);
  GlobalDataScript::SetStarCount(2);
  GlobalDataScript::SetGameMode(Mode::FAILED);
  auto* skip = Element("BtnSkip")->Attach<BtnSkipScript>();
  Frame();
  skip->PointerUpUI();
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::SKIP);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 4) << "nothing before the claim";
  Frame();
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::NONE);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 5);
  EXPECT_EQ(GlobalDataScript::StageNum(), 5);
  EXPECT_EQ(GlobalDataScript::TempCoin(), 0);
  EXPECT_EQ(GlobalDataScript::TempStar(), 0);
  EXPECT_EQ(GlobalDataScript::GameProgress(), 99);
  EXPECT_EQ(GlobalDataScript::StarCount(), 2);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
  EXPECT_EQ(engine.pendingScene(), "");
  // A further frame would raise the level to 6 if the claim had left the reward id standing.
  Frame();
  EXPECT_EQ(GlobalDataScript::NowLevel(), 5) << "granted once";
}

// RewardID is one slot shared by the rewarded buttons, so each may clear only its own id. If the
// skip button consumed COINT_GET, the button it was meant for would never pay.
TEST_F(FrameworkTest, ASkipPostedForAnotherOwnerIsLeftAlone) {
  Element("BtnSkip")->Attach<BtnSkipScript>();
  GlobalDataScript::SetRewardID(Reward::COINT_GET);
  Frames(2);
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::COINT_GET);
}

// A button with a coin fly-in on its own object, under a canvas, with the HUD counter wired.
struct RewardButtonTest : FrameworkTest {
  engine::SceneObject* btn = nullptr;
  CoinGetAnimScript* anim = nullptr;
  UICoinScript* counter = nullptr;
  engine::TextLabel* txtNum = nullptr;

  // The fly-in needs its prefab, goal and counter before a reward is claimed, so they are wired
  // here; each test then attaches the button script it needs to the same object. The coin template
  // carries only a UIBox, without image or sound.
  void SetUp() override {
    FrameworkTest::SetUp();
    auto* canvas = UILayer();
    auto* goal = Element("GoalCoin", canvas);
    goal->Find<engine::UIBox>()->SetAnchorOffset({-300, 800});
    counter = Label("TxtCoin", canvas)->object()->Attach<UICoinScript>();
    btn = Element("Btn", canvas);
    anim = btn->Attach<CoinGetAnimScript>();
    auto coin = std::make_shared<engine::Template>();
    coin->name = "ImgCoin";
    coin->build = [](engine::SceneObject& root) { root.Attach<engine::UIBox>(); };
    anim->ImgCoinPrefab = coin;
    anim->GoalObj = goal->ref();
    anim->CoinScript = counter;
    txtNum = Label("TxtNum", btn);
  }
  // Frames until the fly-in leaves its run (at most ten seconds).
  int FramesUntilIdle() {
    // Returns 640 when the fly-in never becomes idle, which is why callers expect less than 640.
    // The wait is for IDLE rather than END because the button script, not the animation, takes
    // that last step.
    int n = 0;
    while (anim->AnimMode != CoinGetAnimScript::IDLE && n < 640) {
      Frame();
      ++n;
    }
    return n;
  }
};

// With no pick-ups the bonus is 0 x 5 = 0, and a fly-in of zero coins is at END as soon as it
// starts. The button can therefore finish it and leave in the claim frame, and the clear is still
// booked: level 3 becomes 4.
TEST_F(RewardButtonTest, ClearBonusWithoutCoinsLeavesInTheClaimFrame) {
  auto* bonus = btn->Attach<BtnGameClearBonusScript>();
  bonus->TxtNum = txtNum;
  GlobalDataScript::SetCoinCount(70);
  GlobalDataScript::SetTempCoin(0);
  GlobalDataScript::SetNowLevel(3);
  GlobalDataScript::SetGameMode(Mode::BONUS_CLEAR);
  Frame();
  EXPECT_EQ(txtNum->text(), "x5");
  bonus->PointerUpUI();
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::CLEAR_BONUS);
  Frame();
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::IDLE);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 70);
  EXPECT_EQ(GlobalDataScript::NowLevel(), 4);
}

// The total becomes 100 + 4 x 5 = 120. The stage already showed 104 with its 4 pick-ups, so the
// fly-in adds only the other 16 and counts from 120 - 16 = 104.
TEST_F(RewardButtonTest, ClearBonusMultipliesFourCoinsCountsUpAndLeavesWhenTheFlyInEnds) {
  auto* bonus = btn->Attach<BtnGameClearBonusScript>();
  bonus->TxtNum = txtNum;
  GlobalDataScript::SetCoinCount(100);
  GlobalDataScript::SetTempCoin(4);
  GlobalDataScript::SetStarCount(1);
  GlobalDataScript::SetGameMode(Mode::BONUS_CLEAR);
  Frame();
  bonus->PointerUpUI();
  Frame();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 120) << "booked in the claim frame";
  EXPECT_EQ(GlobalDataScript::TempCoin(), 0);
  EXPECT_EQ(anim->SumCoin, 120);
  EXPECT_EQ(anim->AddCoin, 16);
  EXPECT_EQ(counter->TmpNum, 104) << "counts from what the stage showed";
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::BONUS_CLEAR) << "waits for the fly-in";
  EXPECT_LT(FramesUntilIdle(), 640);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
  EXPECT_EQ(engine.pendingScene(), "");
  // Zero means the override is released and the counter shows the stored coins again.
  EXPECT_EQ(counter->TmpNum, 0);
}

// The amount is checked in the button's first frame, and zero switches the whole object off.
TEST_F(RewardButtonTest, RewardCoinButtonHidesForGoodWithoutCoinsToGive) {
  GlobalDataScript::SetCollectionCoinNum(0);
  auto* reward = btn->Attach<BtnRewardCoinScript>();
  reward->TxtNum = txtNum;
  Frame();
  EXPECT_FALSE(btn->liveFlag());
}

// The first claim books 10 + 30 = 40 at once, while the coins are still being generated. A press
// during the flight posts no reward and is not remembered, so the total stays 40 until the fly-in
// is idle and a new press brings it to 70.
TEST_F(RewardButtonTest, RewardCoinPaysAndRepeatsOnlyWhileIdle) {
  GlobalDataScript::SetCollectionCoinNum(30);
  GlobalDataScript::SetCoinCount(10);
  auto* reward = btn->Attach<BtnRewardCoinScript>();
  reward->TxtNum = txtNum;
  Frame();
  EXPECT_TRUE(btn->liveFlag());
  EXPECT_EQ(txtNum->text(), "+30");

  reward->PointerUpUI();
  Frame();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 40);
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::GENERATE_COIN);
  reward->PointerUpUI();  // while the fly-in runs: nothing
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::NONE);
  Frame();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 40);

  EXPECT_LT(FramesUntilIdle(), 640);
  EXPECT_TRUE(btn->liveFlag());
  reward->PointerUpUI();
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::COINT_GET);
  Frame();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 70);
}

// The stored value has three states: 0 offers no choice and hides the button, 1 is on and 2 is
// off. The expected picture for 0 is empty because none is set on a hidden button.
TEST_F(FrameworkTest, VibrationSwitchCyclesAndStoresEachState) {
  struct Case {
    int stored;
    bool active;
    const char* picture;
  };
  const Case starts[] = {{0, false, ""},
                         {1, true, "Framework/Graphics/vibe_on"},
                         {2, true, "Framework/Graphics/vibe_off"}};
  for (const auto& c : starts) {
    scene = &engine.NewEmptyScene("GameMain");
    GlobalDataScript::SetVibeSelectFlg(c.stored);
    auto* btn = Element("BtnVibe");
    auto* img = Img("ImgVibe", btn);
    btn->Attach<BtnSelectVibeScript>()->ImgVibe = img;
    Frame();
    EXPECT_EQ(btn->liveFlag(), c.active) << c.stored;
    EXPECT_EQ(PicturePath(img), c.picture) << c.stored;
  }
  // From ON: OFF, ON, OFF, each stored at once.
  auto* vibe = scene->Find("BtnVibe")->Find<BtnSelectVibeScript>();
  // Set without running a frame, so the handler must read the current value from the store: 1
  // flips to 2, then back to 1, then to 2.
  GlobalDataScript::SetVibeSelectFlg(GlobalDataScript::VIBE_SELECT_FLG_ON);
  const int expected[] = {2, 1, 2};
  for (int e : expected) {
    vibe->PointerUpUI();
    EXPECT_EQ(GlobalDataScript::VibeSelectFlg(), e);
    EXPECT_EQ(engine::Preferences::GetInt("VibeSelect", -1), e);
    EXPECT_EQ(PicturePath(vibe->ImgVibe),
              e == 1 ? "Framework/Graphics/vibe_on" : "Framework/Graphics/vibe_off");
  }
  // Flipping from 0 would turn "no choice" into a stored choice, so the handler has to leave it
  // alone.
  GlobalDataScript::SetVibeSelectFlg(0);
  vibe->PointerUpUI();
  EXPECT_EQ(GlobalDataScript::VibeSelectFlg(), 0) << "no choice offered: nothing flips";
}

// The 2 picked-up coins are lost rather than booked: the total stays 5, not 7.
TEST_F(FrameworkTest, CollectionButtonDropsThePickUpsAndOpensTheCollection) {
  GlobalDataScript::SetCoinCount(5);
  GlobalDataScript::SetTempCoin(2);
  GlobalDataScript::SetTempStar(1);
  Element("BtnCollection")->Attach<BtnNextCollectionScript>()->PointerUpUI();
  EXPECT_EQ(GlobalDataScript::TempCoin(), 0);
  EXPECT_EQ(GlobalDataScript::TempStar(), 0);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 5);
  EXPECT_EQ(engine.pendingScene(), "ItemCollection");
}

// The target comes from the stored game scene name, so that name must be set before the press.
TEST_F(FrameworkTest, BackButtonReturnsToTheNamedGameScene) {
  GlobalDataScript::SetGameSceneName("GameMain");
  scene = &engine.NewEmptyScene("ItemCollection");
  auto* btn = Element("BtnBack");
  auto* click = Sound(btn);
  btn->Attach<BtnGameBackScript>()->PointerUpUI();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(engine.pendingScene(), "GameMain");
}

// The handler is looked up by the string "PointerUpUI", so renaming the method needs the same
// change wherever it is bound. Mode::NEXT shows that the release reached it.
TEST_F(FrameworkTest, HandlersAreBoundByName) {
  auto* btn = Element("BtnRetry");
  auto* retry = btn->Attach<BtnRetryScript>();
  btn->Attach<engine::PointerReactions>()->AddPointerUp(retry, "PointerUpUI");
  GlobalDataScript::SetGameMode(Mode::FAILED);
  Release(btn);
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::NEXT);
}

}  // namespace
}  // namespace fwtest

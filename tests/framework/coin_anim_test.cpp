// The coin fly-in: fifteen coins over fifteen frames around the granting element, the landing
// rule, the count-up of the HUD counter, the closing sound and the caller's END contract.
#include <cmath>
#include <vector>

#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/ui_coin_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::CoinGetAnimScript;
using Brimvale::UICoinScript;

// Steps the coin fly-in frame by frame and checks its state, its list of flying coins and the
// counter's override, TmpNum. AnimStart begins in GENERATE_COIN, goes on to COIN_MOVE once all
// coins exist and reaches END when the list is empty; leaving END is up to the caller. The button
// sits in a panel of its own because coins appear as the button's siblings and are counted there,
// while the goal hangs directly under the canvas. Tests place coins by hand to choose which ones
// land in a frame.
struct CoinAnimTest : FrameworkTest {
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* button = nullptr;
  engine::SceneObject* goal = nullptr;
  CoinGetAnimScript* anim = nullptr;
  UICoinScript* counter = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    auto* canvas = UILayer();
    goal = Element("GoalCoin", canvas);
    goal->Find<engine::UIBox>()->SetAnchorOffset({-300.0f, 800.0f});
    auto* label = Label("TxtCoin", canvas);
    counter = label->object()->Attach<UICoinScript>();
    panel = Element("PnlClear", canvas);
    button = Element("BtnBonus", panel);
    button->Find<engine::UIBox>()->SetAnchorOffset({200.0f, -400.0f});
    anim = button->Attach<CoinGetAnimScript>();
    auto coin = std::make_shared<engine::Template>();
    coin->name = "ImgCoin";
    coin->build = [](engine::SceneObject& root) {
      root.Attach<engine::UIBox>();
      root.Attach<engine::Image>();
      root.Attach<engine::SoundSource>();
    };
    anim->ImgCoinPrefab = coin;
    anim->GoalObj = goal->ref();
    anim->CoinScript = counter;
    anim->audioEnd = std::make_shared<engine::SoundClip>();
    // The clip needs some length, or the closing sound could not be seen playing after it starts.
    anim->audioEnd->samples.assign(44100, 0.0f);
    Frame();  // everyone's first frame
  }

  // Objects already marked for destruction are left out, although they may still be among the
  // children.
  int CoinsUnder(engine::SceneObject* parent) const {
    int n = 0;
    for (auto& c : parent->children())
      if (c->name() == "ImgCoin" && !c->destroyPending()) ++n;
    return n;
  }

  void Generate() {
    // Fifteen frames create one coin each; the extra one only switches to COIN_MOVE.
    for (int i = 0; i < CoinGetAnimScript::COIN_INSTANCE_NUM + 1; ++i) Frame();
    ASSERT_EQ(anim->AnimMode, CoinGetAnimScript::COIN_MOVE);
  }

  // Lands exactly one coin per frame: the first in the list waits on the goal, the others far
  // below it. Returns the override after each landing.
  std::vector<int> LandOneByOne() {
    std::vector<int> seen;
    while (!anim->ImgCoinList.empty()) {
      const engine::Vec3 g = goal->position();
      // Repeated before every frame because the frame moves the coins, and a drifting one could
      // land out of turn.
      for (size_t i = 0; i < anim->ImgCoinList.size(); ++i)
        anim->ImgCoinList[i]->SetPosition(i == 0 ? g : g - engine::Vec3(0, 100000, 0));
      Frame();
      seen.push_back(counter->TmpNum);
    }
    return seen;
  }
};

TEST_F(CoinAnimTest, FifteenCoinsOneAFrameScatteredAroundTheElementAsItsSiblings) {
  anim->AnimStart(100, 45);
  EXPECT_EQ(counter->TmpNum, 100);
  for (int i = 1; i <= 15; ++i) {
    Frame();
    EXPECT_EQ(static_cast<int>(anim->ImgCoinList.size()), i);
  }
  // The fifteenth coin does not end the phase; the switch takes a frame of its own.
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::GENERATE_COIN);
  const auto before = anim->ImgCoinList[0]->position();
  Frame();
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::COIN_MOVE);
  EXPECT_EQ(anim->ImgCoinList[0]->position(), before) << "no coin moves in the switching frame";
  EXPECT_EQ(CoinsUnder(panel), 15);
  const engine::Vec2 home = button->Find<engine::UIBox>()->anchorOffset();
  for (auto& coin : anim->ImgCoinList) {
    const engine::Vec2 p = coin->Find<engine::UIBox>()->anchorOffset();
    EXPECT_LE(std::abs(p.x - home.x), 150.0f);
    EXPECT_LE(std::abs(p.y - home.y), 150.0f);
  }
}

// Each landing adds AddCoin divided by the coins still in the list, in whole numbers: 45/15 = 3
// gives 103, and later 45/11 = 4 takes 112 to 116. The divisor shrinks but the 45 does not, so the
// sum would overshoot: 143 + 45/5 = 152 is capped at 100 + 45 = 145.
TEST_F(CoinAnimTest, CountUpFromOneHundredAddingFortyFive) {
  anim->AnimStart(100, 45);
  Generate();
  EXPECT_EQ(LandOneByOne(), (std::vector<int>{103, 106, 109, 112, 116, 120, 125, 130, 136, 143, 145,
                                              145, 145, 145, 145}));
}

// 5/15 down to 5/6 all round to 0, so ten landings add nothing; then 5/5, 5/4 and 5/3 add 1 each
// and 5/2 adds 2. An override of 0 also means "show the store", so the stored count is set to 0 to
// match.
TEST_F(CoinAnimTest, CountUpFromZeroAddingFiveHoldsTheOverrideAtZeroForTenCoins) {
  GlobalDataScript::SetCoinCount(0);
  anim->AnimStart(0, 5);
  Generate();
  EXPECT_EQ(LandOneByOne(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 5}));
}

TEST_F(CoinAnimTest, EmptyListEndsWithTheClosingSoundOnTheLastCoinAndReleasesTheCounter) {
  anim->AnimStart(10, 20);
  Generate();
  LandOneByOne();
  ASSERT_TRUE(anim->audio);
  // The raw pointer stays valid for the checks below because a landed coin lives on for a second.
  engine::SoundSource* last = anim->audio.get();
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::COIN_MOVE);
  // Emptying the list does not finish the animation; the next frame finds it empty, plays the
  // sound and releases the counter.
  Frame();
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::END);
  EXPECT_EQ(counter->TmpNum, 0);
  EXPECT_EQ(last->clip, anim->audioEnd);
  EXPECT_TRUE(last->isPlaying());
  Frames(30);
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::END) << "only the caller leaves END";
  Frames(60);
  EXPECT_EQ(CoinsUnder(panel), 0) << "landed coins go one second after landing";
}

TEST_F(CoinAnimTest, TwoCoinsLandingInOneFrameAreBothCountedWithAShrinkingDivisor) {
  anim->AnimStart(0, 30);
  Generate();
  const engine::Vec3 g = goal->position();
  for (size_t i = 0; i < anim->ImgCoinList.size(); ++i)
    anim->ImgCoinList[i]->SetPosition(i < 2 ? g : g - engine::Vec3(0, 100000, 0));
  Frame();
  EXPECT_EQ(anim->ImgCoinList.size(), 13u);
  // The list shrinks within the frame, so the second coin divides by 14: 2 + 2 = 4.
  EXPECT_EQ(counter->TmpNum, 30 / 15 + 30 / 14);
}

// A coin counts as landed when it is no more than about 3 units right of the goal and no more than
// about 3 below it. There is no limit to the left or above, so (-500, 500) lands while 3.5 to the
// right does not.
TEST_F(CoinAnimTest, LandingBoundsAreOneSidedBelowAndRightOfTheGoal) {
  struct Case {
    float dx, dy;
    bool landed;
  };
  const Case cases[] = {{0, 0, true},      {3, -3, true},   {3.5f, 0, false}, {0, -3.5f, false},
                        {-500, 500, true}, {500, 0, false}, {0, -500, false}, {-2, 40, true}};
  for (const auto& c : cases) {
    anim->AnimStart(0, 15);
    Generate();
    const engine::Vec3 g = goal->position();
    for (size_t i = 0; i < anim->ImgCoinList.size(); ++i)
      anim->ImgCoinList[i]->SetPosition(i == 0 ? g + engine::Vec3(c.dx, c.dy, 0)
                                               : g - engine::Vec3(0, 100000, 0));
    Frame(0.0f);  // no movement: the test sees the placed positions
    EXPECT_EQ(anim->ImgCoinList.size(), c.landed ? 14u : 15u) << c.dx << ", " << c.dy;
  }
}

// The goal lies below and right of every possible spawn point, so both one-sided bounds hold at
// once and all fifteen coins land together. Their steps 15/15, 15/14 and so on are capped at 15.
TEST_F(CoinAnimTest, ACoinSpawnedAboveLeftOfTheGoalLandsOnItsFirstMovementFrame) {
  goal->Find<engine::UIBox>()->SetAnchorOffset({800.0f, -2500.0f});
  anim->AnimStart(0, 15);
  Generate();
  for (auto& coin : anim->ImgCoinList) {
    ASSERT_GT(coin->position().y, goal->position().y + 100.0f);
    ASSERT_LT(coin->position().x, goal->position().x - 100.0f);
  }
  Frame();
  EXPECT_TRUE(anim->ImgCoinList.empty());
  EXPECT_EQ(counter->TmpNum, 15);
}

// END is reached inside AnimStart, before any frame. The override is 0 rather than the 500 passed
// in, leaving the counter on the stored value.
TEST_F(CoinAnimTest, ZeroCoinsEndAtOnceWithoutCoinOrSound) {
  anim->AnimStart(500, 0);
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::END);
  EXPECT_EQ(counter->TmpNum, 0);
  Frames(3);
  EXPECT_EQ(CoinsUnder(panel), 0);
  EXPECT_FALSE(anim->audio);
}

TEST_F(CoinAnimTest, RestartWhileCoinsFlyForgetsThemWithoutDestroyingThem) {
  anim->AnimStart(0, 15);
  Frames(5);
  // Copied before the restart, because AnimStart empties the list.
  const std::vector<engine::Ref<engine::SceneObject>> forgotten = anim->ImgCoinList;
  std::vector<engine::Vec3> where;
  for (auto& c : forgotten) where.push_back(c->position());
  anim->AnimStart(0, 15);
  EXPECT_TRUE(anim->ImgCoinList.empty());
  Frames(3);
  // Five forgotten coins plus three from the new run.
  EXPECT_EQ(CoinsUnder(panel), 8);
  Frames(120);
  // A lower bound, since coins of the second run may or may not still be on screen by now.
  EXPECT_GE(CoinsUnder(panel), 5) << "forgotten coins stay on screen";
  for (size_t i = 0; i < forgotten.size(); ++i) {
    ASSERT_TRUE(forgotten[i]) << "forgotten coin " << i;
    EXPECT_EQ(forgotten[i]->position(), where[i]) << "forgotten coin " << i << " never moves";
  }
}

// The override is not held to the store's limit of 99999: it climbs to 99990 + 30 = 100020. Only
// its release at END brings the label back to the stored value.
TEST_F(CoinAnimTest, NearTheCoinLimitTheCountMayPassItUntilTheCounterIsReleased) {
  GlobalDataScript::SetCoinCount(99999 + 30);  // the store keeps 99999
  ASSERT_EQ(GlobalDataScript::CoinCount(), 99999);
  anim->AnimStart(99990, 30);
  Generate();
  const std::vector<int> seen = LandOneByOne();
  EXPECT_EQ(seen.back(), 100020);
  Frames(2);  // END, then the counter shows the store again
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::END);
  EXPECT_EQ(counter->txt->text(), "99999");
}

}  // namespace
}  // namespace fwtest

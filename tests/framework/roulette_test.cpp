// The star roulette: sector bounds, the mode limits, the shuffled and the restored
// arrangement, the payout and one more spin.
#include <algorithm>
#include <climits>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "framework/hud/coin_get_anim_script.h"
#include "framework/hud/ui_coin_script.h"
#include "framework/screens/roulette_control_script.h"
#include "framework/screens/roulette_item_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::CoinGetAnimScript;
using Brimvale::RouletteControlScript;
using Brimvale::RouletteItemScript;
using Brimvale::UICoinScript;

// Covers the star roulette from the mapping of arrow angles to slots, through the timed speed
// modes and the stored ring, to the payout and the extra spin. RouletteTest builds the whole
// screen anew for each visit, and the first frame after Build() sets up the ring. Tests then write
// RouletteMode and StartTime directly to jump to a chosen moment, or use StopOver() to land on a
// slot. The ring lives in Preferences under RoulettePosition0 to 5, with RouletteStatus marking a
// spin that is still owed.
TEST(RouletteSector, BoundsBelongToTheSlotBelow) {
  struct Case {
    float angle;
    int slot;
  };
  // Sectors are 60 degrees wide and centred on multiples of 60, with the upper bound included. So
  // 90 is still slot 1 and 90.5 is slot 2. Slot 0 lies across the wrap, from just above 330 round
  // to 30.
  const Case cases[] = {{0, 0},     {30, 0},  {30.5f, 1}, {60, 1},     {90, 1},
                        {90.5f, 2}, {150, 2}, {180, 3},   {210, 3},    {210.5f, 4},
                        {270, 4},   {300, 5}, {330, 5},   {330.5f, 0}, {359.9f, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(RouletteControlScript::SectorOf(c.angle), c.slot) << c.angle;
}

struct RouletteTest : FrameworkTest {
  RouletteControlScript* ctrl = nullptr;
  CoinGetAnimScript* anim = nullptr;
  std::array<RouletteItemScript*, 6> slots{};
  engine::SceneObject* arrow = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    BuildCatalogue();
    // The blank is the number of coins that takes the place of the skin when none is left to win,
    // or after the skin has been won and the ring is spun again.
    GlobalDataScript::SetRouletteBlank(100);
    GlobalDataScript::SetStarCount(3);
  }

  // The screen as the scene builds it; created afresh for each visit.
  void Build() {
    // A new scene replaces the old one, so pointers from an earlier Build() must not be used
    // afterwards. The members scene, arrow, slots, anim and ctrl are set again below.
    scene = &engine.NewEmptyScene("StarRoulette");
    auto* canvas = UILayer();
    auto* goal = Element("GoalCoin", canvas);
    goal->Find<engine::UIBox>()->SetAnchorOffset({-300, 800});
    auto* counter = Label("TxtCoin", canvas)->object()->Attach<UICoinScript>();
    auto* root = Element("Roulette", canvas);
    arrow = Element("ImgArrow", root);
    for (int k = 0; k < 6; ++k) {
      auto* obj = Element("Slot" + std::to_string(k), root);
      Sound(obj);
      auto* slot = obj->Attach<RouletteItemScript>();
      slot->ImgFrame = Element("ImgFrame", obj)->ref();
      slot->ImgItem = Img("ImgItem", obj);
      slot->TxtNum = Label("TxtNum", obj);
      slots[k] = slot;
    }
    anim = root->Attach<CoinGetAnimScript>();
    auto coin = std::make_shared<engine::Template>();
    coin->name = "ImgCoin";
    coin->build = [](engine::SceneObject& r) { r.Attach<engine::UIBox>(); };
    anim->ImgCoinPrefab = coin;
    anim->GoalObj = goal->ref();
    anim->CoinScript = counter;
    // The fields are filled before any frame runs, because the control script sets up the ring in
    // its first one.
    ctrl = root->Attach<RouletteControlScript>();
    ctrl->ImgArrow = arrow->ref();
    for (int k = 0; k < 6; ++k) ctrl->RItems[k] = slots[k];
    ctrl->Effect = Element("Effect", root)->ref();
    auto* prize = Img("ImgSelectItem", root)->object();
    Sound(prize);
    ctrl->ImgSelectItem = prize->ref();
    ctrl->ImgStopBtn = Element("ImgStopBtn", root)->ref();
    ctrl->ImgOnemoreBtn = Element("ImgOnemoreBtn", root)->ref();
    ctrl->TxtSelectNum = Label("TxtSelectNum", root);
    ctrl->TxtNoThanks = Element("TxtNoThanks", root)->ref();
    ctrl->ImgBackBtn = Element("ImgBackBtn", root)->ref();
    ctrl->TxtRouletteStart = Element("TxtRouletteStart", root)->ref();
  }

  static std::vector<int> Stored() {
    std::vector<int> v;
    for (int i = 0; i < 6; ++i)
      v.push_back(engine::Preferences::GetInt("RoulettePosition" + std::to_string(i), -1));
    return v;
  }
  static void Store(const std::vector<int>& values) {
    for (int i = 0; i < 6; ++i)
      engine::Preferences::SetInt("RoulettePosition" + std::to_string(i), values[i]);
    // The ring is restored when this key exists. Its value is 0 here, so it is the presence of the
    // key that counts, and deleting it leads to a fresh shuffle.
    engine::Preferences::SetInt("RouletteStatus", 0);
  }
  // Brings the arrow to rest over slot k on the next frame.
  void StopOver(int k) {
    // 60 * k is the centre of slot k, as far as possible from either bound.
    arrow->SetAnglesInParent(engine::Vec3(0, 0, 60.0f * static_cast<float>(k)));
    ctrl->RouletteMode = RouletteControlScript::SPEED_DOWN_2;
    // The last slowing mode lasts 2 s, so a start 3 s ago puts the next frame past its limit. That
    // frame changes to STOP and also selects the prize, and an item is even paid in it.
    ctrl->StartTime = engine::Time::SinceSceneLoad() - 3.0f;
    Frame();
  }
  int SlotWith(int num) const {
    for (int k = 0; k < 6; ++k)
      if (slots[k]->GetNum() == num && !slots[k]->ItemObj) return k;
    return -1;
  }
  // Finds the slot that offers a skin, or returns -1 if none does.
  int ItemSlot() const {
    for (int k = 0; k < 6; ++k)
      if (slots[k]->ItemObj) return k;
    return -1;
  }
};

TEST_F(RouletteTest, ArrowAnglesOnTheBoundsSelectTheSlotBelow) {
  Build();
  // The first frame has to set up the slots before UpdateSelectItem() is called by hand.
  Frame();
  struct Case {
    float angle;
    int slot;
  };
  // These angles go through the arrow's own rotation and not straight into SectorOf, so the bounds
  // must survive being set and read back.
  const Case cases[] = {{30, 0},  {90, 1},  {150, 2},    {210, 3},
                        {270, 4}, {330, 5}, {330.5f, 0}, {45, 1}};
  for (const auto& c : cases) {
    arrow->SetAnglesInParent(engine::Vec3(0, 0, c.angle));
    ctrl->UpdateSelectItem();
    EXPECT_EQ(ctrl->SelectIndex, c.slot) << c.angle;
  }
}

TEST_F(RouletteTest, EnteringASlotMovesTheHighlightAndTicks) {
  Build();
  Frame();
  arrow->SetAnglesInParent(engine::Vec3(0, 0, 300));
  ctrl->UpdateSelectItem();
  EXPECT_EQ(ctrl->SelectIndex, 5);
  EXPECT_TRUE(slots[5]->ImgFrame->liveFlag());
  EXPECT_TRUE(slots[5]->object()->Find<engine::SoundSource>()->isPlaying());
  // The arrow goes from the centre of slot 5 at 300 to that of slot 4 at 240, downwards as in a
  // real spin. The loop below then checks that the old highlight is gone.
  arrow->SetAnglesInParent(engine::Vec3(0, 0, 240));
  ctrl->UpdateSelectItem();
  EXPECT_EQ(ctrl->SelectIndex, 4);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(slots[k]->ImgFrame->liveFlag(), k == 4) << k;
}

TEST_F(RouletteTest, EachModeStaysUpToItsLimitAndLeavesOnTheFirstFrameAbove) {
  Build();
  const float dt = 0.25f;
  // The set-up must be over before the loop writes a mode, as the first frame puts the script in
  // START.
  Frame(dt);  // set-up and START's first frame
  struct Case {
    int mode;
    int framesInside;  // frames with t <= limit, counted from a fresh StartTime
    int next;
  };
  // With 0.25 s a frame, a limit of 1 s holds for 4 frames and one of 2 s for 8. SPEED_MAX has no
  // row because time does not end it.
  const Case cases[] = {
      {RouletteControlScript::START, 4, RouletteControlScript::SPEED_UP},
      {RouletteControlScript::SPEED_UP, 8, RouletteControlScript::SPEED_MAX},
      {RouletteControlScript::SPEED_DOWN, 8, RouletteControlScript::SPEED_DOWN_2},
      {RouletteControlScript::SPEED_DOWN_2, 8, RouletteControlScript::STOP},
  };
  for (const auto& c : cases) {
    ctrl->RouletteMode = c.mode;
    // Each frame adds its time before the update, so the first one in the loop sees t = 0.25. For
    // START the fourth sees exactly 1.0, which is not above the limit, and the fifth sees 1.25 and
    // leaves.
    ctrl->StartTime = engine::Time::SinceSceneLoad();
    for (int i = 0; i < c.framesInside; ++i) {
      Frame(dt);
      EXPECT_EQ(ctrl->RouletteMode, c.mode) << "mode " << c.mode << " frame " << i;
    }
    Frame(dt);
    EXPECT_EQ(ctrl->RouletteMode, c.next) << "mode " << c.mode;
  }
}

TEST_F(RouletteTest, EachModeTurnsAtItsOwnSpeedScaledByTheFrameTime) {
  Build();
  const float dt = 0.125f;
  Frame(dt);
  struct Case {
    int mode;
    float t;         // time in the mode at the frame
    float speed;     // degrees per second
    int modeAfter;
  };
  // Speeding up gives -500 * t, so 0.5 s makes -250. Slowing down gives -(50 + 500 * (2 - t)), so
  // 1.5 s makes -300. The last mode gives -25 * (2 - t), so 1.5 s makes -12.5. On the frame past a
  // limit the speed stays at its end value while the mode already changes.
  const Case cases[] = {
      {RouletteControlScript::SPEED_UP, 0.5f, -250.0f, RouletteControlScript::SPEED_UP},
      {RouletteControlScript::SPEED_UP, 2.0f, -1000.0f, RouletteControlScript::SPEED_UP},
      {RouletteControlScript::SPEED_UP, 2.125f, -1000.0f, RouletteControlScript::SPEED_MAX},
      {RouletteControlScript::SPEED_MAX, 9.0f, -1000.0f, RouletteControlScript::SPEED_MAX},
      // The first deceleration starts above full speed: crawl speed plus full speed.
      {RouletteControlScript::SPEED_DOWN, 0.0f, -1050.0f, RouletteControlScript::SPEED_DOWN},
      {RouletteControlScript::SPEED_DOWN, 1.5f, -300.0f, RouletteControlScript::SPEED_DOWN},
      {RouletteControlScript::SPEED_DOWN, 2.0f, -50.0f, RouletteControlScript::SPEED_DOWN},
      {RouletteControlScript::SPEED_DOWN, 2.125f, -50.0f, RouletteControlScript::SPEED_DOWN_2},
      {RouletteControlScript::SPEED_DOWN_2, 0.0f, -50.0f, RouletteControlScript::SPEED_DOWN_2},
      {RouletteControlScript::SPEED_DOWN_2, 1.5f, -12.5f, RouletteControlScript::SPEED_DOWN_2},
      {RouletteControlScript::SPEED_DOWN_2, 2.0f, 0.0f, RouletteControlScript::SPEED_DOWN_2},
  };
  for (const auto& c : cases) {
    ctrl->RouletteMode = c.mode;
    // The frame adds dt to the scene time before the update reads it.
    ctrl->StartTime = engine::Time::SinceSceneLoad() + dt - c.t;
    const float before = ctrl->ArrowAngle();
    Frame(dt);
    EXPECT_EQ(ctrl->RouletteMode, c.modeAfter) << "mode " << c.mode << " t " << c.t;
    // RotateSpeed holds degrees for this frame, not per second: full speed is -1000 * 0.125 =
    // -125.
    EXPECT_NEAR(ctrl->RotateSpeed, c.speed * dt, 1e-3f) << "mode " << c.mode << " t " << c.t;
    // The arrow's angle falls as it turns, and may wrap at 0. Adding 360 before the remainder
    // gives the turned amount, which is at most 131.25 degrees here and so cannot be mistaken for
    // a full round.
    const float turned = std::fmod(before - ctrl->ArrowAngle() + 360.0f, 360.0f);
    EXPECT_NEAR(turned, -c.speed * dt, 0.01f) << "mode " << c.mode << " t " << c.t;
  }
}

TEST_F(RouletteTest, AnyModeOutsideTheKnownOnesWaitsLikeStop) {
  Build();
  Frame();
  ctrl->RouletteMode = 42;
  const float before = ctrl->ArrowAngle();
  // END tells the waiting control script that a fly-in has finished. It must react by paying out
  // and setting the animation back to IDLE, just as it does in STOP.
  anim->AnimMode = CoinGetAnimScript::END;
  Frame();
  EXPECT_EQ(ctrl->RouletteMode, 42);
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::IDLE);
  EXPECT_TRUE(Shown(ctrl->ImgBackBtn)) << "the payout ran";
  EXPECT_NEAR(ctrl->ArrowAngle(), before, 1e-3f);
}

TEST_F(RouletteTest, SpinRunsThroughTheModesAndShowsTheStopButtonAtFullSpeed) {
  Build();
  const float dt = 0.25f;
  Frame(dt);
  EXPECT_TRUE(Shown(ctrl->TxtRouletteStart));
  EXPECT_FALSE(Shown(ctrl->ImgStopBtn));
  // START began in the frame above, so the fifth frame is at 1.25 s and leaves it. SPEED_UP starts
  // from there, and its ninth frame at 2.25 s leads to full speed.
  Frames(5, dt);
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::SPEED_UP);
  EXPECT_FALSE(Shown(ctrl->TxtRouletteStart));
  Frames(9, dt);
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::SPEED_MAX);
  EXPECT_TRUE(Shown(ctrl->ImgStopBtn));
  const float before = ctrl->ArrowAngle();
  Frame(dt);
  EXPECT_FLOAT_EQ(ctrl->RotateSpeed, -250.0f);
  EXPECT_NEAR(std::fmod(before - ctrl->ArrowAngle() + 360.0f, 360.0f), 250.0f, 0.01f);
  // These frames add 5 s, more than the limit of any timed mode.
  Frames(20, dt);
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::SPEED_MAX) << "only the button stops it";
  ctrl->PointerUpStop();
  EXPECT_FALSE(Shown(ctrl->ImgStopBtn));
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::SPEED_DOWN);
}

TEST_F(RouletteTest, AFreshArrangementShufflesTheSixValuesAndPersistsThem) {
  // Several seeds are tried because a single one could happen to give a ring that looks right.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    // Without this the ring stored by the seed before would be restored, and no shuffle would take
    // place.
    engine::Preferences::DeleteKey("RouletteStatus");
    engine::Random::Seed(seed);
    const long long before = Commits();
    Build();
    Frame();
    EXPECT_EQ(Commits() - before, 1) << "the ring and its status in one transaction";
    // The values are copied because they are sorted below, after their order has been compared
    // with the stored one.
    std::vector<int> values(ctrl->ItemNum.begin(), ctrl->ItemNum.end());
    EXPECT_EQ(Stored(), values) << seed;
    std::sort(values.begin(), values.end());
    // Sorted, the ring must be the same for any seed: a shuffle moves values but neither loses nor
    // doubles one. The 0 is the item slot.
    EXPECT_EQ(values, (std::vector<int>{0, 100, 150, 200, 300, 500})) << seed;
    EXPECT_TRUE(engine::Preferences::HasKey("RouletteStatus"));
    const int item = ItemSlot();
    ASSERT_GE(item, 0);
    // No skin has been added in this test, so the first one to win is ItemObj2.
    EXPECT_EQ(slots[item]->ItemObj->KeyName(), "ItemObj2");
    EXPECT_EQ(slots[item]->TxtNum->text(), "x1");
    EXPECT_EQ(PicturePath(slots[item]->ImgItem), "Icon/Player_2");
  }
}

// Each of the six steps swaps its slot with one drawn from the whole ring, in slot order: the
// fresh ring is exactly what those swaps make of the values, for any seed. (Drawing each partner
// from the unshuffled rest alone also gives every value once, so only the order shows it.)
TEST_F(RouletteTest, AFreshRingIsTheSixSwapsDrawnFromTheWholeRing) {
  for (uint64_t seed : {1u, 2u, 7u, 42u, 1234u}) {
    engine::Preferences::DeleteKey("RouletteStatus");
    engine::Random::Seed(seed);
    Build();
    Frame();
    // Seeding again replays the same random draws for the reference below. This holds as long as
    // the screen draws nothing else before its shuffle.
    engine::Random::Seed(seed);
    std::vector<int> expected(GlobalDataScript::RouletteItemNum().begin(),
                              GlobalDataScript::RouletteItemNum().end());
    // The upper end of Range must be exclusive here, as its result is an index into six values.
    // The draws run from slot 0 to 5, and a slot may draw itself and stay where it is.
    for (size_t i = 0; i < expected.size(); ++i)
      std::swap(expected[i], expected[static_cast<size_t>(engine::Random::Range(0, 6))]);
    EXPECT_EQ(std::vector<int>(ctrl->ItemNum.begin(), ctrl->ItemNum.end()), expected) << seed;
  }
}

TEST_F(RouletteTest, ARestoredArrangementAsksAgainForTheFirstUnownedItem) {
  // The 0 in slot 1 is stored as a plain number, without the name of a skin. With skin 2 owned,
  // the slot therefore offers ItemObj3.
  const std::vector<int> saved = {300, 0, 100, 500, 150, 200};
  Store(saved);
  Own({2});
  Build();
  Frame();
  EXPECT_EQ(std::vector<int>(ctrl->ItemNum.begin(), ctrl->ItemNum.end()), saved);
  ASSERT_TRUE(slots[1]->ItemObj);
  EXPECT_EQ(slots[1]->ItemObj->KeyName(), "ItemObj3");
  EXPECT_EQ(slots[3]->TxtNum->text(), "x500");
  EXPECT_EQ(PicturePath(slots[3]->ImgItem), "Framework/Graphics/roulette_coin");
  EXPECT_EQ(Stored(), saved);

  // Own() adds to the skins already owned, so 2 and 3 are now taken and the same saved ring offers
  // ItemObj4.
  Own({3});  // bought in between
  Build();
  Frame();
  EXPECT_EQ(slots[1]->ItemObj->KeyName(), "ItemObj4");
}

TEST_F(RouletteTest, LeavingBeforeThePayoutOffersTheSameRingNextTime) {
  engine::Random::Seed(3);
  Build();
  Frame();
  const std::vector<int> ring(ctrl->ItemNum.begin(), ctrl->ItemNum.end());
  const int modes[] = {RouletteControlScript::START, RouletteControlScript::SPEED_MAX,
                       RouletteControlScript::SPEED_DOWN_2};
  for (int mode : modes) {
    // Setting the mode stands in for leaving the screen at that stage of the spin: before it, at
    // full speed, or just before the stop.
    ctrl->RouletteMode = mode;
    Frame();
    Build();  // the scene left and entered again
    // The other seed matters: with the old one, a wrong new shuffle could give the same ring and
    // go unnoticed.
    engine::Random::Seed(99);  // a new shuffle would differ
    Frame();
    EXPECT_EQ(std::vector<int>(ctrl->ItemNum.begin(), ctrl->ItemNum.end()), ring) << mode;
    EXPECT_EQ(Stored(), ring) << mode;
    // The stars are spent at the payout, so leaving early keeps all three and the spin stays owed.
    EXPECT_EQ(GlobalDataScript::StarCount(), 3) << mode;
    EXPECT_TRUE(engine::Preferences::HasKey("RouletteStatus")) << mode;
    EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::START) << "the spin starts again";
  }
}

TEST_F(RouletteTest, AMissingPositionKeyBecomesTheItemSlot) {
  Store({300, 0, 100, 500, 150, 200});
  engine::Preferences::DeleteKey("RoulettePosition4");
  Build();
  Frame();
  // A position that cannot be read counts as 0, which is the value of the item slot. This ring
  // therefore has two of them.
  EXPECT_EQ(ctrl->ItemNum[4], 0);
  EXPECT_TRUE(slots[4]->ItemObj);
}

// An edited save's slot values are brought into the range of a prize: a slot of 2147483647
// coins would overflow the coin count it is added to.
TEST_F(RouletteTest, SavedSlotValuesAreClampedToTheRangeOfAPrize) {
  GlobalDataScript::SetCoinCount(614);
  // Both ends are covered: the largest int comes down to COIN_MAX, and -5 comes up to 0.
  Store({INT_MAX, 0, -5, 500, 150, 200});
  Build();
  Frame();
  EXPECT_EQ(ctrl->ItemNum[0], GlobalDataScript::COIN_MAX);
  EXPECT_EQ(ctrl->ItemNum[2], 0);
  StopOver(0);
  // The limit of 640 frames, 10 s at 1/64 s each, ends the wait if the fly-in never finishes, so
  // the test fails instead of hanging.
  int frames = 0;
  while (!Shown(ctrl->ImgBackBtn) && frames++ < 640) Frame();
  // 614 plus a prize of COIN_MAX would exceed the maximum, so the total is capped as well as the
  // prize.
  EXPECT_EQ(GlobalDataScript::CoinCount(), GlobalDataScript::COIN_MAX);
}

TEST_F(RouletteTest, WithEverySkinOwnedTheItemSlotPaysTheBlankInCoins) {
  Own({2, 3, 4, 5});
  Store({300, 0, 100, 500, 150, 200});
  Build();
  Frame();
  EXPECT_FALSE(slots[1]->ItemObj);
  // The slot was saved as 0, but its number is now the blank, so it behaves like any coin slot
  // from here on.
  EXPECT_EQ(slots[1]->GetNum(), 100);
  EXPECT_EQ(slots[1]->TxtNum->text(), "x100");
  EXPECT_EQ(PicturePath(slots[1]->ImgItem), "Framework/Graphics/roulette_coin");
}

TEST_F(RouletteTest, WithEverySkinOwnedWinningTheItemSlotPaysTheBlankWithTheFlyIn) {
  Own({2, 3, 4, 5});
  GlobalDataScript::SetCoinCount(10);
  Store({300, 0, 100, 500, 150, 200});
  Build();
  Frame();
  StopOver(1);
  EXPECT_EQ(ctrl->TxtSelectNum->text(), "x100");
  EXPECT_EQ(PicturePath(ctrl->ImgSelectItem->Find<engine::Image>()),
            "Framework/Graphics/roulette_coin");
  // SumCoin is the total after the prize, 10 + 100. The stored count stays at 10 until the fly-in
  // is over.
  EXPECT_EQ(anim->SumCoin, 110) << "the fly-in runs for the blank";
  EXPECT_EQ(GlobalDataScript::CoinCount(), 10);
  int frames = 0;
  while (!Shown(ctrl->ImgBackBtn) && frames++ < 640) Frame();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 110);
  EXPECT_EQ(GlobalDataScript::StarCount(), 0);
}

TEST_F(RouletteTest, ACoinPrizeIsPaidWhenTheFlyInEnds) {
  GlobalDataScript::SetCoinCount(40);
  Store({300, 0, 100, 500, 150, 200});
  Build();
  Frame();
  // Slot 3 holds 500, so the total the fly-in heads for is 40 + 500 = 540.
  StopOver(3);
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::STOP);
  EXPECT_EQ(ctrl->SelectIndex, 3);
  EXPECT_EQ(ctrl->TxtSelectNum->text(), "x500");
  EXPECT_TRUE(Shown(ctrl->Effect));
  EXPECT_TRUE(Shown(ctrl->ImgSelectItem));
  EXPECT_EQ(PicturePath(ctrl->ImgSelectItem->Find<engine::Image>()),
            "Framework/Graphics/roulette_coin");
  EXPECT_EQ(anim->SumCoin, 540);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 40) << "paid when the fly-in ends";
  EXPECT_EQ(GlobalDataScript::StarCount(), 3);
  int frames = 0;
  // The count of commits starts after the stop, so the single one found is the payout at the end
  // of the fly-in.
  const long long before = Commits();
  while (!Shown(ctrl->ImgBackBtn) && frames++ < 640) Frame();
  EXPECT_EQ(Commits() - before, 1) << "the coins, the stars and the used spin in one transaction";
  EXPECT_EQ(GlobalDataScript::CoinCount(), 540);
  EXPECT_EQ(GlobalDataScript::StarCount(), 0);
  EXPECT_EQ(engine::Preferences::GetInt("StarCount", -1), 0);
  // Removing the key marks the spin as used, so the next visit shuffles a new ring.
  EXPECT_FALSE(engine::Preferences::HasKey("RouletteStatus"));
  EXPECT_TRUE(Shown(ctrl->TxtNoThanks));
  EXPECT_FALSE(Shown(ctrl->ImgOnemoreBtn));
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::IDLE);
  // The script stays in its waiting mode after the payout. These frames show that it does not pay
  // again while it waits.
  Frames(30);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 540) << "paid once";
}

TEST_F(RouletteTest, AnItemPrizeIsPaidAtOnce) {
  Store({300, 0, 100, 500, 150, 200});
  Build();
  Frame();
  // Read before the stop, because an item has no fly-in and is paid in the very frame in which the
  // arrow comes to rest.
  const long long before = Commits();
  StopOver(1);
  EXPECT_EQ(Commits() - before, 1) << "the skin, the stars and the used spin in one transaction";
  EXPECT_EQ(ctrl->TxtSelectNum->text(), "x1");
  EXPECT_EQ(GlobalDataScript::ItemObjList()[1]->GetFlg(), 1);
  // The skin is checked both in memory and in the stored preferences, since the two are written
  // separately from the test's point of view.
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj2"), 1);
  EXPECT_EQ(GlobalDataScript::StarCount(), 0);
  EXPECT_FALSE(engine::Preferences::HasKey("RouletteStatus"));
  EXPECT_TRUE(Shown(ctrl->ImgBackBtn));
  EXPECT_EQ(anim->AnimMode, CoinGetAnimScript::IDLE) << "no fly-in for an item";
}

TEST_F(RouletteTest, OneMoreSpinTurnsTheWonSlotIntoCoinsAndOwesTheSpinAgain) {
  // This switch has to be on before the payout, which decides whether the button is shown.
  GlobalDataScript::SetOneMoreFlg(true);
  Store({300, 0, 100, 500, 150, 200});
  Build();
  Frame();
  StopOver(1);
  ASSERT_TRUE(Shown(ctrl->ImgOnemoreBtn));
  const float angle = ctrl->ArrowAngle();
  // The press only leaves a reward request and moves to ONE_MORE. The ring and the stars change in
  // the next frame, when the request is granted.
  ctrl->PointerUpOnemore();
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::STAR_ROULETTE);
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::ONE_MORE);
  const long long before = Commits();
  Frame();
  EXPECT_EQ(Commits() - before, 1) << "the stars, the blanked slot and the owed spin together";
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::NONE);
  EXPECT_EQ(ctrl->RouletteMode, RouletteControlScript::START);
  // The payout had taken the stars to 0. They are given back along with the owed spin, so leaving
  // now still brings the player back to this ring.
  EXPECT_EQ(GlobalDataScript::StarCount(), 3);
  EXPECT_TRUE(engine::Preferences::HasKey("RouletteStatus"));
  // The stored 0 becomes the blank of 100, so a restored ring cannot offer a second skin in the
  // slot just won.
  EXPECT_EQ(engine::Preferences::GetInt("RoulettePosition1"), 100);
  EXPECT_FALSE(slots[1]->ItemObj);
  EXPECT_EQ(slots[1]->TxtNum->text(), "x100");
  EXPECT_TRUE(slots[1]->ImgFrame->liveFlag()) << "the won slot keeps its highlight";
  // The new spin starts from where the arrow came to rest, with no jump back to 0.
  EXPECT_NEAR(ctrl->ArrowAngle(), angle, 0.01f);
  // The result of the first spin must be cleared away before the next one starts. The list holds
  // pointers so that it does not copy the references.
  for (auto* o : {&ctrl->ImgBackBtn, &ctrl->ImgOnemoreBtn, &ctrl->TxtNoThanks, &ctrl->Effect,
                  &ctrl->ImgSelectItem})
    EXPECT_FALSE(Shown(*o)) << (*o)->name();
}

TEST_F(RouletteTest, WithoutTheSwitchTheOneMoreButtonNeverShows) {
  Store({300, 0, 100, 500, 150, 200});
  Build();
  Frame();
  // The same win as in the test above, but with the switch never turned on, so the button depends
  // on the switch and not on the prize.
  StopOver(1);
  EXPECT_FALSE(Shown(ctrl->ImgOnemoreBtn));
}

}  // namespace
}  // namespace fwtest

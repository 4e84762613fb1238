// The item gacha: the coin draw's price check and charge, the reward draw, the highlight
// steps, the win being the skin after the last highlight, and the end of the unowned skins.
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "framework/screens/item_gacha_script.h"
#include "framework/screens/refusal_shake.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::ItemGachaScript;

// Plays the item gacha frame by frame and checks what it takes, shows and grants. PointerUpGacha
// starts a paid draw at once if the coins suffice, while PointerUpGachaRe leaves a request that
// the next frame picks up. During a draw the highlight is written to the same selection key that
// finally holds the won skin, which is how RunDraw can record it. Ownership and coins have to be
// set before the press, and RunDraw expects a draw to be under way. The charge and the grant fall
// in the single frame after ANIME_END is reached.
struct GachaTest : FrameworkTest {
  ItemGachaScript* gacha = nullptr;
  engine::Image* shown = nullptr;
  engine::TextLabel* price = nullptr;
  long long winCommits = 0;  // transactions of the last draw's win
  std::shared_ptr<engine::SoundClip> knock = OneSecondClip();

  void SetUp() override {
    FrameworkTest::SetUp();
    BuildCatalogue();
  }
  // The gacha with its controls; a coin gacha has a price label.
  void Build(bool coinDraw) {
    // A new scene for each call, so a test can build the gacha repeatedly without a draw left
    // running from the round before.
    scene = &engine.NewEmptyScene("ItemCollection");
    auto* parent = Element("GachaParent");
    gacha = parent->Attach<ItemGachaScript>();
    Sound(parent);
    parent->Attach<Brimvale::RefusalShake>()->AcpRefuse = knock;
    // The script sits on the very object it refers to as GachaParent, so hiding the gacha hides
    // its own button.
    gacha->GachaParent = parent->ref();
    gacha->EffectRay = Element("EffectRay")->ref();
    gacha->PnlFilter = Element("PnlFilter")->ref();
    shown = Img("ImgGachaItemSelect");
    gacha->ImgGachaItemSelect = shown;
    // A reward gacha gets no price label, and its TxtGachaPrice stays unset.
    if (coinDraw) {
      price = Label("TxtGachaPrice", parent);
      gacha->TxtGachaPrice = price;
    }
    gacha->AcpGachaSelect = std::make_shared<engine::SoundClip>();
    gacha->AcpGachaGet = std::make_shared<engine::SoundClip>();
    Frame();
  }
  // Runs the draw to its win; returns the selection after every frame before the win.
  std::vector<std::string> RunDraw() {
    std::vector<std::string> highlights;
    int guard = 0;
    // The guard keeps a stuck draw from hanging the test: 1000 frames are over 15 s, against a
    // draw of roughly 5. The frame that reaches ANIME_END is still recorded, so the last entry is
    // the highlight the win starts from.
    while (gacha->AnimMode != ItemGachaScript::ANIME_END && guard++ < 1000) {
      Frame();
      highlights.push_back(GlobalDataScript::SelectItemKeyName());
    }
    // Counted around the win frame alone, so writes made during the highlights are left out.
    const long long before = Commits();
    Frame();  // the win
    winCommits = Commits() - before;
    EXPECT_EQ(gacha->AnimMode, ItemGachaScript::ANIME_IDLE);
    return highlights;
  }
  // The button's turn about the screen's axis, in degrees in (-180, 180].
  float Shake() const {
    // An angle of 350 becomes -10, so that abs() gives the size of a swing to either side.
    float z = gacha->object()->anglesInParent().z;
    return z > 180.0f ? z - 360.0f : z;
  }
  static std::shared_ptr<engine::SoundClip> OneSecondClip() {
    auto c = std::make_shared<engine::SoundClip>();
    c->samples.assign(44100, 0.0f);
    return c;
  }
  static bool Owned(int n) { return GlobalDataScript::ItemObjList()[n - 1]->GetFlg() == 1; }
};

TEST_F(GachaTest, CoinsEqualToThePriceAreEnoughAndOneLessIsRefused) {
  struct Case {
    int coins;
    bool starts;
  };
  // None of these draws runs to its win, so the price stays at 100 for all three.
  for (const Case c : {Case{100, true}, Case{99, false}, Case{250, true}}) {
    GlobalDataScript::SetCoinCount(c.coins);
    Build(true);
    EXPECT_EQ(price->text(), "100");
    const long long commits = Commits();
    gacha->PointerUpGacha();
    auto* shake = gacha->object()->Find<Brimvale::RefusalShake>();
    EXPECT_EQ(shake->Shaking(), !c.starts) << c.coins << ": too few coins shake the button";
    EXPECT_EQ(gacha->object()->Find<engine::SoundSource>()->isPlaying(), !c.starts)
        << c.coins << ": with a knock";
    EXPECT_EQ(Commits(), commits) << "a refusal writes nothing";
    if (!c.starts) {
      float widest = 0;
      // The angle is read before each frame. After the loop 30 frames, about 0.47 s, have passed,
      // and the shake must have ended.
      for (int i = 0; i < 30; ++i, Frame()) widest = std::max(widest, std::abs(Shake()));
      EXPECT_GT(widest, 3.0f) << "a visible wiggle";
      EXPECT_FALSE(shake->Shaking()) << "over within half a second";
      EXPECT_NEAR(Shake(), 0.0f, 1e-3f) << "the button rests straight again";
      EXPECT_EQ(GlobalDataScript::CoinCount(), c.coins);
      EXPECT_EQ(gacha->AnimMode, ItemGachaScript::ANIME_IDLE);
    }
    EXPECT_EQ(gacha->AnimMode,
              c.starts ? ItemGachaScript::ANIME_START : ItemGachaScript::ANIME_IDLE)
        << c.coins;
    // Even an accepted draw leaves the coins alone here; they are taken with the win.
    EXPECT_EQ(GlobalDataScript::CoinCount(), c.coins) << "nothing is taken at the start";
    EXPECT_EQ(Shown(gacha->PnlFilter), c.starts);
  }
}

TEST_F(GachaTest, OneUnownedSkinIsShownAtEveryStepWonChargedAndHidesTheGacha) {
  // Skin 1 is owned from the start, so 5 is the only one left and the step after it leads back to
  // itself.
  Own({2, 3, 4});
  GlobalDataScript::SetCoinCount(150);
  Build(true);
  gacha->PointerUpGacha();
  EXPECT_EQ(shown->GetColor(), GlobalDataScript::UnownedItemColor());
  const auto highlights = RunDraw();
  for (const auto& h : highlights) EXPECT_EQ(h, "ItemObj5");
  EXPECT_TRUE(Owned(5));
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj5"), 1);
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj5");
  EXPECT_EQ(engine::Preferences::GetString("SelectObj"), "ItemObj5");
  EXPECT_EQ(PicturePath(shown), "Icon/Player_5");
  EXPECT_EQ(shown->GetColor(), (engine::Color{1, 1, 1, 1}));
  // 150 coins less the price of 100. The paid win also raises the price to 200.
  EXPECT_EQ(GlobalDataScript::CoinCount(), 50);
  EXPECT_EQ(price->text(), "200");
  EXPECT_EQ(GlobalDataScript::GetNowGachaPrice(), 200);
  EXPECT_EQ(winCommits, 1) << "the skin, the choice, the charge and the price in one transaction";
  EXPECT_FALSE(Shown(gacha->GachaParent));
  EXPECT_FALSE(Shown(gacha->PnlFilter));
  EXPECT_TRUE(Shown(gacha->EffectRay));
  // 126 frames are 1.97 s and four more make 2.03 s, so the two checks close in on the two seconds
  // from both sides.
  Frames(126);
  EXPECT_TRUE(Shown(gacha->EffectRay));
  Frames(4);
  EXPECT_FALSE(Shown(gacha->EffectRay)) << "the ray goes two seconds after the win";
}

TEST_F(GachaTest, TheWinIsTheSkinAfterTheLastHighlight) {
  Own({5});  // unowned: 2, 3, 4
  // In catalogue order, because the win is worked out by position in this list.
  const std::vector<std::string> unowned = {"ItemObj2", "ItemObj3", "ItemObj4"};
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::Seed(seed);
    // Filled up again in every round, since a win takes coins and raises the price of the next
    // draw.
    GlobalDataScript::SetCoinCount(5000);
    Build(true);
    gacha->PointerUpGacha();
    const auto highlights = RunDraw();
    ASSERT_FALSE(highlights.empty());
    size_t last = 0;
    while (last < unowned.size() && unowned[last] != highlights.back()) ++last;
    ASSERT_LT(last, unowned.size()) << highlights.back();
    // The step wraps round: if ItemObj4 at index 2 was highlighted last, (2 + 1) % 3 is 0 and
    // ItemObj2 is won.
    const std::string won = unowned[(last + 1) % unowned.size()];
    EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), won) << "seed " << seed;
    for (int n = 2; n <= 4; ++n)
      EXPECT_EQ(Owned(n), "ItemObj" + std::to_string(n) == won) << "seed " << seed << " item " << n;
    // Take the prize back for the next round.
    for (int n = 2; n <= 4; ++n) GlobalDataScript::ItemObjList()[n - 1]->DebugInitGetFlg();
  }
}

TEST_F(GachaTest, HighlightStepsFollowTheFastThenTheSlowInterval) {
  Own({4, 5});  // unowned: 2 and 3, so the step index changes at every step
  GlobalDataScript::SetCoinCount(100);
  Build(true);
  gacha->PointerUpGacha();
  // The length of the fast phase is random, so only its range can be checked.
  EXPECT_GE(gacha->AnimeStartTime, 2.5f);
  EXPECT_LE(gacha->AnimeStartTime, 3.5f);
  std::vector<float> steps;  // times of the steps since the draw began
  int index = gacha->SelectItemNum;
  float t = 0.0f;
  while (gacha->AnimMode != ItemGachaScript::ANIME_END) {
    Frame();
    t += kFrame;
    // A step is noticed by the change of index, which is why at least two unowned skins are
    // needed; with one the index could not change.
    if (gacha->SelectItemNum != index) steps.push_back(t);
    index = gacha->SelectItemNum;
  }
  // Makes the indexing below valid, and leaves enough steps for the first gap to be a fast one and
  // the last a slow one.
  ASSERT_GT(steps.size(), 6u);
  // Fast steps come every 0.1 s or a little more (whole frames), slow ones every 0.5 s or more.
  const float firstGap = steps[1] - steps[0];
  const float lastGap = steps[steps.size() - 1] - steps[steps.size() - 2];
  EXPECT_GE(firstGap, 0.1f - 1e-4f);
  // At 64 frames a second 0.1 s is 6.4 frames, so a step falls on the seventh, after about 0.109
  // s. One extra frame is therefore allowed.
  EXPECT_LE(firstGap, 0.1f + kFrame + 1e-4f);
  EXPECT_GE(lastGap, 0.5f - 1e-4f);
  EXPECT_LE(lastGap, 0.5f + kFrame + 1e-4f);
  // About 2.5 to 3.5 s of fast steps and 2 s of slow ones.
  EXPECT_GT(steps.size(), 20u);
  // With seven frames to a fast step, 2.5 to 3.5 s give about 22 to 32 of them, and the slow phase
  // adds around four.
  EXPECT_LT(steps.size(), 40u);
}

TEST_F(GachaTest, RewardDrawStartsFromTheClaimedRequestAndChargesNothing) {
  // No coins at all, to show that the reward draw does not look at the price.
  GlobalDataScript::SetCoinCount(0);
  Build(false);
  gacha->PointerUpGachaRe();
  // The press only leaves the request. The next frame takes it, starts the draw and sets the id
  // back to NONE, so that one request cannot start two draws.
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::ITEM_GET_GACHA);
  EXPECT_EQ(gacha->AnimMode, ItemGachaScript::ANIME_IDLE);
  Frame();
  EXPECT_EQ(gacha->AnimMode, ItemGachaScript::ANIME_START);
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::NONE);
  gacha->PointerUpGachaRe();  // during the draw: ignored
  gacha->PointerUpGacha();
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::NONE);
  RunDraw();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 0);
  // The price rises with paid wins; this one leaves it at 100.
  EXPECT_EQ(GlobalDataScript::GetNowGachaPrice(), 100);
  EXPECT_TRUE(Shown(gacha->GachaParent)) << "skins remain";
}

TEST_F(GachaTest, WithNoUnownedSkinADrawStaysIdle) {
  Own({2, 3, 4, 5});
  // More than enough coins, so the missing skin is the only thing that can stop the draw.
  GlobalDataScript::SetCoinCount(1000);
  Build(true);
  gacha->PointerUpGacha();
  EXPECT_EQ(gacha->AnimMode, ItemGachaScript::ANIME_IDLE);
  gacha->PointerUpGachaRe();
  // Gives the reward request a frame in which it could start a draw, so that staying idle means
  // something.
  Frame();
  EXPECT_EQ(gacha->AnimMode, ItemGachaScript::ANIME_IDLE);
  EXPECT_FALSE(Shown(gacha->PnlFilter));
  EXPECT_EQ(GlobalDataScript::CoinCount(), 1000);
}

}  // namespace
}  // namespace fwtest

// The progress result screen: the first unowned skin or coins, the grant through the reward
// request (once), the return two seconds later, and no-thanks.
#include "framework/screens/progress_result_script.h"
#include "framework_fixture.h"

namespace fwtest {
namespace {

using Brimvale::ProgressResultScript;

// Plays through the screen shown at full progress: which prize it offers, how it is granted and
// how the screen is left. SetUp() prepares the catalogue and the progress, and each test sets
// owned skins or coins before calling Build(), whose closing frame brings the offer up. The get
// button leaves a request that the next frame grants, and the return follows two seconds later.
// The no-thanks button takes effect at once.
struct ProgressResultTest : FrameworkTest {
  ProgressResultScript* screen = nullptr;
  engine::TextLabel* caption = nullptr;

  void SetUp() override {
    FrameworkTest::SetUp();
    BuildCatalogue();
    GlobalDataScript::SetGameSceneName("GameMain");
    GlobalDataScript::SetGameProgress(100);
  }
  void Build() {
    scene = &engine.NewEmptyScene("ProgressResult");
    auto* root = Img("ImgPrize");
    screen = root->object()->Attach<ProgressResultScript>();
    screen->TxtNum = Label("TxtNum");
    screen->ImgCongra = Element("ImgCongra")->ref();
    caption = Label("TxtSkinGet");
    // This preset text tells the two prizes apart: a skin leaves it standing, while coins replace
    // it with "Coin Get !".
    caption->SetText("New skin!");
    Sound(caption->object());
    screen->TxtSkinGet = caption->object()->ref();
    screen->ImgGetBtn = Element("ImgGetBtn")->ref();
    screen->TxtNoThanks = Element("TxtNoThanks")->ref();
    Frame();
  }
  std::string Prize() const { return PicturePath(screen->object()->Find<engine::Image>()); }
};

TEST_F(ProgressResultTest, OffersTheFirstUnownedSkin) {
  // With 2 and 4 owned, the first gap in the list is 3. The offer goes by list order and not by
  // the highest owned number.
  Own({2, 4});
  Build();
  ASSERT_TRUE(screen->ItemObj);
  EXPECT_EQ(screen->ItemObj->KeyName(), "ItemObj3");
  EXPECT_EQ(Prize(), "Icon/Player_3");
  EXPECT_EQ(screen->TxtNum->text(), "x1");
  EXPECT_TRUE(Shown(screen->ImgCongra));
  EXPECT_FALSE(Shown(screen->TxtSkinGet));
  EXPECT_TRUE(Shown(screen->ImgGetBtn));
  EXPECT_TRUE(Shown(screen->TxtNoThanks));
}

TEST_F(ProgressResultTest, GetGrantsTheSkinOnceAndReturnsTwoSecondsLater) {
  Build();
  screen->PointerUpGet();
  screen->PointerUpGet();  // twice before the next frame update
  // The commits are read after the two presses, so the difference of 1 covers the granting frame
  // alone.
  const long long before = Commits();
  Frame();
  EXPECT_EQ(Commits() - before, 1) << "the skin and the emptied progress in one transaction";
  // The list starts with ItemObj1, so index 1 is ItemObj2, the first unowned skin here.
  EXPECT_EQ(GlobalDataScript::ItemObjList()[1]->GetFlg(), 1);
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj2"), 1);
  EXPECT_EQ(GlobalDataScript::SelectItemKeyName(), "ItemObj1") << "not selected";
  EXPECT_EQ(GlobalDataScript::GameProgress(), 0);
  EXPECT_EQ(GlobalDataScript::RewardID(), Reward::NONE);
  EXPECT_FALSE(Shown(screen->ImgCongra));
  EXPECT_TRUE(Shown(screen->TxtSkinGet));
  EXPECT_EQ(caption->text(), "New skin!");
  EXPECT_TRUE(caption->object()->Find<engine::SoundSource>()->isPlaying());
  EXPECT_FALSE(Shown(screen->ImgGetBtn));
  EXPECT_FALSE(Shown(screen->TxtNoThanks));
  // ItemObj3 would be the next skin in line. If it stays unchanged while the screen waits, the
  // grant has not run again.
  const int owned = engine::Preferences::GetInt("ItemObj3");
  // At 1/64 s a frame, 127 frames are 1.98 s, just short of the return. Two more make 2.02 s.
  Frames(127);  // 1.98 s
  EXPECT_EQ(engine.scene()->name(), "ProgressResult");
  EXPECT_EQ(engine::Preferences::GetInt("ItemObj3"), owned) << "granted once";
  Frames(2);
  EXPECT_EQ(engine.scene()->name(), "GameMain");
}

TEST_F(ProgressResultTest, EverySkinOwnedGrantsCoins) {
  Own({2, 3, 4, 5});
  GlobalDataScript::SetCoinCount(20);
  Build();
  EXPECT_FALSE(screen->ItemObj);
  EXPECT_EQ(Prize(), "Framework/Graphics/roulette_coin");
  EXPECT_EQ(screen->TxtNum->text(), "x100");
  screen->PointerUpGet();
  Frame();
  EXPECT_EQ(GlobalDataScript::CoinCount(), 120);
  EXPECT_EQ(caption->text(), "Coin Get !");
  // The screen is still waiting to return during these frames, and the 20 + 100 = 120 coins must
  // not grow.
  Frames(5);
  EXPECT_EQ(GlobalDataScript::CoinCount(), 120);
}

TEST_F(ProgressResultTest, NoThanksReturnsAtOnceWithoutAPrize) {
  Build();
  screen->PointerUpNoThanks();
  EXPECT_EQ(GlobalDataScript::GameProgress(), 0);
  // The default of -1 separates a stored 0 from a missing key, so this shows that the emptied
  // progress was really written.
  EXPECT_EQ(engine::Preferences::GetInt("GameProgress", -1), 0);
  // No frame has run since the press, so the scene change is still pending and is read as such.
  EXPECT_EQ(engine.pendingScene(), "GameMain");
  EXPECT_EQ(GlobalDataScript::ItemObjList()[1]->GetFlg(), 0);
}

}  // namespace
}  // namespace fwtest

// A game's main-scene values reach the store: the per-run values, its catalogue and ladder, and
// the reward amounts it names; the amounts it leaves out keep the store's own.
#include <array>

#include "data/data_fixture.h"
#include "framework/data/run_values.h"

namespace {

Brimvale::RunValues ThreeGems() {
  Brimvale::RunValues v;
  v.gameMaxLevel = 6;
  v.rouletteBlank = 40;
  v.gameUpProgress = 20;
  v.gameSceneName = "DropMain";
  v.itemIcons = {"Icon/Gem_1", "Icon/Gem_2", "Icon/Gem_3"};
  v.itemPrefabs = {"Gem/Gem1", "Gem/Gem2", "Gem/Gem3"};
  v.gachaPrices = {50, 80};
  return v;
}

TEST_F(DataTest, RunValuesReplaceTheStoresOwn) {
  Brimvale::RunValues v = ThreeGems();
  v.roulettePrizes = std::array<int, 6>{0, 10, 20, 30, 40, 50};
  v.progressCoinNum = 60;
  v.bonusUpGameCoinRate = 3;
  Brimvale::ApplyRunValues(v);
  EXPECT_EQ(G::GameMaxLevel(), 6);
  EXPECT_EQ(G::RouletteBlank(), 40);
  EXPECT_EQ(G::GameUpProgress(), 20);
  EXPECT_EQ(G::GameSceneName(), "DropMain");
  ASSERT_EQ(G::ItemObjList().size(), 3u);
  EXPECT_EQ(G::ItemObjList()[2]->IconFile(), "Icon/Gem_3");
  EXPECT_EQ(G::ItemObjList()[0]->GetFlg(), 1) << "the first item is owned";
  EXPECT_EQ(G::GachaPrice(), (std::vector<int>{50, 80}));
  EXPECT_EQ(G::RouletteItemNum()[5], 50);
  EXPECT_EQ(G::ProgressCoinNum(), 60);
  EXPECT_EQ(G::BonusUpGameCoinRate(), 3);
}

TEST_F(DataTest, RewardAmountsLeftOutKeepTheStoresOwn) {
  Brimvale::ApplyRunValues(ThreeGems());
  EXPECT_EQ(G::RouletteItemNum(), (std::array<int, 6>{0, 100, 150, 200, 300, 500}));
  EXPECT_EQ(G::ProgressCoinNum(), 100);
  EXPECT_EQ(G::BonusUpGameCoinRate(), 5);
}

}  // namespace

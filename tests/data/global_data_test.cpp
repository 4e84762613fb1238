// The game data store: what a fresh install and a restart hold, which values are written back,
// the upper bounds of the setters, the clear booking, the reward hand-off and the stage draw.
#include <functional>

#include "data/data_fixture.h"
#include "engine/core/random.h"

namespace {

using Mode = Brimvale::GlobalDataScript::E_GAME_MODE;
using Reward = Brimvale::GlobalDataScript::E_REWARD_ID;

// The getter has to run before the keys are listed, because StoredKeys reads the preferences
// directly and does not initialise the game store. NowLevel and VibeSelect are missing from the
// stored set although both have defaults: those are answered from memory and not written.
TEST_F(DataTest, AFreshInstallStoresExactlyTheValuesItPassesThroughSetters) {
  EXPECT_EQ(G::CoinCount(), 0);  // the first access initialises
  EXPECT_EQ(StoredKeys(), (std::set<std::string>{"CoinCount", "GameProgress", "SelectObj",
                                                 "StageNum", "StarCount", "TutorialFlg"}));
  // The exact map also fails on an additional key, so a newly persisted default has to be added
  // here.
  EXPECT_EQ(Snapshot(), (std::map<std::string, std::string>{{"CoinCount", "0"},
                                                            {"GameProgress", "0"},
                                                            {"SelectObj", "ItemObj1"},
                                                            {"StageNum", "1"},
                                                            {"StarCount", "0"},
                                                            {"TutorialFlg", "0"}}));
  // 1 is the default of a key that is not stored, whereas the stage below it has been written as
  // 1.
  EXPECT_EQ(G::NowLevel(), 1);
  EXPECT_EQ(G::StageNum(), 1);
  EXPECT_EQ(G::StarCount(), 0);
  EXPECT_EQ(G::GameProgress(), 0);
  EXPECT_EQ(G::SelectItemKeyName(), "ItemObj1");
  EXPECT_EQ(G::TutorialFlg(), 0);
  EXPECT_EQ(G::VibeSelectFlg(), 0);
  EXPECT_EQ(G::GetNowGachaPrice(), 100);  // step 0, and reading it writes nothing
  EXPECT_FALSE(engine::Preferences::HasKey("GachaPriceIndex"));
}

// Four of the values are changed first, so that the restart has something to drop. Without that,
// the checks would pass even if the reset did nothing.
TEST_F(DataTest, PerRunValuesStartFromTheirInitialValues) {
  G::SetTempCoin(9);
  G::SetGameMode(Mode::NEXT);
  G::SetRewardID(Reward::SKIP);
  G::SetGameSceneName("GameMain");
  Restart();
  EXPECT_EQ(G::TempCoin(), 0);
  EXPECT_EQ(G::TempStar(), 0);
  EXPECT_EQ(G::RewardID(), Reward::NONE);
  EXPECT_EQ(G::GameUpProgress(), 5);
  EXPECT_EQ(G::GameMode(), Mode::PLAY);
  EXPECT_EQ(G::BonusUpGameCoinRate(), 5);
  EXPECT_EQ(G::GameMaxLevel(), 0);
  EXPECT_EQ(G::GameSceneName(), "");
  EXPECT_TRUE(G::ItemObjList().empty());
  EXPECT_EQ(G::UnownedItemColor(), (engine::Color{0.3f, 0.3f, 0.3f, 1.0f}));
  EXPECT_EQ(G::GachaPrice(), (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_FALSE(G::CollectionGachaFlg());
  EXPECT_EQ(G::CollectionCoinNum(), 0);
  EXPECT_EQ(G::RouletteItemNum(), (std::array<int, 6>{0, 100, 150, 200, 300, 500}));
  EXPECT_EQ(G::RouletteBlank(), 10);
  EXPECT_EQ(G::ProgressCoinNum(), 100);
  EXPECT_FALSE(G::DebugFlg());
  EXPECT_FALSE(G::GameSkipFlg());
  EXPECT_FALSE(G::FailedSkipFlg());
  EXPECT_FALSE(G::OneMoreFlg());
  EXPECT_FALSE(G::SkinsFlg());
}

// The store loads lazily, so each entry point has to trigger the load itself. A stored StarCount
// of 8 serves as the probe: loading cuts it to 3 and writes it back, so a 3 in the preferences
// proves that the load ran.
TEST_F(DataTest, WhicheverMemberComesFirstInitialisesTheStore) {
  const std::pair<const char*, std::function<void()>> firsts[] = {
      {"SetTempCoin", [] { G::SetTempCoin(4); }},
      {"GameMode", [] { (void)G::GameMode(); }},
      {"CheckRewardFlg", [] { (void)G::CheckRewardFlg(Reward::SKIP); }},
      {"ItemObjList", [] { (void)G::ItemObjList(); }},
      {"GetNotHaveItem", [] { (void)G::GetNotHaveItem(); }},
      {"SetCoinCount", [] { G::SetCoinCount(70); }},
  };
  for (const auto& [name, first] : firsts) {
    // Clearing the preferences also removes SelectObj, so finding that key afterwards shows that
    // this turn's call wrote it.
    engine::Preferences::Store().DeleteAll();
    engine::Preferences::SetInt("StarCount", 8);
    // The static state is dropped after the probe is stored and before the call, so the call under
    // test is the one that loads.
    G::TestOnlyResetStaticState();
    first();
    EXPECT_EQ(engine::Preferences::GetInt("StarCount"), 3) << name << " did not initialise";
    EXPECT_TRUE(engine::Preferences::HasKey("SelectObj")) << name;
  }
  // This relies on SetCoinCount being the last row of the table. Had the load run after the
  // assignment, the stored coins would be the default 0 instead of 70.
  EXPECT_EQ(engine::Preferences::GetInt("CoinCount"), 70);  // the set came after the load
}

// Loading applies both bounds, unlike the setters, which cut only at the top. The last column
// holds what the preferences contain after the load, so a row such as 123456 to 99999 checks the
// write-back as well as the value returned.
TEST_F(DataTest, StoredValuesLoadWithTheirBoundsAndSomeAreWrittenBack) {
  struct Case {
    const char* key;
    int stored;
    std::function<int()> get;
    int loaded;
    int storedAfter;
  };
  const Case cases[] = {
      {"CoinCount", 123456, G::CoinCount, 99999, 99999},
      {"CoinCount", -20, G::CoinCount, 0, 0},  // a saved value below the range is brought in
      {"StarCount", 7, G::StarCount, 3, 3},
      {"GameProgress", 150, G::GameProgress, 100, 100},
      {"TutorialFlg", 1, G::TutorialFlg, 1, 1},
      {"VibeSelect", 2, G::VibeSelectFlg, 2, 2},
      {"NowLevel", 12, G::NowLevel, 12, 12},
      {"StageNum", 4, G::StageNum, 4, 4},
  };
  for (const auto& c : cases) {
    // Each row starts with its own key alone, so values from the previous row cannot influence the
    // load.
    engine::Preferences::Store().DeleteAll();
    engine::Preferences::SetInt(c.key, c.stored);
    Restart();
    // This getter triggers the load, so the stored value can only be checked after it.
    EXPECT_EQ(c.get(), c.loaded) << c.key << " " << c.stored;
    EXPECT_EQ(engine::Preferences::GetInt(c.key), c.storedAfter) << c.key << " " << c.stored;
  }
}

TEST_F(DataTest, ARestartKeepsADifferingStageAndLevel) {
  // The level goes first because its setter also moves the stage. Here the stage becomes 12 and
  // then 4; in the other order both would end at 12 and the test would no longer cover a
  // difference.
  G::SetNowLevel(12);
  G::SetStageNum(4);  // what the random fallback of a missing stage template does
  G::SetSelectItemKeyName("ItemObj3");
  Restart();
  EXPECT_EQ(G::NowLevel(), 12);
  EXPECT_EQ(G::StageNum(), 4);
  EXPECT_EQ(G::SelectItemKeyName(), "ItemObj3");
  EXPECT_EQ(engine::Preferences::GetInt("NowLevel"), 12);
  EXPECT_EQ(engine::Preferences::GetInt("StageNum"), 4);
}

// Negative values pass through the setters unchanged, so -500 coins are held and stored as -500
// until a later load brings them up to 0. The stage and the two flags have no cut in these rows: a
// stage of 1000000 is kept as it is.
TEST_F(DataTest, PersistedSettersCutAtTheUpperBoundOnlyAndWriteAtOnce) {
  struct Case {
    const char* key;
    std::function<void(int)> set;
    std::function<int()> get;
    int value;
    int expected;
  };
  const Case cases[] = {
      {"CoinCount", G::SetCoinCount, G::CoinCount, 100000, 99999},
      {"CoinCount", G::SetCoinCount, G::CoinCount, 99999, 99999},
      {"CoinCount", G::SetCoinCount, G::CoinCount, -500, -500},
      {"StarCount", G::SetStarCount, G::StarCount, 5, 3},
      {"StarCount", G::SetStarCount, G::StarCount, 3, 3},
      {"StarCount", G::SetStarCount, G::StarCount, -1, -1},
      {"GameProgress", G::SetGameProgress, G::GameProgress, 103, 100},
      {"GameProgress", G::SetGameProgress, G::GameProgress, 100, 100},
      {"StageNum", G::SetStageNum, G::StageNum, 1000000, 1000000},
      {"TutorialFlg", G::SetTutorialFlg, G::TutorialFlg, 7, 7},
      {"VibeSelect", G::SetVibeSelectFlg, G::VibeSelectFlg, G::VIBE_SELECT_FLG_OFF,
       G::VIBE_SELECT_FLG_OFF},
  };
  for (const auto& c : cases) {
    c.set(c.value);
    EXPECT_EQ(c.get(), c.expected) << c.key << " " << c.value;
    // The preferences are read with no save or restart in between, so the setter itself must have
    // written the value.
    EXPECT_EQ(engine::Preferences::GetInt(c.key), c.expected) << c.key << " " << c.value;
  }
  G::SetSelectItemKeyName("ItemObj5");
  EXPECT_EQ(engine::Preferences::GetString("SelectObj"), "ItemObj5");
}

TEST_F(DataTest, TheLevelSetterAlsoSetsTheStage) {
  // Starting from a different stage makes sure that the 9 below comes from the level setter.
  G::SetStageNum(4);
  G::SetNowLevel(9);
  EXPECT_EQ(G::StageNum(), 9);
  EXPECT_EQ(engine::Preferences::GetInt("NowLevel"), 9);
  EXPECT_EQ(engine::Preferences::GetInt("StageNum"), 9);
}

TEST_F(DataTest, PlainSettersOnlyAssign) {
  (void)G::CoinCount();
  // The getter call just before this forces the lazy load, so the defaults that the load writes
  // are already in the snapshot. Otherwise the first plain setter would trigger them and the
  // comparison would fail.
  const auto before = Snapshot();
  G::SetTempCoin(3);
  G::SetTempStar(2);
  G::SetRewardID(Reward::COINT_GET);
  G::SetGameUpProgress(10);
  G::SetGameMode(Mode::FAILED);
  G::SetBonusUpGameCoinRate(3);
  G::SetGameMaxLevel(10);
  G::SetGameSceneName("GameMain");
  G::SetCollectionGachaFlg(true);
  G::SetCollectionCoinNum(50);
  G::SetRouletteBlank(100);
  G::SetProgressCoinNum(200);
  G::SetDebugFlg(true);
  G::SetGameSkipFlg(true);
  G::SetFailedSkipFlg(true);
  G::SetOneMoreFlg(true);
  G::SetSkinsFlg(true);
  // The ladder is handed out by reference, so callers can change it in place. The new entry lives
  // in memory only and does not reach the preferences.
  G::GachaPrice().push_back(2000);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(G::TempCoin(), 3);
  EXPECT_EQ(G::TempStar(), 2);
  EXPECT_EQ(G::RewardID(), Reward::COINT_GET);
  EXPECT_EQ(G::GameUpProgress(), 10);
  EXPECT_EQ(G::GameMode(), Mode::FAILED);
  EXPECT_EQ(G::BonusUpGameCoinRate(), 3);
  EXPECT_EQ(G::GameMaxLevel(), 10);
  EXPECT_EQ(G::GameSceneName(), "GameMain");
  EXPECT_TRUE(G::CollectionGachaFlg() && G::DebugFlg() && G::GameSkipFlg() && G::FailedSkipFlg() &&
              G::OneMoreFlg() && G::SkinsFlg());
  EXPECT_EQ(G::CollectionCoinNum(), 50);
  EXPECT_EQ(G::RouletteBlank(), 100);
  EXPECT_EQ(G::ProgressCoinNum(), 200);
  EXPECT_EQ(G::GachaPrice().back(), 2000);
}

// A clear adds the temporary coins and stars and the progress step to the totals, then moves on by
// one level. In the second row 99990 + 20 = 100010 is cut to 99999, 2 + 2 = 4 to 3, and 98 + 5 =
// 103 to 100.
TEST_F(DataTest, ClearStageBooksTheStage) {
  struct Case {
    int coin, tempCoin, star, tempStar, progress, up, level;
    int coinAfter, starAfter, progressAfter;
  };
  const Case cases[] = {
      {100, 7, 0, 1, 0, 5, 7, 107, 1, 5},
      {99990, 20, 2, 2, 98, 5, 1, 99999, 3, 100},  // every sum cut at its bound
      {-10, 3, -2, 0, -5, 5, 0, -7, -2, 0},        // negatives stay negative
  };
  for (const auto& c : cases) {
    G::SetCoinCount(c.coin);
    G::SetTempCoin(c.tempCoin);
    G::SetStarCount(c.star);
    G::SetTempStar(c.tempStar);
    G::SetGameProgress(c.progress);
    G::SetGameUpProgress(c.up);
    G::SetNowLevel(c.level);
    // This must follow SetNowLevel, which would overwrite the stage. The 3 differs from level + 1
    // in every row (8, 2 and 1), so the stage check below shows that the clear moved it.
    G::SetStageNum(3);
    G::ClearStage();
    EXPECT_EQ(G::CoinCount(), c.coinAfter);
    EXPECT_EQ(G::StarCount(), c.starAfter);
    EXPECT_EQ(G::GameProgress(), c.progressAfter);
    // The temporary amounts are emptied by the booking, so a second clear does not add the same
    // coins and stars again.
    EXPECT_EQ(G::TempCoin(), 0);
    EXPECT_EQ(G::TempStar(), 0);
    EXPECT_EQ(G::NowLevel(), c.level + 1);
    EXPECT_EQ(G::StageNum(), c.level + 1);
    // Snapshot reads the preferences afresh on each call, so these lines check what was stored and
    // the getters above check what is in memory.
    EXPECT_EQ(Snapshot()["CoinCount"], std::to_string(c.coinAfter));
    EXPECT_EQ(Snapshot()["StarCount"], std::to_string(c.starAfter));
    EXPECT_EQ(Snapshot()["GameProgress"], std::to_string(c.progressAfter));
    EXPECT_EQ(Snapshot()["NowLevel"], std::to_string(c.level + 1));
    EXPECT_EQ(Snapshot()["StageNum"], std::to_string(c.level + 1));
  }
}

// CheckRewardFlg tests and consumes in one call: on a match it returns true and sets the pending
// id back to NONE. Callers must therefore act on the first true result, because asking again gives
// false.
TEST_F(DataTest, ARewardIsClaimedOnceByItsOwnIdOnly) {
  G::SetRewardID(Reward::CLEAR_BONUS);
  EXPECT_FALSE(G::CheckRewardFlg(Reward::SKIP));
  EXPECT_EQ(G::RewardID(), Reward::CLEAR_BONUS);  // the wrong owner leaves it pending
  EXPECT_TRUE(G::CheckRewardFlg(Reward::CLEAR_BONUS));
  EXPECT_EQ(G::RewardID(), Reward::NONE);
  EXPECT_FALSE(G::CheckRewardFlg(Reward::CLEAR_BONUS));  // a second claim fails

  G::SetRewardID(Reward::COINT_GET);
  G::SetRewardID(Reward::SKIP);  // a later post replaces an unclaimed one
  EXPECT_FALSE(G::CheckRewardFlg(Reward::COINT_GET));
  EXPECT_TRUE(G::CheckRewardFlg(Reward::SKIP));
}

TEST_F(DataTest, TheStageDrawCoversOneToTheHighestLevelAndIsStored) {
  // The fixed seed makes the run repeatable, and 300 draws leave ample room to see all ten stages:
  // with an even draw, the chance of missing a given one is 0.9^300, about 2 in 10^14.
  engine::Random::Seed(11);
  G::SetGameMaxLevel(10);
  // A level above the maximum of 10 also sets the stage to 14, which lies outside the draw's
  // range, so the first draw visibly replaces it.
  G::SetNowLevel(14);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    int stage = G::RandamLevel();
    ASSERT_GE(stage, 1);
    ASSERT_LE(stage, 10);
    ASSERT_EQ(G::StageNum(), stage);
    // The draw goes to the preferences at once, so a restart comes back to the same stage instead
    // of drawing another.
    ASSERT_EQ(engine::Preferences::GetInt("StageNum"), stage);
    seen.insert(stage);
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(G::NowLevel(), 14);  // the level shown to the player stays
  // With a maximum of 0 the range from 1 to the maximum is empty, and the draw has to fall back to
  // stage 1.
  G::SetGameMaxLevel(0);         // before the main scene has started
  EXPECT_EQ(G::RandamLevel(), 1);
}

}  // namespace

namespace {

// The bounds differ by key: coins, stars and progress start at 0, while level and stage start at
// 1, so a saved level of 0 is already out of range.
TEST_F(DataTest, SavedValuesOutsideWhatTheGameReachesAreBroughtInAndLogged) {
  struct Case {
    const char* key;
    int stored;
    int (*read)();
    int loaded;
  };
  const Case cases[] = {
      {"CoinCount", -40, &G::CoinCount, 0},
      {"CoinCount", 100000, &G::CoinCount, 99999},
      {"NowLevel", -3, &G::NowLevel, 1},
      {"NowLevel", 0, &G::NowLevel, 1},
      {"StageNum", -8, &G::StageNum, 1},
      {"StarCount", -1, &G::StarCount, 0},
      {"GameProgress", -5, &G::GameProgress, 0},
      {"GameProgress", 250, &G::GameProgress, 100},
  };
  for (const Case& c : cases) {
    // Writing to the preferences directly bypasses the setters, whose upper cut would turn 100000
    // coins into 99999 before the load ever saw them.
    engine::Preferences::SetInt(c.key, c.stored);
    Restart();
    // The recorder can be created after the restart because the load, and with it the message,
    // waits for the first read below.
    testutil::LogRecorder log;
    EXPECT_EQ(c.read(), c.loaded) << c.key << " " << c.stored;
    // The message must quote the value as it was saved, not the one it was brought to, and must
    // appear exactly once per load.
    EXPECT_EQ(log.CountContaining(std::string("the saved ") + c.key + " " +
                                  std::to_string(c.stored) + " is outside"),
              1)
        << c.key << " " << c.stored;
    // The key is removed so that the next row's load does not meet this row's value.
    engine::Preferences::DeleteKey(c.key);
  }
  // Values in range load without a word.
  engine::Preferences::SetInt("NowLevel", 12);
  Restart();
  testutil::LogRecorder log;
  EXPECT_EQ(G::NowLevel(), 12);
  EXPECT_EQ(log.CountContaining("is outside"), 0);
}

// 2147483647 is the largest int, so adding one would be signed overflow, which is undefined in
// C++. Both ways of moving on, the clear and NextLevel, have to stay at that value instead of
// stepping past it.
TEST_F(DataTest, TheLastLevelStaysTheLastThroughAClearAndASkip) {
  engine::Preferences::SetInt("NowLevel", 2147483647);
  Restart();
  G::ClearStage();
  EXPECT_EQ(G::NowLevel(), 2147483647);
  EXPECT_EQ(G::StageNum(), 2147483647);
  EXPECT_EQ(engine::Preferences::GetInt("NowLevel"), 2147483647);
  // NextLevel only computes the following level; SetNowLevel is what stores it and moves the stage
  // along.
  G::SetNowLevel(G::NextLevel());  // the skip button's step
  EXPECT_EQ(G::NowLevel(), 2147483647);
}

}  // namespace

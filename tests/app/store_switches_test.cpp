/*
 * Tests that store switches given as text, a bare name or name=value, are parsed, applied to the
 * static store and written back as text. Parsed turns text into a StoreSwitch, which the tests
 * either pass in lists to ApplyStoreSwitches or send through StoreSwitchText and parse again. The
 * store is static, so the fixture resets it before and after each test.
 */
#include "framework/automation/store_switches.h"

#include <gtest/gtest.h>

#include "framework/data/global_data_script.h"
#include "engine/platform/preferences.h"

using Brimvale::GlobalDataScript;

namespace {

class StoreSwitchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Preferences::OpenInMemory();
    GlobalDataScript::TestOnlyResetStaticState();
  }
  void TearDown() override { GlobalDataScript::TestOnlyResetStaticState(); }
};

StoreSwitch Parsed(const char* text) {
  StoreSwitch s;
  auto err = ParseStoreSwitch(text, s);
  // A truthy result is an error message. It is dereferenced only when this check fails, because
  // gtest evaluates the streamed text only then.
  EXPECT_FALSE(err) << text << ": " << *err;
  return s;
}

}  // namespace

TEST_F(StoreSwitchesTest, EachSwitchReachesItsStoreValueAndNothingElse) {
  ApplyStoreSwitches({});
  EXPECT_FALSE(GlobalDataScript::GameSkipFlg());
  // Taken before any switch is applied, as the baseline for the last check, which compares key
  // names and not values.
  const std::vector<std::string> keys = engine::Preferences::Store().Keys();

  ApplyStoreSwitches({Parsed("DebugFlg"), Parsed("GameSkipFlg"), Parsed("CollectionCoinNum=30")});
  EXPECT_TRUE(GlobalDataScript::DebugFlg());
  EXPECT_TRUE(GlobalDataScript::GameSkipFlg());
  EXPECT_EQ(GlobalDataScript::CollectionCoinNum(), 30);
  EXPECT_FALSE(GlobalDataScript::FailedSkipFlg());
  EXPECT_FALSE(GlobalDataScript::OneMoreFlg());
  EXPECT_FALSE(GlobalDataScript::SkinsFlg());
  EXPECT_FALSE(GlobalDataScript::CollectionGachaFlg());

  // A later switch of the same name wins.
  ApplyStoreSwitches({Parsed("FailedSkipFlg=on"), Parsed("SkinsFlg=true"),
                      Parsed("CollectionGachaFlg=1"), Parsed("OneMoreFlg"),
                      Parsed("OneMoreFlg=false"), Parsed("DebugFlg=0")});
  EXPECT_TRUE(GlobalDataScript::FailedSkipFlg());
  EXPECT_TRUE(GlobalDataScript::SkinsFlg());
  EXPECT_TRUE(GlobalDataScript::CollectionGachaFlg());
  EXPECT_FALSE(GlobalDataScript::OneMoreFlg());
  // The earlier call turned this on, so =0 must clear a flag that is already set.
  EXPECT_FALSE(GlobalDataScript::DebugFlg());
  // Switches are per run: nothing reaches the preference store.
  EXPECT_EQ(engine::Preferences::Store().Keys(), keys);
}

TEST_F(StoreSwitchesTest, TextReadsBackToTheSameSwitch) {
  for (const char* text : {"GameSkipFlg", "GameSkipFlg=0", "CollectionCoinNum=-5",
                           "CollectionCoinNum=2147483647"}) {
    StoreSwitch s = Parsed(text);
    // Compares switches and not text, since spellings may differ: SkinsFlg=on is written back as
    // plain SkinsFlg.
    EXPECT_EQ(Parsed(StoreSwitchText(s).c_str()), s) << text;
  }
  EXPECT_EQ(StoreSwitchText(Parsed("SkinsFlg=on")), "SkinsFlg");
  StoreSwitch s;
  // One above the largest 32-bit int, 2147483647, which the loop accepts; true here means an error
  // came back.
  EXPECT_TRUE(ParseStoreSwitch("CollectionCoinNum=2147483648", s));
  EXPECT_TRUE(ParseStoreSwitch("", s));
  EXPECT_TRUE(ParseStoreSwitch("gameskipflg", s));  // names are the store's, exactly
}

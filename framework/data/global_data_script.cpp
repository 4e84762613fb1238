#include "framework/data/global_data_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "framework/data/saved_number.h"

namespace Brimvale {

using E_GAME_MODE = GlobalDataScript::E_GAME_MODE;
using E_REWARD_ID = GlobalDataScript::E_REWARD_ID;

// A fresh process starts from these values; a persisted one keeps its value here as long as its
// preference key is absent.
struct GlobalDataScript::State {
  int CoinCount = 0;
  int TempCoin = 0;
  int NowLevel = 1;
  int StageNum = 1;
  int StarCount = 0;
  int TempStar = 0;
  E_REWARD_ID RewardID = E_REWARD_ID::NONE;
  int GameProgress = 0;
  int GameUpProgress = 5;
  E_GAME_MODE GameMode = E_GAME_MODE::PLAY;
  int BonusUpGameCoinRate = 5;
  int GameMaxLevel = 0;
  std::string GameSceneName;
  std::vector<std::shared_ptr<ItemObjScript>> ItemObjList;
  std::string SelectItemKeyName = std::string(SAVE_ITEM_OBJ) + "1";  // the first item
  int TutorialFlg = 0;
  int VibeSelectFlg = 0;
  engine::Color UnownedItemColor{0.3f, 0.3f, 0.3f, 1.0f};
  std::vector<int> GachaPrice;
  int GachaPriceIndex = 0;
  bool CollectionGachaFlg = false;
  int CollectionCoinNum = 0;
  std::array<int, GlobalDataScript::ROULETTE_NUM> RouletteItemNum{0, 100, 150, 200, 300, 500};
  int RouletteBlank = 10;
  int ProgressCoinNum = 100;
  bool DebugFlg = false;
  bool GameSkipFlg = false;
  bool FailedSkipFlg = false;
  bool OneMoreFlg = false;
  bool SkinsFlg = false;
};

namespace {

void FillGachaPrice(std::vector<int>& prices) {
  prices.clear();
  // Ten steps, 100, 200 and so on up to 1000, at indices 0 to 9.
  for (int p = 100; p <= 1000; p += 100) prices.push_back(p);
}

}  // namespace

// A static member rather than a function's static, so reaching it needs no first-use check:
// the HUD reads the values every frame.
std::unique_ptr<GlobalDataScript::State> GlobalDataScript::state_;

std::unique_ptr<GlobalDataScript::State>& GlobalDataScript::Slot() {
  return state_;
}

// The read of a value is a load and a test; the first use's work is kept apart from it, so
// the getters the HUD calls every frame save no registers for it.
inline GlobalDataScript::State& GlobalDataScript::S() {
  if (!state_) [[unlikely]]
    return FirstUse();
  return *state_;
}

// The slot is filled before the steps run, so the setters that the steps call find the state
// under construction instead of starting a second initialisation.
GlobalDataScript::State& GlobalDataScript::FirstUse() {
  state_ = std::make_unique<State>();
  Initialise(*state_);
  return *state_;
}

// `s` is fresh: every value holds its default, and the persisted ones are read over it from the
// store (the default standing in for an absent key). The order matters: some go through their
// setters (cut and written back), others are only assigned, so a stored StageNum that differs
// from NowLevel survives a restart.
void GlobalDataScript::Initialise(State& s) {
  using engine::Preferences;
  SetCoinCount(SavedNumber(SAVE_COIN_COUNT, s.CoinCount, 0, COIN_MAX));
  s.NowLevel = SavedNumber(SAVE_NOW_LEVEL, s.NowLevel, 1, LEVEL_MAX);  // not written back
  SetStageNum(SavedNumber(SAVE_STAGE_NUM, s.StageNum, 1, LEVEL_MAX));
  SetStarCount(SavedNumber(SAVE_STAR_COUNT, s.StarCount, 0, STAR_MAX));
  SetGameProgress(SavedNumber(SAVE_GAME_PROGRESS, s.GameProgress, 0, PROGRESS_MAX));
  SetSelectItemKeyName(Preferences::GetString(SAVE_SELECT_OBJ, s.SelectItemKeyName));
  SetTutorialFlg(Preferences::GetInt(SAVE_TUTORIAL_FLG, s.TutorialFlg));
  // These two are not written back.
  s.VibeSelectFlg = Preferences::GetInt(SAVE_VIBE_SELECT, s.VibeSelectFlg);
  s.GachaPriceIndex = Preferences::GetInt(SAVE_GACHA_PRICE_INDEX, s.GachaPriceIndex);
  FillGachaPrice(s.GachaPrice);
}

// --- persisted values ---

int GlobalDataScript::CoinCount() {
  return S().CoinCount;
}
void GlobalDataScript::SetCoinCount(int v) {
  S().CoinCount = std::min(v, COIN_MAX);
  engine::Preferences::SetInt(SAVE_COIN_COUNT, S().CoinCount);
}

int GlobalDataScript::NowLevel() {
  return S().NowLevel;
}
void GlobalDataScript::SetNowLevel(int v) {
  // ClearStage calls this with its own transaction open, so the two scopes nest.
  engine::PreferenceTransaction event;  // the level and its stage move together
  S().NowLevel = v;
  engine::Preferences::SetInt(SAVE_NOW_LEVEL, v);
  SetStageNum(v);
}

int GlobalDataScript::StageNum() {
  return S().StageNum;
}
// Leaves NowLevel alone, which lets RandamLevel replay another stage without changing the player's
// level.
void GlobalDataScript::SetStageNum(int v) {
  S().StageNum = v;
  engine::Preferences::SetInt(SAVE_STAGE_NUM, v);
}

int GlobalDataScript::StarCount() {
  return S().StarCount;
}
void GlobalDataScript::SetStarCount(int v) {
  S().StarCount = std::min(v, STAR_MAX);
  engine::Preferences::SetInt(SAVE_STAR_COUNT, S().StarCount);
}

int GlobalDataScript::GameProgress() {
  return S().GameProgress;
}
void GlobalDataScript::SetGameProgress(int v) {
  S().GameProgress = std::min(v, PROGRESS_MAX);
  engine::Preferences::SetInt(SAVE_GAME_PROGRESS, S().GameProgress);
}

const std::string& GlobalDataScript::SelectItemKeyName() {
  return S().SelectItemKeyName;
}
void GlobalDataScript::SetSelectItemKeyName(std::string v) {
  S().SelectItemKeyName = std::move(v);
  // Writes from the state because `v` has been moved from.
  engine::Preferences::SetString(SAVE_SELECT_OBJ, S().SelectItemKeyName);
}

int GlobalDataScript::TutorialFlg() {
  return S().TutorialFlg;
}
void GlobalDataScript::SetTutorialFlg(int v) {
  S().TutorialFlg = v;
  engine::Preferences::SetInt(SAVE_TUTORIAL_FLG, v);
}

int GlobalDataScript::VibeSelectFlg() {
  return S().VibeSelectFlg;
}
void GlobalDataScript::SetVibeSelectFlg(int v) {
  S().VibeSelectFlg = v;
  engine::Preferences::SetInt(SAVE_VIBE_SELECT, v);
}

// Stores any index, even one beyond the ladder; GetNowGachaPrice does the cutting.
void GlobalDataScript::SetGachaPriceIndex(int v) {
  S().GachaPriceIndex = v;
  engine::Preferences::SetInt(SAVE_GACHA_PRICE_INDEX, v);
}

// --- per-run values ---

int GlobalDataScript::TempCoin() {
  return S().TempCoin;
}
void GlobalDataScript::SetTempCoin(int v) {
  S().TempCoin = v;
}
int GlobalDataScript::TempStar() {
  return S().TempStar;
}
void GlobalDataScript::SetTempStar(int v) {
  S().TempStar = v;
}
GlobalDataScript::E_REWARD_ID GlobalDataScript::RewardID() {
  return S().RewardID;
}
void GlobalDataScript::SetRewardID(E_REWARD_ID v) {
  S().RewardID = v;
}
int GlobalDataScript::GameUpProgress() {
  return S().GameUpProgress;
}
void GlobalDataScript::SetGameUpProgress(int v) {
  S().GameUpProgress = v;
}
GlobalDataScript::E_GAME_MODE GlobalDataScript::GameMode() {
  return S().GameMode;
}
void GlobalDataScript::SetGameMode(E_GAME_MODE v) {
  S().GameMode = v;
}
int GlobalDataScript::BonusUpGameCoinRate() {
  return S().BonusUpGameCoinRate;
}
void GlobalDataScript::SetBonusUpGameCoinRate(int v) {
  S().BonusUpGameCoinRate = v;
}
int GlobalDataScript::GameMaxLevel() {
  return S().GameMaxLevel;
}
void GlobalDataScript::SetGameMaxLevel(int v) {
  S().GameMaxLevel = v;
}
const std::string& GlobalDataScript::GameSceneName() {
  return S().GameSceneName;
}
void GlobalDataScript::SetGameSceneName(std::string v) {
  S().GameSceneName = std::move(v);
}
engine::Color GlobalDataScript::UnownedItemColor() {
  return S().UnownedItemColor;
}
bool GlobalDataScript::CollectionGachaFlg() {
  return S().CollectionGachaFlg;
}
void GlobalDataScript::SetCollectionGachaFlg(bool v) {
  S().CollectionGachaFlg = v;
}
int GlobalDataScript::CollectionCoinNum() {
  return S().CollectionCoinNum;
}
void GlobalDataScript::SetCollectionCoinNum(int v) {
  S().CollectionCoinNum = v;
}
int GlobalDataScript::RouletteBlank() {
  return S().RouletteBlank;
}
void GlobalDataScript::SetRouletteBlank(int v) {
  S().RouletteBlank = v;
}
int GlobalDataScript::ProgressCoinNum() {
  return S().ProgressCoinNum;
}
void GlobalDataScript::SetProgressCoinNum(int v) {
  S().ProgressCoinNum = v;
}
bool GlobalDataScript::DebugFlg() {
  return S().DebugFlg;
}
void GlobalDataScript::SetDebugFlg(bool v) {
  S().DebugFlg = v;
}
bool GlobalDataScript::GameSkipFlg() {
  return S().GameSkipFlg;
}
void GlobalDataScript::SetGameSkipFlg(bool v) {
  S().GameSkipFlg = v;
}
bool GlobalDataScript::FailedSkipFlg() {
  return S().FailedSkipFlg;
}
void GlobalDataScript::SetFailedSkipFlg(bool v) {
  S().FailedSkipFlg = v;
}
bool GlobalDataScript::OneMoreFlg() {
  return S().OneMoreFlg;
}
void GlobalDataScript::SetOneMoreFlg(bool v) {
  S().OneMoreFlg = v;
}
bool GlobalDataScript::SkinsFlg() {
  return S().SkinsFlg;
}
void GlobalDataScript::SetSkinsFlg(bool v) {
  S().SkinsFlg = v;
}

// --- containers ---

const std::vector<std::shared_ptr<ItemObjScript>>& GlobalDataScript::ItemObjList() {
  return S().ItemObjList;
}
// A reference into the live state: edits change what GetNowGachaPrice returns. It is valid only
// until TestOnlyResetStaticState drops the state.
std::vector<int>& GlobalDataScript::GachaPrice() {
  return S().GachaPrice;
}
std::array<int, GlobalDataScript::ROULETTE_NUM>& GlobalDataScript::RouletteItemNum() {
  return S().RouletteItemNum;
}

// --- methods ---

bool GlobalDataScript::CheckRewardFlg(E_REWARD_ID rewardId) {
  // A request with another id stays pending for its own claimant. Asking for NONE returns true
  // when nothing is pending.
  if (S().RewardID != rewardId) return false;
  S().RewardID = E_REWARD_ID::NONE;
  return true;
}

void GlobalDataScript::ClearStage() {
  engine::PreferenceTransaction event;  // a crash books the clear whole or not at all
  // The temporaries must be added before they are zeroed below. The setters cut the sums: 99990
  // coins plus 50 become 99999, and a progress of 98 plus 5 becomes 100.
  SetCoinCount(CoinCount() + TempCoin());
  SetStarCount(StarCount() + TempStar());
  SetGameProgress(GameProgress() + GameUpProgress());
  SetTempCoin(0);
  SetTempStar(0);
  // Also moves StageNum to the new level, replacing any stage that RandamLevel drew.
  SetNowLevel(NextLevel());
}

int GlobalDataScript::NextLevel() {
  // Compares before adding, because LEVEL_MAX is the largest int and adding 1 to it would
  // overflow.
  return NowLevel() < LEVEL_MAX ? NowLevel() + 1 : LEVEL_MAX;
}

int GlobalDataScript::RandamLevel() {
  // The upper bound of Range is exclusive, hence the + 1: a GameMaxLevel of 20 draws from 1 to 20.
  // The draw is persisted through SetStageNum.
  SetStageNum(engine::Random::Range(1, GameMaxLevel() + 1));
  return StageNum();
}

void GlobalDataScript::InitItems(const std::vector<std::string>& icons,
                                 const std::vector<std::string>& prefabs) {
  // Checked before the list is cleared, so a mismatch keeps the old catalogue.
  if (icons.size() != prefabs.size()) {
    engine::log::Error("The number of items does not match.");
    return;
  }
  auto& list = S().ItemObjList;
  list.clear();
  for (size_t i = 0; i < icons.size(); ++i) {
    // Keys count from 1, so the first entry is "ItemObj1", the default selection. The constructor
    // reads the owned flag from the store, so ownership survives a rebuild, while shared pointers
    // handed out earlier still refer to the old objects.
    auto item = std::make_shared<ItemObjScript>(SAVE_ITEM_OBJ + std::to_string(i + 1));
    item->Init(icons[i], prefabs[i]);
    list.push_back(std::move(item));
  }
  // The first item is always owned, which gives the default selection something to wear. The flag
  // is written only the first time.
  if (!list.empty()) list.front()->OpenItem();
}

// Matches by key name only and does not ask whether the item is owned.
std::shared_ptr<ItemObjScript> GlobalDataScript::GetSelectItemObj() {
  for (const auto& item : S().ItemObjList)
    if (item->KeyName() == S().SelectItemKeyName) return item;
  return nullptr;
}

// Any stored flag other than GET_FLG_FALSE counts as owned, the same test OpenItem makes.
std::shared_ptr<ItemObjScript> GlobalDataScript::GetNotHaveItem() {
  for (const auto& item : S().ItemObjList)
    if (item->GetFlg() == ItemObjScript::GET_FLG_FALSE) return item;
  return nullptr;
}

int GlobalDataScript::GetNowGachaPrice() {
  // The reference stays valid across the setter calls below, which change the index but not the
  // ladder.
  const auto& prices = S().GachaPrice;
  if (prices.empty()) {
    // Only a caller that emptied the public ladder gets here; indexing it would crash.
    engine::log::Error("GlobalDataScript: the gacha price ladder is empty; the price is 0");
    return 0;
  }
  const int steps = static_cast<int>(prices.size());
  // Reading the price can write to the store. With ten prices, an index of 12 becomes 9, is saved
  // as 9 and yields 1000.
  if (S().GachaPriceIndex >= steps) SetGachaPriceIndex(steps - 1);
  // A negative step (only an edited save holds one) is the first step, written back like
  // the cut at the top so that the next draw climbs from there.
  if (S().GachaPriceIndex < 0) SetGachaPriceIndex(0);
  return prices[static_cast<size_t>(S().GachaPriceIndex)];
}

// May step past the end: from 9 it stores 10, and the next GetNowGachaPrice brings it back to 9,
// so the price stays at the top step.
void GlobalDataScript::UpdateGachaPrice() {
  SetGachaPriceIndex(S().GachaPriceIndex + 1);
}

// The preference store is not touched, so persisted values return on the next call while per-run
// values and the catalogue are lost.
void GlobalDataScript::TestOnlyResetStaticState() {
  Slot().reset();
}

}  // namespace Brimvale

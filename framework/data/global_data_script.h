#pragma once
// The process-wide game state: persisted counters mirrored into the preference store the
// moment they change, per-run values that every process starts afresh, the skin catalogue and
// the gacha price ladder. It has no instances; it initialises itself from the current
// preference store on the first call of any member and lives as long as the process.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/data/item_obj_script.h"

namespace Brimvale {

class GlobalDataScript {
 public:
  GlobalDataScript() = delete;

  static constexpr const char* FRAMEWORK_VER = "1.2.0";
  static constexpr int SCREEN_WIDTH = 1080;
  static constexpr int SCREEN_HEIGHT = 1920;
  static constexpr const char* SCENE_PROGRESS_RESULT = "ProgressResult";
  static constexpr const char* SCENE_STAR_ROULETTE = "StarRoulette";
  static constexpr const char* SCENE_ITEM_COLLECTION = "ItemCollection";
  static constexpr const char* RESOURCE_PREFAB_COIN_OBJ = "Framework/Prefab/CoinObj";
  static constexpr const char* RESOURCE_PREFAB_REWARD_UP = "Framework/Prefab/PnlRewardUp";
  static constexpr const char* RESOURCE_PREFAB_ADS_FAILED = "Framework/Prefab/PnlAdsFailed";
  static constexpr const char* RESOURCE_PREFAB_STORE_REVIEW = "Framework/Prefab/PnlStoreReview";
  static constexpr const char* RESOURCE_SPRITE_STARTRUE = "Framework/Graphics/star_true";
  static constexpr const char* RESOURCE_SPRITE_STARFALSE = "Framework/Graphics/star_false";
  static constexpr const char* RESOURCE_SPRITE_VIBE_ON = "Framework/Graphics/vibe_on";
  static constexpr const char* RESOURCE_SPRITE_VIBE_OFF = "Framework/Graphics/vibe_off";
  static constexpr const char* RESOURCE_SPRITE_ROULETTE_COIN = "Framework/Graphics/roulette_coin";
  static constexpr int COIN_MAX = 99999;
  static constexpr int STAR_MAX = 3;
  static constexpr int PROGRESS_MAX = 100;
  // The highest level: clears and skips stop there instead of running past the integer.
  static constexpr int LEVEL_MAX = INT32_MAX;
  static constexpr int VIBE_SELECT_FLG_NULL = 0;
  static constexpr int VIBE_SELECT_FLG_ON = 1;
  static constexpr int VIBE_SELECT_FLG_OFF = 2;
  static constexpr int ROULETTE_NUM = 6;

  // The stage's state.
  enum class E_GAME_MODE : int32_t {
    PLAY = 0,
    CLEAR = 1,
    BONUS_CLEAR = 2,
    REVIEW_CLEAR = 3,
    FAILED = 4,
    NEXT = 5,
  };

  // The one pending reward request: posted by a pointer-up handler, claimed by its owner.
  enum class E_REWARD_ID : int32_t {
    NONE = 0,
    SKIP = 1,
    CLEAR_BONUS = 2,
    STAR_ROULETTE = 3,
    PROGRESS_RESULT = 4,
    COINT_GET = 5,
    ITEM_GET_GACHA = 6,
  };

  // --- persisted values: the setters cut to the upper bound (none below) and write at once ---
  static int CoinCount();
  static void SetCoinCount(int v);  // at most COIN_MAX
  static int NowLevel();
  static void SetNowLevel(int v);  // also sets StageNum to v
  static int StageNum();
  static void SetStageNum(int v);
  static int StarCount();
  static void SetStarCount(int v);  // at most STAR_MAX
  static int GameProgress();
  static void SetGameProgress(int v);  // at most PROGRESS_MAX
  static const std::string& SelectItemKeyName();
  static void SetSelectItemKeyName(std::string v);
  static int TutorialFlg();
  static void SetTutorialFlg(int v);
  static int VibeSelectFlg();
  static void SetVibeSelectFlg(int v);

  // --- per-run values: plain assignment ---
  static int TempCoin();
  static void SetTempCoin(int v);
  static int TempStar();
  static void SetTempStar(int v);
  static E_REWARD_ID RewardID();
  static void SetRewardID(E_REWARD_ID v);
  static int GameUpProgress();
  static void SetGameUpProgress(int v);
  static E_GAME_MODE GameMode();
  static void SetGameMode(E_GAME_MODE v);
  static int BonusUpGameCoinRate();
  static void SetBonusUpGameCoinRate(int v);
  static int GameMaxLevel();
  static void SetGameMaxLevel(int v);
  static const std::string& GameSceneName();
  static void SetGameSceneName(std::string v);
  static engine::Color UnownedItemColor();
  static bool CollectionGachaFlg();
  static void SetCollectionGachaFlg(bool v);
  static int CollectionCoinNum();
  static void SetCollectionCoinNum(int v);
  static int RouletteBlank();
  static void SetRouletteBlank(int v);
  static int ProgressCoinNum();
  static void SetProgressCoinNum(int v);
  static bool DebugFlg();
  static void SetDebugFlg(bool v);
  static bool GameSkipFlg();
  static void SetGameSkipFlg(bool v);
  static bool FailedSkipFlg();
  static void SetFailedSkipFlg(bool v);
  static bool OneMoreFlg();
  static void SetOneMoreFlg(bool v);
  static bool SkinsFlg();
  static void SetSkinsFlg(bool v);

  // --- public containers ---
  // The skin catalogue in item-number order; InitItems rebuilds it.
  static const std::vector<std::shared_ptr<ItemObjScript>>& ItemObjList();
  // The gacha price ladder; the main scene refills it at every start.
  static std::vector<int>& GachaPrice();
  // Prize of each roulette slot in slot order; 0 marks the item slot.
  static std::array<int, ROULETTE_NUM>& RouletteItemNum();

  // --- methods ---
  // Claims the pending request if it is `rewardId`: true once, then the request is gone.
  static bool CheckRewardFlg(E_REWARD_ID rewardId);
  // Books a cleared stage: coins, stars and progress added, temporaries cleared, level + 1,
  // as one transaction of the preference store.
  static void ClearStage();
  // The level a clear or a skip moves on to (NowLevel + 1, at most LEVEL_MAX).
  static int NextLevel();
  // Draws a stage number from 1 to GameMaxLevel, stores it as StageNum and returns it.
  static int RandamLevel();

  // Rebuilds the catalogue from parallel lists; lists of different lengths change nothing.
  static void InitItems(const std::vector<std::string>& icons,
                        const std::vector<std::string>& prefabs);
  // The item the cleaner wears, or nullptr when SelectItemKeyName names none; callers fall
  // back to the first item.
  static std::shared_ptr<ItemObjScript> GetSelectItemObj();
  // The first item not owned in catalogue order, or nullptr when all are owned.
  static std::shared_ptr<ItemObjScript> GetNotHaveItem();
  static int GetNowGachaPrice();
  static void UpdateGachaPrice();

  // Tests only: forgets all state, so the next call initialises again from whatever
  // preference store is current, as a restarted process would.
  static void TestOnlyResetStaticState();

 private:
  static constexpr const char* SAVE_COIN_COUNT = "CoinCount";
  static constexpr const char* SAVE_NOW_LEVEL = "NowLevel";
  static constexpr const char* SAVE_STAGE_NUM = "StageNum";
  static constexpr const char* SAVE_STAR_COUNT = "StarCount";
  static constexpr const char* SAVE_GAME_PROGRESS = "GameProgress";
  static constexpr const char* SAVE_SELECT_OBJ = "SelectObj";
  static constexpr const char* SAVE_ITEM_OBJ = "ItemObj";
  static constexpr const char* SAVE_TUTORIAL_FLG = "TutorialFlg";
  static constexpr const char* SAVE_VIBE_SELECT = "VibeSelect";
  static constexpr const char* SAVE_GACHA_PRICE_INDEX = "GachaPriceIndex";
  static constexpr const char* RESOURCE_PREFAB_PATH = "Framework/Prefab/";
  static constexpr const char* RESOURCE_SPRITE_PATH = "Framework/Graphics/";

  // Every value behind the accessors, each with its default, which is also the default of
  // its preference key when the store has none (global_data_script.cpp).
  struct State;
  static std::unique_ptr<State> state_;
  static std::unique_ptr<State>& Slot();
  static State& S();
  [[gnu::noinline, gnu::cold]] static State& FirstUse();
  static void Initialise(State& s);

  static void SetGachaPriceIndex(int v);
};

}  // namespace Brimvale

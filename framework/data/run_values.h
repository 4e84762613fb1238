#pragma once
// The values a game's main scene sets in the data store each time it starts: the per-run
// values the store itself starts without (the last level of the random draw, the scene to
// return to), the item catalogue, the gacha price ladder and the reward amounts. The store
// keeps its own initial values until a main scene has applied these.
//
//   Brimvale::RunValues v;
//   v.gameMaxLevel = 10;
//   v.gameSceneName = "GameMain";
//   v.itemIcons = {...};  v.itemPrefabs = {...};   // parallel, one entry per item
//   v.gachaPrices = {100, 200, ...};
//   Brimvale::ApplyRunValues(v);                     // in the main scene's start-up
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/global_data_script.h"

namespace Brimvale {

struct RunValues {
  int gameMaxLevel = 0;
  int rouletteBlank = 10;
  int gameUpProgress = 5;
  std::string gameSceneName;
  // The catalogue: each item's picture and what it dresses (GlobalDataScript::InitItems).
  std::vector<std::string> itemIcons, itemPrefabs;
  // The gacha price ladder, replacing the store's.
  std::vector<int> gachaPrices;
  // Left empty, the store's own values stay.
  std::optional<std::array<int, GlobalDataScript::ROULETTE_NUM>> roulettePrizes;
  std::optional<int> progressCoinNum;
  std::optional<int> bonusUpGameCoinRate;
};

// Sets them in this order: the last level, the roulette's blank, the progress step, the scene
// name, the catalogue, the price ladder, then whichever reward amounts are given.
void ApplyRunValues(const RunValues& v);

}  // namespace Brimvale

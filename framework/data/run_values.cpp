/*
 * Copies the given values into the static data store one after another; the three optional amounts
 * are written only when they hold a value.
 */
#include "framework/data/run_values.h"

namespace Brimvale {

void ApplyRunValues(const RunValues& v) {
  using G = GlobalDataScript;
  G::SetGameMaxLevel(v.gameMaxLevel);
  G::SetRouletteBlank(v.rouletteBlank);
  G::SetGameUpProgress(v.gameUpProgress);
  G::SetGameSceneName(v.gameSceneName);
  G::InitItems(v.itemIcons, v.itemPrefabs);
  // Unlike the optionals below, an empty list is stored too and leaves no ladder.
  G::GachaPrice() = v.gachaPrices;
  if (v.roulettePrizes) G::RouletteItemNum() = *v.roulettePrizes;
  if (v.progressCoinNum) G::SetProgressCoinNum(*v.progressCoinNum);
  if (v.bonusUpGameCoinRate) G::SetBonusUpGameCoinRate(*v.bonusUpGameCoinRate);
}

}  // namespace Brimvale

#pragma once
// A saved number the game computes with, read back within the range it can hold: an edited or
// damaged save must not overflow a sum (a roulette slot of 2147483647 coins) or index past a
// list. A value outside the range is brought to its nearest end, with a warning naming the key
// and both values; an absent key gives `def`.
#include <string_view>

namespace Brimvale {

int SavedNumber(std::string_view key, int def, int lo, int hi);

}  // namespace Brimvale

/*
 * Reads one integer preference and forces it into the closed range lo to hi before a caller
 * computes with it.
 */
#include "framework/data/saved_number.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace Brimvale {

int SavedNumber(std::string_view key, int def, int lo, int hi) {
  const int v = engine::Preferences::GetInt(key, def);
  if (v >= lo && v <= hi) return v;
  // std::clamp needs lo <= hi. With a range of 0 to 999, a saved 2147483647 gives 999.
  const int in = std::clamp(v, lo, hi);
  engine::log::Warn("the save: the saved ", key, " ", v, " is outside ", lo, " to ", hi,
                    "; using ", in);
  return in;
}

}  // namespace Brimvale

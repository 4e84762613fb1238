#pragma once
// How long the lion takes to catch the cleaner on a stage that nobody touches: the stage
// checker's grade compares it with the time the shortest solution needs (stage_grade.h).
//
//   GameOptions o;  // headless, a fresh data directory, the stage file
//   std::optional<float> s = automation::CatchTimeLeftAlone(o);
//
// The process-wide stores are used as they stand, so give each measurement a fresh process or
// a reset store.
#include <optional>

#include "app/game_options.h"

namespace automation {

// Runs the game on `options` without input. Game seconds from the first frame a swipe counts
// (the opening's white cover starts to fade) to the lion's catch; nothing when the stage clears
// or `limit` seconds pass without a catch, or the run stops first.
std::optional<float> CatchTimeLeftAlone(const GameOptions& options, float limit = 60.0f);

}  // namespace automation

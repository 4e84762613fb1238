/*
 * Tests rising day limits and returns the name for the first one that fits.
 */
#include "stage/analytics/return_visit_event.h"

std::string_view ReturnVisitEvent(int64_t elapsedSeconds) {
  constexpr int64_t kDay = 86400;
  constexpr std::string_view kEvents[] = {"OneDay_LoginLevel", "TwoDay_LoginLevel",
                                          "ThreeDay_LoginLevel", "FourDay_LoginLevel",
                                          "FiveDay_LoginLevel"};
  // 86400 exceeds 86399 but not 172799, so day 1 gives "TwoDay_LoginLevel".
  for (int64_t day = 0; day < 5; ++day)
    if (elapsedSeconds <= (day + 1) * kDay - 1) return kEvents[day];
  return {};
}

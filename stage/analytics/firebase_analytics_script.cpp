/*
 * Turns the gap between the saved stamp and the current local time into a return-visit event sent
 * with the current level, then renews the stamp.
 */
#include "stage/analytics/firebase_analytics_script.h"

#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "framework/analytics/firebase_controller_script.h"
#include "framework/data/global_data_script.h"
#include "stage/analytics/return_visit_event.h"

void FirebaseAnalyticsScript::OnBeforeFirstUpdate() {
  if (engine::Preferences::HasKey(SAVE_NOW_TIME)) {
    // Subtracted in 64 bits: an edited stamp far in the past must not wrap into "yesterday".
    const int64_t elapsed = int64_t{ToUnixDateTime(engine::Platform::LocalNowSeconds())} -
                            engine::Preferences::GetInt(SAVE_NOW_TIME, 0);
    // An absence of 90000 s is past 86399 s and so gets the second day's event; from 432000 s on
    // the name is empty and nothing is sent.
    const std::string_view event = ReturnVisitEvent(elapsed);
    if (!event.empty())
      FirebaseControllerScript::FirebaseEventSend("Level", Brimvale::GlobalDataScript::NowLevel(),
                                                  event);
  }
  // Must come after the read above: storing first would make every absence look like zero seconds.
  // Without a saved stamp, this is all a start does.
  StoreNowTime();
}

void FirebaseAnalyticsScript::OnPauseChanged(bool /*paused*/) {
  StoreNowTime();
}

int FirebaseAnalyticsScript::ToUnixDateTime(int64_t localSeconds) {
  return static_cast<int>(static_cast<int32_t>(localSeconds));
}

void FirebaseAnalyticsScript::StoreNowTime() {
  engine::Preferences::SetInt(SAVE_NOW_TIME, ToUnixDateTime(engine::Platform::LocalNowSeconds()));
  engine::Preferences::Save();
}

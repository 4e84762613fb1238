#pragma once
// Keeps the stamp of the last moment the game was seen running ("NowTime", local wall-clock
// seconds) and, at start, reports how long the player stayed away. The stamp is written and
// saved at start and at every pause or resume: these are the store's only explicit saves.
#include <cstdint>

#include "engine/core/component.h"

class FirebaseAnalyticsScript : public engine::Component {
 public:
  void OnBeforeFirstUpdate() override;
  void OnPauseChanged(bool paused) override;

 private:
  static constexpr const char* SAVE_NOW_TIME = "NowTime";

  // Whole seconds of the local wall clock since 1970, as a 32-bit stamp.
  static int ToUnixDateTime(int64_t localSeconds);
  static void StoreNowTime();
};

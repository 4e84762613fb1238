/*
 * Plays the game frame by frame without input and measures how long the lion needs for its catch.
 * The clock starts on the first frame that finds the opening's cover fading. Stage and lion are
 * looked up again after each frame, because the stage can be replaced in between.
 */
#include "app/automation/catch_time.h"

#include <algorithm>

#include "app/automation/stage_controllers.h"
#include "app/game_app.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "framework/data/global_data_script.h"
#include "stage/opening/opning_manager.h"
#include "stage/play/lion_manager.h"
#include "stage/startup/game_main_script.h"

namespace automation {

std::optional<float> CatchTimeLeftAlone(const GameOptions& options, float limit) {
  using Brimvale::GlobalDataScript;
  GameApp app(options);
  if (!app.Start()) return std::nullopt;
  std::optional<double> playable;
  while (app.Frame()) {
    const double now = app.engine().total();
    const auto [main, opening] = FindStageControllers(app.engine().scene());
    const engine::SceneObject* stage = main ? main->LevelStage.get() : nullptr;
    // Until the cover fades the stage is built again on every full-white frame.
    if (!playable && stage && opening && opening->_whiteOut) playable = now;
    // Until the start is known, `limit` bounds the engine's total time; afterwards it bounds the
    // time since `playable`. With a limit of 60 and a start at 5, the run gives up past 65.
    if (!playable) {
      if (now > limit) return std::nullopt;
      continue;
    }
    const auto* lion = stage ? stage->FindInSubtree<LionManager>() : nullptr;
    if (lion && lion->_moveMode == LionManager::CATCH)
      return static_cast<float>(std::max(0.0, now - *playable));
    if (GlobalDataScript::GameMode() == GlobalDataScript::E_GAME_MODE::CLEAR ||
        now - *playable > limit)
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace automation

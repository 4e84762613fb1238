/*
 * Registers the three reward screens by scene name; each builder captures its own copy of the
 * config, because it may run long after the caller's ScreensConfig has gone out of scope.
 */
#include "framework/data/global_data_script.h"
#include "framework/scenes/screens.h"

namespace Brimvale {

void RegisterRewardScenes(engine::Engine& engine, const ScreensConfig& c) {
  engine.RegisterScene(GlobalDataScript::SCENE_STAR_ROULETTE,
                       [c](engine::Scene& s) { BuildStarRoulette(s, c); });
  engine.RegisterScene(GlobalDataScript::SCENE_PROGRESS_RESULT,
                       [c](engine::Scene& s) { BuildProgressResult(s, c); });
  engine.RegisterScene(GlobalDataScript::SCENE_ITEM_COLLECTION,
                       [c](engine::Scene& s) { BuildItemCollection(s, c); });
}

}  // namespace Brimvale

/*
 * Walks the scene's objects in one pass and keeps the first component of each kind, looking for
 * the two independently, so either pointer may come back null.
 */
#include "app/automation/stage_controllers.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "stage/opening/opning_manager.h"
#include "stage/startup/game_main_script.h"

namespace automation {

StageControllers FindStageControllers(const engine::Scene* scene) {
  StageControllers found;
  if (!scene) return found;
  scene->ForEachObject([&](engine::SceneObject& o) {
    if (!found.main) found.main = o.Find<GameMainScript>();
    if (!found.opening) found.opening = o.Find<OpningManager>();
  });
  return found;
}

}  // namespace automation

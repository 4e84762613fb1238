/*
 * Decides where a finished stage leads; full progress is tested before the stars, so one scene at
 * most is requested when both are due.
 */
#include "framework/hud/leave_stage.h"

#include "engine/core/engine.h"
#include "framework/data/global_data_script.h"

namespace Brimvale {

void LeaveStage() {
  if (GlobalDataScript::GameProgress() >= GlobalDataScript::PROGRESS_MAX) {
    engine::Engine::Get().LoadScene(GlobalDataScript::SCENE_PROGRESS_RESULT);
  } else if (GlobalDataScript::StarCount() == GlobalDataScript::STAR_MAX) {
    engine::Engine::Get().LoadScene(GlobalDataScript::SCENE_STAR_ROULETTE);
  }
  // Set on all three paths, with or without a scene load.
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::NEXT);
}

}  // namespace Brimvale

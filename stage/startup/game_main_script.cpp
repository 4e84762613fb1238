/*
 * Hands the run's fixed values to the data store once, then polls the game mode each frame. NEXT
 * acts as a request: the stage is swapped and the mode set to PLAY.
 */
#include "stage/startup/game_main_script.h"

#include "engine/core/log.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "framework/data/global_data_script.h"
#include "framework/data/run_values.h"

using Brimvale::GlobalDataScript;

void GameMainScript::OnCreated() {
  engine::Time::SetFrameRateGoal(60);
}

void GameMainScript::OnBeforeFirstUpdate() {
  Brimvale::RunValues v;
  v.gameMaxLevel = 10;
  v.rouletteBlank = 100;
  v.gameUpProgress = 5;
  v.gameSceneName = "GameMain";
  // Names count from 1: i = 0 gives "Icon/Player_1" and "Player/Player1", i = 4 the ones ending in
  // 5. Both lists grow together, so an index means the same item in each.
  for (int i = 0; i < 5; ++i) {
    v.itemIcons.push_back(PLAYER_ICON_PATH + std::to_string(i + 1));
    v.itemPrefabs.push_back(PLAYER_PREFAB_PATH + std::to_string(i + 1));
  }
  for (int p = 100; p <= 1000; p += 100) v.gachaPrices.push_back(p);
  Brimvale::ApplyRunValues(v);
}

void GameMainScript::OnUpdate() {
  if (GlobalDataScript::GameMode() != GlobalDataScript::E_GAME_MODE::NEXT) return;
  LoadLevelStage();
  // Set even when no stage could be loaded; otherwise the load and its error would repeat every
  // frame.
  GlobalDataScript::SetGameMode(GlobalDataScript::E_GAME_MODE::PLAY);
}

void GameMainScript::LoadLevelStage() {
  if (auto* old = LevelStage.get()) scene()->Destroy(old);
  // Cleared at once, so a failed load below leaves no reference to the destroyed stage.
  LevelStage.reset();
  auto tmpl = engine::AssetStore::LoadTemplate(LEVEL_STAGE_PREFAB +
                                              std::to_string(GlobalDataScript::StageNum()));
  if (!tmpl) {
    // From level 11 on there is no template: draw one of the designed stages and keep it.
    GlobalDataScript::RandamLevel();
    // The stage number is read again here to pick up the draw.
    tmpl = engine::AssetStore::LoadTemplate(LEVEL_STAGE_PREFAB +
                                           std::to_string(GlobalDataScript::StageNum()));
  }
  if (!tmpl) {
    engine::log::Error("GameMainScript: no stage template at '", LEVEL_STAGE_PREFAB,
                       GlobalDataScript::StageNum(), "', not even after the random draw");
  } else {
    LevelStage = scene()->Instantiate(*tmpl)->ref();
  }
  if (auto* cam = engine::Camera::Primary()) {
    cam->object()->SetPosition(kCameraPosition);
    cam->object()->SetAnglesInParent(kCameraAngles);
  }
}

#pragma once
// Start-up of the main scene: the frame rate, the per-run values of the data store, the item
// catalogue and the gacha prices; and the one stage instance of the scene, which it replaces
// whenever the game mode asks for a fresh stage (NEXT) or the opening ends (LoadLevelStage).
//
// Its scene has a camera tagged "MainView"; the opening's OpningManager sits on this object or
// below it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class GameMainScript : public engine::Component {
 public:
  const std::string LEVEL_STAGE_PREFAB = "StagePrefab/Stage";
  engine::Ref<engine::SceneObject> LevelStage;
  static constexpr const char* PLAYER_PREFAB_PATH = "Player/Player";
  static constexpr const char* PLAYER_ICON_PATH = "Icon/Player_";

  // Where the main camera stands over every stage.
  static constexpr engine::Vec3 kCameraPosition{0.0f, 19.7f, -6.8f};
  static constexpr engine::Vec3 kCameraAngles{71.875f, 0.0f, 0.0f};

  // Destroys the current stage, creates the one for the stored stage number (a random one when
  // there is no template for it) and places the main camera.
  void LoadLevelStage();

  void OnCreated() override;
  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

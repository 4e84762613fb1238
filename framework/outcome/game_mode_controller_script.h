#pragma once
// Turns the game mode of the data store into the panels around the stage, frame by frame,
// sends the player to a due reward scene when the main scene starts, and runs the review
// prompt for REVIEW_CLEAR.
//
// The main scene wires every panel and button below (an unwired one is simply left alone),
// GameReview (a template whose root carries a MsgboxScript), and holds a UI root named
// "Canvas" that the review box is put under.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"

namespace Brimvale {

class GameModeControllerScript : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> GameClearUI;
  engine::Ref<engine::SceneObject> GameFailedUI;
  std::shared_ptr<const engine::Template> GameReview;
  engine::Ref<engine::SceneObject> ClearBonusBtn;
  engine::Ref<engine::SceneObject> ClearBonusNoThanks;
  engine::Ref<engine::SceneObject> ClearRetry;
  engine::Ref<engine::SceneObject> ClearNext;
  engine::Ref<engine::SceneObject> PnlBg;
  engine::Ref<engine::SceneObject> BtnSkins;
  engine::Ref<engine::SceneObject> GameBtnSkip;
  engine::Ref<engine::SceneObject> FailedBtnSkip;
  engine::Ref<engine::SceneObject> PresentBox;
  engine::Ref<engine::SceneObject> MsgBox;  // the open review box, empty otherwise

  // Seconds between REVIEW_CLEAR and the prompt.
  static constexpr float REVIEW_DELAY = 1.0f;
  static constexpr const char* REVIEW_OK_CAPTION = "★5";
  static constexpr const char* REVIEW_CANCEL_CAPTION = "no thanks";

  GameModeControllerScript();

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

  void ReviewShow();
  void ReviewEvent();
  void CancelEvent();

  // The store's details page of this application.
  static std::string ReviewUrl();

 private:
  void ApplyLayout(int mode);
  void CloseBox();
};

}  // namespace Brimvale

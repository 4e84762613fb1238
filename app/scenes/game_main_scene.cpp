// The main scene "GameMain": the camera over the stage, the start-up component, the opening
// with its set piece, camera and white cover, and the canvas. The stage itself comes from the
// opening (or from a pending NEXT) through GameMainScript::LoadLevelStage.
#include "app/scenes/scenes.h"
#include "framework/ui/ui_kit.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_box.h"
#include "stage/opening/opening_set_piece.h"
#include "stage/startup/game_main_script.h"

namespace scenes {

void BuildGameMain(engine::Scene& scene) {
  using engine::Vec3;
  engine::SceneObject* cam = scene.CreateObject("MainView");
  cam->SetTag("MainView");
  auto* camera = cam->Attach<engine::Camera>();
  // Wide enough that a room five cells across fits the portrait view.
  camera->fieldOfView = 68.0f;
  cam->SetPosition(GameMainScript::kCameraPosition);
  cam->SetAnglesInParent(GameMainScript::kCameraAngles);

  engine::SceneObject* canvas = kit::Canvas(scene);
  kit::Music(scene, SweepGuardScreens().mainTune);

  engine::SceneObject* game = scene.CreateObject("GameMain");
  game->Attach<GameMainScript>();
  AddAnalytics(*game);

  // The white cover sits on top of everything on the canvas; transparent until the fade-in.
  engine::SceneObject* white = scene.CreateObject("WhiteScreen", canvas);
  auto* rect = white->Attach<engine::UIBox>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeOffset({0, 0});
  rect->SetAnchorOffset({0, 0});
  auto* img = white->Attach<engine::Image>();
  img->SetPicture("Framework/Graphics/white");
  img->color = {1, 1, 1, 0};
  img->catchesPointer = false;

  BuildOpening(scene, *game, *white);
  BuildGameMainUI(scene, *canvas);
  // The cover stays the last child of the canvas, so it is drawn over the HUD and panels.
  white->MoveToFront();
}

}  // namespace scenes

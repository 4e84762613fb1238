#include "stage/opening/opning_manager.h"

#include "engine/anim/anim_player.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "stage/startup/game_main_script.h"

OpningManager::OpningManager() {
  RegisterMethod("FinishOpening", [this] { FinishOpening(); });
}

void OpningManager::FinishOpening() {
  // The set piece stops where it is.
  if (auto* a = object()->Find<engine::AnimPlayer>()) a->SetEnabled(false);
  _whiteIn = true;
}

void OpningManager::OnBeforeFirstUpdate() {
  if (auto* w = WhiteScreen.get())
    if (auto* img = w->Find<engine::Image>()) imgWhite = img->ref<engine::Image>();
}

void OpningManager::OnUpdate() {
  float dt = engine::Time::Delta();
  if (_whiteOut) {
    _screenColor -= dt;
    SetCover(_screenColor);
    if (_screenColor < 0.0f) {
      engine::SceneObject* root = object()->parent();
      scene()->Destroy(root ? root : object());
    }
  } else if (_whiteIn) {
    _screenColor += dt;
    SetCover(_screenColor);
    if (_screenColor > 1.0f) SwitchToStage();
    if (_screenColor > 1.5f) _whiteOut = true;
  }
}

// Runs on every fade-in frame above full white; each run replaces the stage of the frame
// before, so the stage that stays is the one loaded as the fade-out is armed.
void OpningManager::SwitchToStage() {
  if (auto* cam = object()->Find<engine::Camera>()) object()->Detach(cam);
  for (auto* ref : {&Lion, &Fly, &Player, &Exclamation, &Poop, &yogore, &Stone, &Floor, &Wall})
    if (auto* o = ref->get()) o->SetLive(false);
  if (auto* main = object()->FindInAncestors<GameMainScript>()) main->LoadLevelStage();
}

void OpningManager::SetCover(float alpha) {
  if (auto* img = imgWhite.get()) img->color = engine::Color{1.0f, 1.0f, 1.0f, alpha};
}

/*
 * Start-up finds the animator and the label, then fits both to the level; after that each frame
 * only watches the pointer. A press decides IsRay by ray cast, and the next release destroys the
 * hint if it is set.
 */
#include "stage/play/tutorial_manager.h"

#include "engine/anim/anim_player.h"
#include "engine/core/pointer.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast.h"
#include "engine/render/camera.h"
#include "engine/ui/text_label.h"
#include "framework/data/global_data_script.h"

void TutorialManager::OnBeforeFirstUpdate() {
  if (auto* a = object()->FindInSubtree<engine::AnimPlayer>())
    TutorialAnimator = a->ref<engine::AnimPlayer>();
  if (auto* t = object()->FindInSubtree<engine::TextLabel>())
    TutorialText = t->ref<engine::TextLabel>();
  // Levels other than 1 and 2 leave the label's text and the animator's flags untouched.
  int level = Brimvale::GlobalDataScript::NowLevel();
  if (level == 1) {
    if (auto* t = TutorialText.get()) t->SetText(TAP_STRING);
  } else if (level == 2) {
    if (auto* t = TutorialText.get()) t->SetText(SLIDE_STRING);
    if (auto* a = TutorialAnimator.get()) a->SetFlag("Slide", true);
  }
}

void TutorialManager::OnUpdate() {
  if (engine::Pointer::WentDown()) {
    IsRay = false;
    engine::RayHit hit;
    engine::SceneObject* target = ObjPlayer.get();
    // With no camera, no ObjPlayer or no hit, IsRay keeps the false set above, so the release does
    // nothing.
    if (auto* cam = engine::Camera::Primary();
        cam && target &&
        engine::Physics::CastRay(cam->RayThroughScreen(engine::Pointer::Position()),
                                 engine::Physics::kUnlimited, hit))
      IsRay = hit.collider == target->FindInSubtree<engine::Collider>();
  }
  if (engine::Pointer::WentUp() && IsRay) scene()->Destroy(object());
}

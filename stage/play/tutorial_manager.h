#pragma once
// The hint that asks the player to press on ObjPlayer ("Tap here!" on level 1, "Slide and
// release!" on level 2 with the hint animation's "Slide" flag set); it goes away once a press
// on ObjPlayer is released, wherever the release happens.
//
// Its object or a child carries an AnimPlayer (the hint animation) and a TextLabel label. Wired:
// ObjPlayer, an object with a collider (the first one found on it or below it counts).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class AnimPlayer;
class TextLabel;
}  // namespace engine

class TutorialManager : public engine::Component {
 public:
  engine::Ref<engine::AnimPlayer> TutorialAnimator;
  engine::Ref<engine::TextLabel> TutorialText;
  std::string TAP_STRING = "Tap here!";
  std::string SLIDE_STRING = "Slide and release!";
  bool IsRay = false;
  engine::Ref<engine::SceneObject> ObjPlayer;

  // Write-only access to ObjPlayer.
  void _objPlayer(engine::SceneObject* o) {
    ObjPlayer = o ? o->ref() : engine::Ref<engine::SceneObject>();
  }

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

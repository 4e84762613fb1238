#pragma once
// The opening of every visit to the main scene. When the opening animation calls
// "FinishOpening", the white cover fades in; above full white the opening's camera goes, the
// set piece is hidden and the stage is loaded (on each such frame, the last load stays); past
// 1.5 the cover fades out, and below 0 the opening's root is destroyed.
//
// Its object carries the opening's Camera and its AnimPlayer; that object's parent is the
// opening's root. A GameMainScript sits on this object or an ancestor, but not on the root.
// Wired: the set piece (Lion, Fly, Player, Exclamation, Poop, yogore, Stone, Floor, Wall) and
// WhiteScreen, an object with an Image that is transparent until the fade-in.
//
// Named methods (animation events): "FinishOpening".
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Image;
}

class OpningManager : public engine::Component {
 public:
  OpningManager();

  engine::Ref<engine::SceneObject> Lion;
  engine::Ref<engine::SceneObject> Fly;
  engine::Ref<engine::SceneObject> Player;
  engine::Ref<engine::SceneObject> Exclamation;
  engine::Ref<engine::SceneObject> Poop;
  engine::Ref<engine::SceneObject> yogore;
  engine::Ref<engine::SceneObject> Stone;
  engine::Ref<engine::SceneObject> Floor;
  engine::Ref<engine::SceneObject> Wall;
  engine::Ref<engine::SceneObject> WhiteScreen;
  engine::Ref<engine::Image> imgWhite;
  bool _whiteIn = false;
  bool _whiteOut = false;
  float _screenColor = 0.0f;

  void FinishOpening();

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;

 private:
  void SetCover(float alpha);
  void SwitchToStage();
};

#pragma once
// The level-1 hint that goes away after the player's first drag that starts on a stone. On any
// other level it removes itself before its first frame. Nothing else is needed on its object.
#include "engine/core/component.h"
#include "engine/core/math.h"

class Tutorial : public engine::Component {
 public:
  bool IsRay = false;
  engine::Vec2 _posTap{0.0f};

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
};

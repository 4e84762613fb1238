#pragma once
// Advances every animator of the current scene in the LateStep of each frame, in creation
// order (engine/anim/anim_player.h says what one step does).
#include <vector>

#include "engine/core/system.h"

namespace engine {

class AnimPlayer;

class AnimationSystem : public System {
 public:
  void LateStep(float dt) override;
  // After the navigation agents of the same phase.
  int Priority() const override { return 10; }

 private:
  std::vector<AnimPlayer*> live_;  // this step's animators (kept to reuse its room)
};

}  // namespace engine

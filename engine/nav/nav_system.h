#pragma once
// The navigation system: in the late step of every frame it brings the active surface's
// obstacles up to date and moves every active agent of the current scene, in creation order.
#include "engine/core/system.h"

namespace engine {

class NavSystem : public System {
 public:
  void LateStep(float dt) override;
  // Agents move before animations advance, which run in the same phase.
  int Priority() const override { return -100; }
};

}  // namespace engine

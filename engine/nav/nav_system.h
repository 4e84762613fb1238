#pragma once
// The navigation system: in the late step of every frame it brings the active surface's
// obstacles up to date and moves every active agent of the current scene, in creation order.
#include <vector>

#include "engine/core/system.h"

namespace engine {

class NavAgent;

class NavSystem : public System {
 public:
  void LateStep(float dt) override;
  // Agents move before animations advance, which run in the same phase.
  int Priority() const override { return -100; }

 private:
  std::vector<NavAgent*> agents_;  // this frame's agents, a snapshot
};

}  // namespace engine

#pragma once
// A 3D star in a stage (pickup.h): its child "Star" spins about its own y axis until the
// pick-up, which counts one star.
#include "framework/pickups/pickup.h"

namespace Brimvale {

class StarControllerScript : public Pickup {
 public:
  StarControllerScript()
      : Pickup({.visibleChild = "Star", .flat = false,
                .star = true, .spinAxis = {0, 1, 0}}) {}
  engine::Ref<engine::SceneObject>& Star = visible_;
  engine::AnimPlayer*& StarAnim = visibleAnim_;
};

}  // namespace Brimvale

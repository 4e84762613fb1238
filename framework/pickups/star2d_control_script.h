#pragma once
// A flat star taking part in 2D physics (pickup.h): its picture is the child "Star2D"; the
// pick-up counts one star.
#include "framework/pickups/pickup.h"

namespace Brimvale {

class Star2dControlScript : public Pickup {
 public:
  Star2dControlScript()
      : Pickup({.visibleChild = "Star2D", .flat = true,
                .star = true, .spinAxis = {}}) {}
  engine::Ref<engine::SceneObject>& Star = visible_;
};

}  // namespace Brimvale

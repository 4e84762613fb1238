#pragma once
// A flat coin taking part in 2D physics (pickup.h): its picture is the child "Coin2D"; the
// pick-up counts one coin.
#include "framework/pickups/pickup.h"

namespace Brimvale {

class Coin2dControlScript : public Pickup {
 public:
  Coin2dControlScript()
      : Pickup({.visibleChild = "Coin2D", .flat = true,
                .star = false, .spinAxis = {}}) {}
  engine::Ref<engine::SceneObject>& Coin = visible_;
};

}  // namespace Brimvale

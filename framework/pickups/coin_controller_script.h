#pragma once
// A 3D coin in a stage (pickup.h): its child "Coin" spins about its own z axis until the
// pick-up, which counts one coin.
#include "framework/pickups/pickup.h"

namespace Brimvale {

class CoinControllerScript : public Pickup {
 public:
  CoinControllerScript()
      : Pickup({.visibleChild = "Coin", .flat = false,
                .star = false, .spinAxis = {0, 0, 1}}) {}
  engine::Ref<engine::SceneObject>& Coin = visible_;
  engine::AnimPlayer*& CoinAnim = visibleAnim_;
};

}  // namespace Brimvale

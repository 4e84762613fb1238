#pragma once
// The clear panel's bonus button: a rewarded multiplication of the coins picked up in the
// stage. The press posts CLEAR_BONUS; this component claims it in its next frame update,
// multiplies the stage's coins, books the clear, counts the HUD up with the coin fly-in and
// leaves the stage when the fly-in ends.
//
// Put a CoinGetAnimScript on the same object; wire TxtNum (the "x5" label) and bind
// PointerUpUI to the button's pointer-up.
#include "engine/core/component.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class CoinGetAnimScript;

class BtnGameClearBonusScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnGameClearBonusScript();

  engine::TextLabel* TxtNum = nullptr;
  CoinGetAnimScript* CoinAnim = nullptr;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
  void PointerUpUI();
};

}  // namespace Brimvale

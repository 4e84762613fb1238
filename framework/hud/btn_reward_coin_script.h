#pragma once
// The in-play reward-coin button: a rewarded payment of CollectionCoinNum coins, offered only
// when that number is above 0 (otherwise the button hides itself for good). A press posts
// COINT_GET only while the fly-in is idle, so payments never overlap; the claim pays and
// starts the fly-in, and the button can be pressed again once the fly-in has ended.
//
// Put a CoinGetAnimScript on the same object; wire TxtNum (the "+30" label) and bind
// PointerUpUI to the button's pointer-up.
#include "engine/core/component.h"

namespace engine {
class TextLabel;
}

namespace Brimvale {

class CoinGetAnimScript;

class BtnRewardCoinScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnRewardCoinScript();

  engine::TextLabel* TxtNum = nullptr;
  CoinGetAnimScript* CoinAnim = nullptr;

  void OnBeforeFirstUpdate() override;
  void OnUpdate() override;
  void PointerUpUI();
};

}  // namespace Brimvale

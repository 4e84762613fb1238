#pragma once
// The skip button (in play and on the failure panel): a rewarded skip of the level. The press
// posts SKIP; the claim in this component's next frame update drops the stage's pick-ups,
// raises the level and asks for a fresh stage. A skip never leads to a reward scene.
//
// Bind PointerUpUI to the button's pointer-up.
#include "engine/core/component.h"

namespace Brimvale {

class BtnSkipScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnSkipScript();

  void OnUpdate() override;
  void PointerUpUI();
};

}  // namespace Brimvale

#pragma once
// Books the cleared stage and moves on (to a due reward scene, then the next stage). Bind
// PointerUpUI to the button's pointer-up; a SoundSource on the same object, if any, plays.
#include "engine/core/component.h"

namespace Brimvale {

class BtnNextLvScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnNextLvScript();

  void PointerUpUI();
};

}  // namespace Brimvale

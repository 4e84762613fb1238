#pragma once
// Plays the same stage afresh, dropping what was picked up in it. Bind PointerUpUI to the
// button's pointer-up; a SoundSource on the same object, if any, plays.
#include "engine/core/component.h"

namespace Brimvale {

class BtnRetryScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnRetryScript();

  void PointerUpUI();
};

}  // namespace Brimvale

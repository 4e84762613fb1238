#pragma once
// Back to the scene named by GameSceneName (the main scene). Bind PointerUpUI to the
// button's pointer-up; a SoundSource on the same object, if any, plays on release.
#include "engine/core/component.h"

namespace Brimvale {

class BtnGameBackScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnGameBackScript();

  void PointerUpUI();
};

}  // namespace Brimvale

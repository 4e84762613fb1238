#pragma once
// The vibration switch: flips between on and off, stores the choice and shows it. With no
// choice stored (the default) the button hides itself. Nothing in the game vibrates; the
// setting is only kept.
//
// Wire ImgVibe (the image showing the state) and bind PointerUpUI to the button's pointer-up.
#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace Brimvale {

class BtnSelectVibeScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnSelectVibeScript();

  engine::Image* ImgVibe = nullptr;

  void OnBeforeFirstUpdate() override;
  void PointerUpUI();
};

}  // namespace Brimvale

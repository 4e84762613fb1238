#pragma once
// Opens the item collection, dropping the coins and stars picked up in the unfinished stage.
// Bind PointerUpUI to the button's pointer-up; a SoundSource on the same object, if any, plays.
#include "engine/core/component.h"

namespace Brimvale {

class BtnNextCollectionScript : public engine::Component {
 public:
  // Registers the handlers as named methods, so a scene can bind them by name.
  BtnNextCollectionScript();

  void PointerUpUI();
};

}  // namespace Brimvale

#pragma once
// An event trigger that shows it is held: while pressed, its element and everything under it
// draw darker and slightly smaller about the element's centre. Only the drawing changes; the
// element's colour and scale stay what the game set.
#include "engine/core/math.h"
#include "engine/ui/pointer_reactions.h"

namespace engine {

class Button final : public PointerReactions {
 public:
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  float pressedScale = 0.95f;
};

}  // namespace engine

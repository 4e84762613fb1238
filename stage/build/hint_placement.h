#pragma once
// Keeps a stage hint's caption readable and off the characters: each frame it checks the
// caption's rectangle against the screen rectangles of the cleaner and the lion (tag "Player",
// "Lion") and, when one of them is under it or it leaves the screen, moves the caption to the
// first free place of a few around the stone it points at (above, below, further out, to the
// sides), or where it covers least when none is free. It keeps its place while that stays
// free, so it does not jump about.
//
// Put it on the caption element (a child of the hint that follows the stone).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_box.h"

namespace stagefile {

class HintPlacement : public engine::Component {
 public:
  // Anchored positions to try, in order of preference (pixels from the hint's centre).
  std::vector<engine::Vec2> places{{0, 0},   {0, -330},    {0, 200},
                                   {0, -520}, {-220, -160}, {220, -160}};

  int place() const { return place_; }
  // The screen rectangles (layout pixels) of the characters now.
  static std::vector<engine::UIRect> CharacterRects(engine::SceneObject& any);

  void OnUpdate() override;

 private:
  // `pos`, moved sideways just enough to keep the caption clear of the screen's sides.
  engine::Vec2 KeptInside(engine::Vec2 pos) const;
  // How much of the characters the caption would cover at `pos` (0: free; off the screen:
  // more than any cover).
  float Cover(engine::Vec2 pos, const std::vector<engine::UIRect>& characters) const;
  int place_ = 0;
};

}  // namespace stagefile

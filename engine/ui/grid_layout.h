#pragma once
// Lays out the active children of its element in a grid, in child order (the order in which
// they were added), left to right and top to bottom from the upper-left corner. Each child is
// anchored and pivoted at its upper left and given the cell size. With fitHeight the element's
// own height grows to hold every row (the content of a scroll list).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GridLayout final : public Component {
 public:
  Vec2 cellSize{200.0f, 200.0f};
  Vec2 spacing{20.0f, 20.0f};
  // Left, top inset of the first cell; right and bottom inset count for fitHeight.
  Vec2 paddingTopLeft{20.0f, 20.0f};
  float paddingBottom = 20.0f;
  // Columns per row; 0 fits as many as the width allows (at least one).
  int columns = 0;
  bool fitHeight = true;

  int ColumnCount() const;
  // Places the children now (the UI layout pass calls it whenever the scene's shape changed).
  // The fields above are read then: set them before the grid's first layout.
  void Apply();
};

}  // namespace engine

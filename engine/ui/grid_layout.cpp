/*
 * Places live children in row-major cells measured from the parent's upper-left corner, then
 * optionally sets the parent's height to fit the rows. Setters are called only where a value
 * differs, so a repeated pass over a settled grid writes nothing.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_box.h"

namespace engine {

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const UIBox* rt = object()->Find<UIBox>();
  if (!rt) return 1;
  const float width = rt->size().x - paddingTopLeft.x * 2;
  // The last column needs no gap after it, hence the added spacing: width 700 with the defaults
  // gives (660 + 20) / 220, so 3 columns.
  const int n = int(std::floor((width + spacing.x) / std::max(1.0f, cellSize.x + spacing.x)));
  return std::max(1, n);
}

void GridLayout::Apply() {
  UIBox* own = object()->Find<UIBox>();
  if (!own) return;
  const int cols = ColumnCount();
  int index = 0;
  for (const auto& child : object()->children()) {
    // Skipped before the index advances, so hidden children leave no hole.
    if (!child->liveFlag() || child->destroyPending()) continue;
    UIBox* rt = child->Find<UIBox>();
    if (!rt) rt = child->Attach<UIBox>();
    const int col = index % cols, row = index / cols;
    ++index;
    if (rt->anchorLow() != Vec2(0, 1) || rt->anchorHigh() != Vec2(0, 1))
      rt->SetAnchors({0, 1}, {0, 1});
    if (rt->pivot() != Vec2(0, 1)) rt->SetPivot({0, 1});
    if (rt->sizeOffset() != cellSize) rt->SetSizeOffset(cellSize);
    const Vec2 p(paddingTopLeft.x + col * (cellSize.x + spacing.x),
                 -(paddingTopLeft.y + row * (cellSize.y + spacing.y)));
    if (rt->anchorOffset() != p) rt->SetAnchorOffset(p);
  }
  if (fitHeight) {
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = (index + cols - 1) / cols;
    const float h =
        paddingTopLeft.y + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    Vec2 s = own->size();
    if (s.y != h) own->SetSize({s.x, h});
  }
}

}  // namespace engine

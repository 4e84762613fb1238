#pragma once
// Triangles of the image shapes, in element space: plain, nine-sliced, filled (horizontal,
// vertical, radial) and rounded rectangles. Texture coordinates put (0, 0) at the picture's
// top-left; element space has y up.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw2d.h"
#include "engine/ui/ui_box.h"

namespace engine {

enum class FillPath { Horizontal, Vertical, Around };
// Where filling starts. Horizontal: Left / Right; vertical: Bottom / Top; radial: the side
// whose midpoint the sweep starts from.
enum class FillStart { Bottom, Right, Top, Left };

namespace image_geometry {

void Simple(const UIRect& r, Color c, std::vector<Vertex2D>& out);
// Nine slices: a frame `border` layout pixels wide (never more than half the rectangle) keeps
// its size while the middle stretches; `borderUV` is the frame's share of the picture.
void Sliced(const UIRect& r, Color c, float border, Vec2 borderUV, std::vector<Vertex2D>& out);
// A share `amount` (clamped to [0, 1]) of the rectangle. Radial fills sweep a clock hand from
// the centre, clockwise or not; the share is exact at every eighth of a turn.
void Filled(const UIRect& r, Color c, FillPath method, FillStart origin, bool clockwise,
            float amount, std::vector<Vertex2D>& out);
// A rectangle with corners rounded to `radius` (clamped to half the shorter side).
void Rounded(const UIRect& r, Color c, float radius, std::vector<Vertex2D>& out);

}  // namespace image_geometry
}  // namespace engine

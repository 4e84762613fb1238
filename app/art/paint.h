#pragma once
// Drawing shapes into pictures with smooth (supersampled) edges. Coordinates are picture
// pixels with the origin at the top left.
#include <functional>
#include <vector>

#include "engine/render/picture.h"

namespace art {

using engine::Color;
using engine::Picture;
using engine::Vec2;

// Fills every pixel of the box [x0, x1) x [y0, y1) by the share of its 4 x 4 sub-samples that
// `inside` accepts.
void Fill(Picture& p, float x0, float y0, float x1, float y1,
          const std::function<bool(float, float)>& inside, Color c);
void Circle(Picture& p, Vec2 centre, float radius, Color c);
void Ring(Picture& p, Vec2 centre, float outer, float inner, Color c);
void RoundRect(Picture& p, Vec2 min, Vec2 max, float radius, Color c);
void Polygon(Picture& p, const std::vector<Vec2>& points, Color c);
// A star with `points` tips, the first pointing up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points = 5);
// A thick line with round caps.
void Line(Picture& p, Vec2 a, Vec2 b, float width, Color c);
// Lighter or darker version of a colour (amount > 0 towards white, < 0 towards black).
Color Shade(Color c, float amount);

}  // namespace art

#pragma once
// Drawing shapes into pictures with smooth (supersampled) edges. Coordinates are picture
// pixels with the origin at the top left.
#include <algorithm>
#include <cmath>
#include <vector>

#include <functional>
#include <string>

#include "engine/render/picture.h"

namespace art {

using engine::Color;
using engine::Picture;
using engine::Vec2;

// Sub-samples per pixel along each axis, at (x + (s + 0.5) / kSamples, ...).
inline constexpr int kSamples = 4;

// How a shape's inside test may be used.
enum class Outline {
  Any,     // any shape: every sub-sample is tested
  Convex,  // a convex shape: a pixel whose four corner sub-samples are inside is wholly inside
};

// Fills every pixel of the box [x0, x1) x [y0, y1) by the share of its sub-samples for which
// `inside(x, y)` is true. `inside` is called directly (a lambda, never a std::function), so the
// per-sample test costs what its own arithmetic does.
template <class Inside>
void Fill(Picture& p, float x0, float y0, float x1, float y1, const Inside& inside, Color c,
          Outline outline = Outline::Any) {
  constexpr float kStep = 1.0f / kSamples;
  constexpr float kFirst = 0.5f * kStep, kLast = (kSamples - 0.5f) * kStep;
  constexpr int kAll = kSamples * kSamples;
  const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  const int ix1 = std::min(p.width, int(std::ceil(x1)));
  const int iy1 = std::min(p.height, int(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float fx = float(x), fy = float(y);
      int hits = 0;
      if (outline == Outline::Convex && inside(fx + kFirst, fy + kFirst) &&
          inside(fx + kLast, fy + kFirst) && inside(fx + kFirst, fy + kLast) &&
          inside(fx + kLast, fy + kLast)) {
        hits = kAll;
      } else {
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx)
            hits += inside(fx + (sx + 0.5f) / kSamples, fy + (sy + 0.5f) / kSamples);
      }
      if (hits == 0) continue;
      Color k = c;
      k.a *= hits / float(kAll);
      p.Blend(x, y, k);
    }
  p.Touch();
}

void Circle(Picture& p, Vec2 centre, float radius, Color c);
void Ring(Picture& p, Vec2 centre, float outer, float inner, Color c);
void RoundRect(Picture& p, Vec2 min, Vec2 max, float radius, Color c);
// Even-odd rule, so a polygon may cross itself.
void Polygon(Picture& p, const std::vector<Vec2>& points, Color c);
// A star with `points` tips, the first pointing up.
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points = 5);
// A thick line with round caps.
void Line(Picture& p, Vec2 a, Vec2 b, float width, Color c);
// Lighter or darker version of a colour (amount > 0 towards white, < 0 towards black).
Color Shade(Color c, float amount);

// A picture painted by the art kit's workers from registration on (made_ahead.h), so the first
// screen does not wait for its painting.
void PaintAhead(const std::string& path, int w, int h, std::function<void(Picture&)> paint);

}  // namespace art

/*
 * Rasterises simple shapes into a Picture. Each shape function derives a bounding box and a
 * point-inside test and hands both to Fill, which does all the pixel writing. StarPoints only
 * builds an outline for Polygon, and Shade only computes a colour. Shapes are blended in call
 * order, so callers paint from back to front.
 */
#include "app/art/paint.h"

#include <algorithm>
#include <cmath>

namespace art {

void Fill(Picture& p, float x0, float y0, float x1, float y1,
          const std::function<bool(float, float)>& inside, Color c) {
  // Clipped to the picture, so a shape may overhang: a box ending at y = 130 in a 128-high picture
  // stops at 128.
  const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  const int ix1 = std::min(p.width, int(std::ceil(x1))), iy1 = std::min(p.height, int(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
      if (hits == 0) continue;
      Color k = c;
      // Coverage scales the colour's own alpha: 8 of 16 hits halve it.
      k.a *= hits / 16.0f;
      p.Blend(x, y, k);
    }
  p.Touch();
}

void Circle(Picture& p, Vec2 o, float r, Color c) {
  Fill(p, o.x - r, o.y - r, o.x + r, o.y + r,
       [&](float x, float y) { return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y) <= r * r; }, c);
}

void Ring(Picture& p, Vec2 o, float outer, float inner, Color c) {
  Fill(p, o.x - outer, o.y - outer, o.x + outer, o.y + outer,
       [&](float x, float y) {
         const float d = (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y);
         return d <= outer * outer && d >= inner * inner;
       },
       c);
}

void RoundRect(Picture& p, Vec2 mn, Vec2 mx, float r, Color c) {
  // A radius above half the shorter side would cross the clamp bounds below, which std::clamp does
  // not allow.
  r = std::min({r, (mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f});
  Fill(p, mn.x, mn.y, mx.x, mx.y,
       [&](float x, float y) {
         // Distance to the nearest point of the inset rectangle, so only the corners come out
         // round.
         const float cx = std::clamp(x, mn.x + r, mx.x - r), cy = std::clamp(y, mn.y + r, mx.y - r);
         return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
       },
       c);
}

void Polygon(Picture& p, const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  Vec2 mn = pts[0], mx = pts[0];
  for (Vec2 q : pts) mn = glm::min(mn, q), mx = glm::max(mx, q);
  Fill(p, mn.x, mn.y, mx.x, mx.y,
       [&](float x, float y) {
         // Even-odd crossing test.
         bool in = false;
         for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
           const Vec2 a = pts[i], b = pts[j];
           // Horizontal edges fail the first test, so the division never sees b.y == a.y.
           if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
         }
         return in;
       },
       c);
}

std::vector<Vec2> StarPoints(Vec2 o, float outer, float inner, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards; five points give 36-degree
    // steps.
    const float a = -1.5707963f + 3.14159265f * i / points;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back(o + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return v;
}

void Line(Picture& p, Vec2 a, Vec2 b, float w, Color c) {
  const float r = w * 0.5f;
  const Vec2 mn = glm::min(a, b) - Vec2(r), mx = glm::max(a, b) + Vec2(r);
  const Vec2 d = b - a;
  // The floor avoids dividing by zero when a equals b, which draws a dot.
  const float len2 = std::max(1e-6f, glm::dot(d, d));
  Fill(p, mn.x, mn.y, mx.x, mx.y,
       [&](float x, float y) {
         const Vec2 q(x, y);
         const float t = std::clamp(glm::dot(q - a, d) / len2, 0.0f, 1.0f);
         const Vec2 e = q - (a + d * t);
         return glm::dot(e, e) <= r * r;
       },
       c);
}

Color Shade(Color c, float k) {
  // For example, 0.8 becomes 0.9 at k = 0.5 and 0.6 at k = -0.25.
  auto f = [k](float v) { return k >= 0 ? v + (1 - v) * k : v * (1 + k); };
  return Color{f(c.r), f(c.g), f(c.b), c.a};
}

}  // namespace art

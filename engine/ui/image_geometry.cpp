/*
 * Appends triangles for plain, nine-slice, partly filled and rounded rectangles to a caller's
 * vertex list, which is never cleared here. Layout y grows upwards while texture v grows
 * downwards, so v is flipped throughout. Axis-aligned pieces go through QuadUV with explicit
 * coordinates; radial fills and rounded corners are fans around the centre, where Tri derives the
 * coordinates from each point's place in the whole rectangle.
 */
#include "engine/ui/image_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::image_geometry {
namespace {

Vec2 UV(const UIRect& r, Vec2 p) {
  // The floor avoids dividing by zero on a flat rectangle.
  const Vec2 s = glm::max(r.size(), Vec2(1e-6f));
  return {(p.x - r.min.x) / s.x, 1.0f - (p.y - r.min.y) / s.y};
}

void Tri(const UIRect& r, Color c, Vec2 a, Vec2 b, Vec2 d, std::vector<Vertex2D>& out) {
  out.push_back({a, UV(r, a), c});
  out.push_back({b, UV(r, b), c});
  out.push_back({d, UV(r, d), c});
}

// A quad with explicit texture coordinates (bottom-left uv0, top-right uv1 in picture terms).
void QuadUV(Vec2 mn, Vec2 mx, Vec2 uvMin, Vec2 uvMax, Color c, std::vector<Vertex2D>& out) {
  // uvMin is the picture coordinate at (mn.x, mn.y): u left, v bottom.
  const Vertex2D bl{{mn.x, mn.y}, {uvMin.x, uvMin.y}, c};
  const Vertex2D br{{mx.x, mn.y}, {uvMax.x, uvMin.y}, c};
  const Vertex2D tr{{mx.x, mx.y}, {uvMax.x, uvMax.y}, c};
  const Vertex2D tl{{mn.x, mx.y}, {uvMin.x, uvMax.y}, c};
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

}  // namespace

void Simple(const UIRect& r, Color c, std::vector<Vertex2D>& out) {
  QuadUV(r.min, r.max, {0, 1}, {1, 0}, c, out);
}

void Sliced(const UIRect& r, Color c, float border, Vec2 borderUV, std::vector<Vertex2D>& out) {
  const Vec2 s = r.size();
  if (border <= 0 || s.x <= 0 || s.y <= 0) {
    Simple(r, c, out);
    return;
  }
  // Opposite borders may not overlap: a border of 20 on a width of 30 shrinks to 15 each side,
  // leaving a middle column of no width.
  const float bx = std::min(border, s.x * 0.5f), by = std::min(border, s.y * 0.5f);
  const float xs[4] = {r.min.x, r.min.x + bx, r.max.x - bx, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + by, r.max.y - by, r.max.y};
  const float us[4] = {0, borderUV.x, 1 - borderUV.x, 1};
  // Runs from 1 down to 0 because ys climbs from the bottom edge.
  const float vs[4] = {1, 1 - borderUV.y, borderUV.y, 0};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      QuadUV({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c,
             out);
}

void Filled(const UIRect& r, Color c, FillPath method, FillStart origin, bool clockwise,
            float amount, std::vector<Vertex2D>& out) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  const Vec2 s = r.size();
  if (method == FillPath::Horizontal) {
    UIRect f = r;
    if (origin == FillStart::Right)
      f.min.x = r.max.x - s.x * amount;
    else
      f.max.x = r.min.x + s.x * amount;
    // Coordinates are taken against the full rectangle, so the picture is cropped, not squeezed:
    // 0.25 from the left shows u from 0 to 0.25.
    QuadUV(f.min, f.max, {UV(r, f.min).x, UV(r, f.min).y}, {UV(r, f.max).x, UV(r, f.max).y}, c,
           out);
    return;
  }
  if (method == FillPath::Vertical) {
    UIRect f = r;
    if (origin == FillStart::Top)
      f.min.y = r.max.y - s.y * amount;
    else
      f.max.y = r.min.y + s.y * amount;
    QuadUV(f.min, f.max, {UV(r, f.min).x, UV(r, f.min).y}, {UV(r, f.max).x, UV(r, f.max).y}, c,
           out);
    return;
  }
  // A full turn would start and end on the same ray, so the plain quad replaces the fan.
  if (amount >= 1.0f) {
    Simple(r, c, out);
    return;
  }
  // Radial: angles in the unit square [-1, 1]^2 around the centre, mapped onto the rectangle.
  const float pi = std::numbers::pi_v<float>;
  float start = -pi / 2;  // bottom
  if (origin == FillStart::Right) start = 0;
  if (origin == FillStart::Top) start = pi / 2;
  if (origin == FillStart::Left) start = pi;
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * 2 * pi;
  const Vec2 centre = r.center(), half = s * 0.5f;
  auto onSquare = [&](float a) {
    const Vec2 d(std::cos(a), std::sin(a));
    // Stretches the unit direction until its longer component is 1, which lands on the square's
    // edge: at 45 degrees, 0.707 times 1.414 gives the corner (1, 1).
    const float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
    return centre + d * t * half;
  };
  // Boundary: the start ray, every corner inside the sweep, the end ray.
  std::vector<Vec2> rim{onSquare(start)};
  const float firstCorner = pi / 4;  // corners sit at odd multiples of 45 degrees
  std::vector<std::pair<float, Vec2>> corners;
  for (int k = 0; k < 4; ++k) {
    const float a = firstCorner + k * pi / 2;
    // How far the sweep travels before meeting this corner, from 0 up to a full turn. Adding 4 pi
    // keeps fmod's input positive, as the difference never goes below -9/4 pi.
    float rel = std::fmod(dir * (a - start) + 4 * pi, 2 * pi);
    // Strict bounds leave out a corner lying on the start or end ray, which the rim already holds.
    if (rel > 0 && rel < sweep) corners.push_back({rel, onSquare(start + dir * rel)});
  }
  // Corners are gathered counter-clockwise, which may not be the sweep's order. A clockwise half
  // fill from the bottom finds the upper-left corner (135 degrees along) before the lower-left one
  // (45 degrees along).
  std::sort(corners.begin(), corners.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto& [rel, p] : corners) rim.push_back(p);
  rim.push_back(onSquare(start + dir * sweep));
  for (size_t i = 0; i + 1 < rim.size(); ++i) Tri(r, c, centre, rim[i], rim[i + 1], out);
}

void Rounded(const UIRect& r, Color c, float radius, std::vector<Vertex2D>& out) {
  const Vec2 s = r.size();
  // The size must not be negative, or clamp's upper bound would fall below its lower one.
  radius = std::clamp(radius, 0.0f, std::min(s.x, s.y) * 0.5f);
  if (radius <= 0.5f) {
    Simple(r, c, out);
    return;
  }
  // A fan from the centre around the outline: four quarter circles joined by straight sides.
  constexpr int kSegments = 6;  // per corner
  const float pi = std::numbers::pi_v<float>;
  // Order matters: corner k covers the quarter turn starting at k times 90 degrees, so the upper
  // right comes first.
  const Vec2 centres[4] = {{r.max.x - radius, r.max.y - radius},
                           {r.min.x + radius, r.max.y - radius},
                           {r.min.x + radius, r.min.y + radius},
                           {r.max.x - radius, r.min.y + radius}};
  std::vector<Vec2> rim;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kSegments; ++i) {
      // Both ends of each arc are included, giving 7 points per corner and 28 in all; the step
      // from one arc's last point to the next arc's first forms the straight side.
      const float a = k * pi / 2 + (pi / 2) * i / kSegments;
      rim.push_back(centres[k] + Vec2(std::cos(a), std::sin(a)) * radius);
    }
  const Vec2 centre = r.center();
  // The modulo joins the last point back to the first, closing the outline.
  for (size_t i = 0; i < rim.size(); ++i) Tri(r, c, centre, rim[i], rim[(i + 1) % rim.size()], out);
}

}  // namespace engine::image_geometry

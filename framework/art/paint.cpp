/*
 * Turns shapes into pixels by coverage: of a pixel's 16 sub-samples, the share inside the shape
 * scales the colour's alpha before blending. Most shapes give Fill a bounding box and an inside
 * test, while Polygon scans rows itself. PaintAhead wraps a painter that uses them into a job for
 * the workers.
 */
#include "framework/art/paint.h"

#include "framework/art/made_ahead.h"

#include <algorithm>
#include <cmath>

namespace art {

void Circle(Picture& p, Vec2 o, float r, Color c) {
  Fill(p, o.x - r, o.y - r, o.x + r, o.y + r,
       [&](float x, float y) { return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y) <= r * r; }, c,
       Outline::Convex);
}

// Keeps the default outline: the hole makes the shape non-convex, so four inside corners would not
// prove a pixel full.
void Ring(Picture& p, Vec2 o, float outer, float inner, Color c) {
  Fill(p, o.x - outer, o.y - outer, o.x + outer, o.y + outer,
       [&](float x, float y) {
         const float d = (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y);
         return d <= outer * outer && d >= inner * inner;
       },
       c);
}

void RoundRect(Picture& p, Vec2 mn, Vec2 mx, float r, Color c) {
  // Half the shorter side is the limit, or the clamps below would get a low bound above the high
  // one. A radius of 12 in a 76 x 22 box becomes 11.
  r = std::min({r, (mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f});
  Fill(p, mn.x, mn.y, mx.x, mx.y,
       [&](float x, float y) {
         const float cx = std::clamp(x, mn.x + r, mx.x - r), cy = std::clamp(y, mn.y + r, mx.y - r);
         return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
       },
       c, Outline::Convex);
}

void Polygon(Picture& p, const std::vector<Vec2>& pts, Color c) {
  if (pts.size() < 3) return;
  Vec2 mn = pts[0], mx = pts[0];
  for (Vec2 q : pts) mn = glm::min(mn, q), mx = glm::max(mx, q);
  const int ix0 = std::max(0, int(std::floor(mn.x))), iy0 = std::max(0, int(std::floor(mn.y)));
  const int ix1 = std::min(p.width, int(std::ceil(mx.x)));
  const int iy1 = std::min(p.height, int(std::ceil(mx.y)));
  // Even-odd rule by scanlines: on each row of sub-samples, the x where each edge crosses it.
  // A sub-sample is inside when an odd number of those lie to its right.
  std::vector<float> row[kSamples];
  for (int y = iy0; y < iy1; ++y) {
    for (int sy = 0; sy < kSamples; ++sy) {
      const float fy = float(y) + (sy + 0.5f) / kSamples;
      row[sy].clear();
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vec2 a = pts[i], b = pts[j];
        // Exactly one end must lie below the sample row, so horizontal edges are skipped and the
        // division never meets zero.
        if ((a.y > fy) != (b.y > fy)) row[sy].push_back((b.x - a.x) * (fy - a.y) / (b.y - a.y) + a.x);
      }
    }
    for (int x = ix0; x < ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        if (row[sy].empty()) continue;
        for (int sx = 0; sx < kSamples; ++sx) {
          const float fx = float(x) + (sx + 0.5f) / kSamples;
          bool in = false;
          // With crossings at 10 and 50, x = 30 flips once and is inside; x = 5 flips twice and is
          // outside.
          for (float at : row[sy]) in ^= fx < at;
          hits += in;
        }
      }
      if (hits == 0) continue;
      Color k = c;
      k.a *= hits / float(kSamples * kSamples);
      p.Blend(x, y, k);
    }
  }
  p.Touch();
}

std::vector<Vec2> StarPoints(Vec2 o, float outer, float inner, int points) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at minus a quarter turn, which is up because y grows downwards; five points give
    // steps of 36 degrees.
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
  // The floor avoids dividing by zero when both ends coincide; the line is then a dot.
  const float len2 = std::max(1e-6f, glm::dot(d, d));
  Fill(p, mn.x, mn.y, mx.x, mx.y,
       [&](float x, float y) {
         const Vec2 q(x, y);
         const float t = std::clamp(glm::dot(q - a, d) / len2, 0.0f, 1.0f);
         const Vec2 e = q - (a + d * t);
         return glm::dot(e, e) <= r * r;
       },
       c, Outline::Convex);
}

Color Shade(Color c, float k) {
  // For 0.2, k = 0.35 gives 0.48 and k = -0.5 gives 0.1.
  auto f = [k](float v) { return k >= 0 ? v + (1 - v) * k : v * (1 + k); };
  return Color{f(c.r), f(c.g), f(c.b), c.a};
}

void PaintAhead(const std::string& path, int w, int h, std::function<void(Picture&)> paint) {
  // Captures copies, since the job can outlive this call's arguments.
  RegisterMadeAhead<Picture>(path, [path, w, h, paint = std::move(paint)] {
    auto p = std::make_shared<Picture>(w, h);
    p->name = path;
    paint(*p);
    return p;
  });
}

}  // namespace art

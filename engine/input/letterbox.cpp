/*
 * Fits the reference area into a window and converts points both ways through that same rectangle,
 * flipping y between the two systems.
 */
#include "engine/input/letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kRefW = 1080.0f;
constexpr float kRefH = 1920.0f;
}  // namespace

Viewport FitReferenceViewport(int windowWidth, int windowHeight) {
  Viewport v;
  if (windowWidth <= 0 || windowHeight <= 0) return v;
  // Width that a full-height 9:16 area would take; if it does not fit, the width limits.
  const long long byHeight = std::lround(windowHeight * 9.0 / 16.0);
  // A 1920 x 1080 window gives 607.5, rounded to 608, so x is 656. At 1080 x 2400 it gives 1350,
  // which does not fit: the area becomes 1080 x 1920 with y at 240.
  if (byHeight <= windowWidth) {
    v.height = windowHeight;
    v.width = static_cast<int>(std::max(1LL, byHeight));
  } else {
    v.width = windowWidth;
    v.height = static_cast<int>(std::max(1L, std::lround(windowWidth * 16.0 / 9.0)));
  }
  v.x = (windowWidth - v.width) / 2;
  v.y = (windowHeight - v.height) / 2;
  return v;
}

Vec2 WindowToReference(Vec2 p, int windowWidth, int windowHeight) {
  const Viewport v = FitReferenceViewport(windowWidth, windowHeight);
  if (v.width <= 0 || v.height <= 0) return Vec2(0.0f);
  const float u = std::clamp((p.x - v.x) / static_cast<float>(v.width), 0.0f, 1.0f);
  const float t = std::clamp((p.y - v.y) / static_cast<float>(v.height), 0.0f, 1.0f);
  return Vec2(u * kRefW, (1.0f - t) * kRefH);
}

Vec2 ReferenceToWindow(Vec2 r, int windowWidth, int windowHeight) {
  const Viewport v = FitReferenceViewport(windowWidth, windowHeight);
  // Not clamped: a point outside the layout maps outside the area.
  return Vec2(v.x + r.x / kRefW * v.width, v.y + (1.0f - r.y / kRefH) * v.height);
}

}  // namespace engine

#pragma once
// The 9:16 reference layout inside a window of any size: the largest centred 9:16 rectangle,
// with bars left and right (wide windows) or above and below (tall windows). Window pixels
// have their origin at the top left with y down, as SDL reports them; layout pixels have it
// at the bottom left with y up. Pure math, testable without a window.
#include "engine/core/math.h"

namespace engine {

struct Viewport {
  int x = 0;  // left edge in window pixels
  int y = 0;  // top edge in window pixels
  int width = 0;
  int height = 0;
  bool operator==(const Viewport&) const = default;
};

// The 9:16 area of a window of `windowWidth` x `windowHeight` pixels.
Viewport FitReferenceViewport(int windowWidth, int windowHeight);

// A window pixel position mapped into the 1080 x 1920 layout. Points over the bars are clamped
// to the nearest edge of the layout, so a drag that strays into a bar keeps tracking.
Vec2 WindowToReference(Vec2 windowPixel, int windowWidth, int windowHeight);

// The inverse, for tests and the cursor: layout pixels to window pixels.
Vec2 ReferenceToWindow(Vec2 reference, int windowWidth, int windowHeight);

}  // namespace engine

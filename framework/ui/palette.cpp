/*
 * Chooses white or ink by WCAG contrast ratio.
 */
#include "framework/ui/palette.h"

#include <cmath>

namespace kit {

engine::Color CaptionOn(engine::Color backing) {
  using engine::Color;
  auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto lum = [&](Color c) { return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b); };
  const float b = lum(backing);
  // White has luminance 1, hence 1.05 on top; a tie goes to white. The backing's alpha is ignored.
  const float onWhite = 1.05f / (b + 0.05f), onInk = (b + 0.05f) / (lum(kInk) + 0.05f);
  return onWhite >= onInk ? kWhite : kInk;
}

}  // namespace kit

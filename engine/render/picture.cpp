/*
 * Converts between float colours and the bytes a picture stores. Reads outside the picture give
 * transparent black and writes there are dropped, so drawing code may run over the edges. Both
 * constructors take a new id.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

uint64_t NextPictureId() {
  // Counting from 1 means 0 is never handed out, and the atomic keeps ids distinct across threads.
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Adding 0.5 rounds to the nearest byte, so 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Picture::Picture() : id(NextPictureId()) {}

Picture::Picture(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)),
                                             id(NextPictureId()) {
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = ToByte(fill.r);
    rgba[i + 1] = ToByte(fill.g);
    rgba[i + 2] = ToByte(fill.b);
    rgba[i + 3] = ToByte(fill.a);
  }
}

Color Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Picture::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Picture::Blend(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height || c.a <= 0.0f) return;
  const Color d = At(x, y);
  const float a = c.a + d.a * (1.0f - c.a);
  if (a <= 0.0f) return;
  // Dividing by the combined alpha keeps the stored colour unpremultiplied: alpha 0.5 over 0.5
  // gives 0.75, with the new colour weighing 0.5 / 0.75, or two thirds.
  auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1.0f - c.a)) / a; };
  Set(x, y, Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

}  // namespace engine

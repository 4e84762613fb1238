#pragma once
// A picture in CPU memory: RGBA8, rows from the top. The UI shows pictures, materials use them
// as textures; the renderer uploads each one to the GPU the first time it is drawn and again
// whenever `version` changes (call Touch() after editing pixels).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top
  std::string name;
  // Nine-slice inset in pixels for shapes that stretch (panels, buttons); 0 stretches the whole.
  int border = 0;
  // Bilinear filtering; false keeps hard pixel edges.
  bool smooth = true;
  // Tiles when texture coordinates leave [0, 1] (floor and wall patterns); else clamps.
  bool repeat = false;

  Picture();
  Picture(int w, int h, Color fill = Color{0, 0, 0, 0});

  bool empty() const { return width <= 0 || height <= 0; }
  Color At(int x, int y) const;  // transparent black outside
  void Set(int x, int y, Color c);
  // Source-over blend of `c` onto the pixel (drawing code in the art kit).
  void Blend(int x, int y, Color c);
  // Marks the pixels changed so the next draw uploads them again.
  void Touch() { ++version; }

  uint64_t id;            // unique per picture for the renderer's texture cache
  uint64_t version = 0;
};

}  // namespace engine

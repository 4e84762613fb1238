#pragma once
// The tile layers of the surfaces baked lately, kept by exactly what their bake read: the boxes
// and the settings, byte for byte. A stage started again (a retry, the opening rebuilding its
// room, a reload of a stage file whose walls did not change) bakes the same boxes with the same
// settings; its surface then takes copies of the stored layers instead of rasterising the
// boxes again, and builds its polygons from them as a fresh bake does. Anything else, down to
// one bit of one coordinate, is baked afresh.
//
// A stored entry never changes and every surface gets copies of its layers, so two live surfaces
// share nothing they could change (obstacles are cut into each surface's own copies). The few
// most recent entries are kept; the cache may be used from any thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_box.h"

namespace engine {

// Everything a bake reads, as bytes.
class NavBakeInput {
 public:
  NavBakeInput(const std::vector<NavBox>& boxes, const NavBakeSettings& settings);
  bool operator==(const NavBakeInput& o) const { return hash_ == o.hash_ && bytes_ == o.bytes_; }

 private:
  std::string bytes_;
  size_t hash_ = 0;
};

// What a bake made from its input before the polygons: the tile cache's layers in the order they
// were added, and the warnings the bake logged.
struct BakedLayers {
  std::vector<std::vector<unsigned char>> layers;
  std::vector<std::string> warnings;
};

class NavBakeCache {
 public:
  static constexpr size_t kKept = 8;
  // The layers baked from `input`, or nullptr.
  static std::shared_ptr<const BakedLayers> Find(const NavBakeInput& input);
  // Keeps `layers` as the bake of `input`, dropping the oldest entry past kKept.
  static void Keep(const NavBakeInput& input, std::shared_ptr<const BakedLayers> layers);
  static void Clear();
};

}  // namespace engine

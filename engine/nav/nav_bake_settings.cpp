#include "engine/nav/nav_bake_settings.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// A float setting must be finite and at least `min` (or above it when `exclusive`).
void CheckFloat(const std::string& owner, const char* key, float& value, float fallback, float min,
                bool exclusive, float max) {
  bool ok = std::isfinite(value) && (exclusive ? value > min : value >= min) && value <= max;
  if (ok) return;
  log::Error("NavSurface on '", owner, "': ", key, " must be a number ",
             exclusive ? ">" : ">=", " ", min, " and <= ", max, ", got ", value, "; using ",
             fallback);
  value = fallback;
}

void CheckInt(const std::string& owner, const char* key, int& value, int fallback, int min,
              int max) {
  if (value >= min && value <= max) return;
  log::Error("NavSurface on '", owner, "': ", key, " must be a whole number from ", min, " to ",
             max, ", got ", value, "; using ", fallback);
  value = fallback;
}

}  // namespace

NavBakeSettings NavBakeSettings::Checked(const std::string& owner) const {
  const NavBakeSettings d;
  NavBakeSettings s = *this;
  CheckFloat(owner, "cellSize", s.cellSize, d.cellSize, 0.01f, false, 10.0f);
  CheckFloat(owner, "cellHeight", s.cellHeight, d.cellHeight, 0.01f, false, 10.0f);
  CheckFloat(owner, "agentRadius", s.agentRadius, d.agentRadius, 0.0f, false, 100.0f);
  // Recast needs at least three cells of head room.
  CheckFloat(owner, "agentHeight", s.agentHeight, d.agentHeight, 3.0f * s.cellHeight, false,
             100.0f);
  CheckFloat(owner, "agentClimb", s.agentClimb, d.agentClimb, 0.0f, false, 100.0f);
  CheckFloat(owner, "maxSlope", s.maxSlope, d.maxSlope, 0.0f, false, 90.0f);
  // A tile's side is stored in a byte, borders included.
  CheckInt(owner, "tileSize", s.tileSize, d.tileSize, 8, 200);
  CheckInt(owner, "maxObstacles", s.maxObstacles, d.maxObstacles, 1, 4096);
  return s;
}

}  // namespace engine

#pragma once
// The numbers a navigation bake runs on. The surface is carved for one kind of agent: ground
// closer than agentRadius to a wall or an obstacle is not walkable, so an agent's centre can go
// everywhere on the surface without its body touching anything.
#include <limits>
#include <string>

namespace engine {

struct NavBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;  // free space needed above the ground
  float agentClimb = 0.3f;   // the highest step an agent walks up
  float maxSlope = 45.0f;    // degrees
  // Sampling of the world. Powers of two keep a floor at a whole-number height exact.
  float cellSize = 0.5f;
  float cellHeight = 0.125f;
  int tileSize = 16;  // cells along one side of a tile; obstacles rebuild only their tiles
  int maxObstacles = 128;
  // Ground higher than this (world Y) is never walkable: a room's wall tops would otherwise be
  // islands onto which a character pushed by a stone could be projected.
  float maxWalkableHeight = std::numeric_limits<float>::infinity();

  // A copy in which every value that is out of range is replaced by its default, with one
  // error line per value naming `owner`, the setting and what was expected.
  NavBakeSettings Checked(const std::string& owner) const;
};

}  // namespace engine

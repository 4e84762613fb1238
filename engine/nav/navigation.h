#pragma once
// Path queries on the active navigation surface (the one baked most recently that is alive).
//
// FindPath finds the corners of a path over all areas from `from` to `to`. Both ends are
// first projected onto the surface (a point above, below or beside the ground goes to the
// nearest walkable point). When the goal can be reached the last corner is exactly the projected
// goal, so for a goal on the ground it is the goal itself; otherwise the path ends at the
// reachable point nearest to it and its status is Partial. False (status Invalid, no corners)
// when there is no surface or no walkable ground near either end.
//
// Obstacles that moved since the last query are cut in before the query runs.
#include "engine/core/math.h"
#include "engine/nav/nav_path.h"

namespace engine {

class NavSurface;

class Navigation {
 public:
  static bool FindPath(Vec3 from, Vec3 to, NavPath& path);
  // The nearest point of the surface; false when nothing walkable is near.
  static bool NearestPoint(Vec3 p, Vec3* out);
  static NavSurface* ActiveSurface();
};

}  // namespace engine

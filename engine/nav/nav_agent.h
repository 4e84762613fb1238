#pragma once
// NavAgent: moves its object over the active navigation surface towards a destination.
//
// The agent's position is its object's position. On first use, and whenever code has moved the
// object since the agent last placed it, the agent takes the object's position again (projected
// onto the surface). Every frame the NavSystem moves it along its path by its current speed
// times the frame time, keeps it on the surface and turns it towards its motion about the
// vertical axis.
//
// SetGoal computes the path at once, so distanceLeft() is right straight after it.
// Setting the same destination again costs nothing unless the walkable area changed (a stone
// moved) or the object was moved by code; then the path is computed again, as it is in the
// frame step whenever the area changed. A destination off the surface is projected onto it; one
// that cannot be reached gives a path to the nearest reachable point, where the agent stops and
// counts as arrived (remaining distance 0).
//
// Speed 0 stops the agent at once where it stands. Otherwise it accelerates up to its speed at
// `acceleration` units per second squared (0: at once) and stops `arriveWithin` short of
// the end. The surface is carved for one agent radius (the surface's setting); radius and
// height here describe the agent and are not used to carve.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_path.h"
#include "engine/nav/nav_query.h"

namespace engine {

class NavRegistry;
class NavSurface;

class NavAgent : public Component {
 public:
  // Joins its scene's navigation lists.
  void OnAttached() override;

  // Returns whether a path (complete or partial) was found.
  bool SetGoal(Vec3 target);
  Vec3 goal() const { return goal_; }
  bool hasGoal() const { return hasGoal_; }
  // Forgets the destination and the path; the agent stands.
  void ClearGoal();
  // Puts the object at `p` (projected onto the surface at the next step) and recomputes the path.
  void PlaceAt(Vec3 p);

  float speed() const { return speed_; }
  void SetSpeed(float v);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float v);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float v);
  float arriveWithin() const { return arriveWithin_; }
  void SetArriveWithin(float v);
  float radius() const { return radius_; }
  void SetRadius(float v);
  float height() const { return height_; }
  void SetHeight(float v);

  // Distance along the path from the agent to the path's end; 0 without a path.
  float distanceLeft() const;
  // The path's last corner, or the agent's position without a path.
  Vec3 pathEnd() const;
  bool hasPath() const { return !path_.corners.empty(); }
  const NavPath& path() const { return path_; }
  Vec3 velocity() const { return velocity_; }

  // One frame of motion over `surface`, the one in force (the NavSystem calls it).
  void Step(NavSurface& surface, float dt);

 private:
  // Takes up the object's position and the surface's state; true when the path must be computed
  // again. False from located() afterwards when no ground is near.
  bool Sync(NavSurface& s);
  void Replan(NavSurface& s);
  void TurnTowards(Vec3 motion, float dt);
  // Whether the object still stands where the agent last saw or put it, at `placed_`.
  bool Unmoved() const;
  void WriteBack();
  bool CheckSetting(const char* key, float v, float min) const;

  NavRegistry* registry_ = nullptr;  // its scene's, which outlives the scene's components
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float arriveWithin_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;

  Vec3 goal_{0.0f};
  bool hasGoal_ = false;
  NavPath path_;
  size_t next_ = 0;  // index of the corner the agent walks to

  Vec3 pos_{0.0f};     // where the agent is on the surface
  Vec3 placed_{0.0f};  // the object's position when the agent last looked at or set it
  // The object's transformVersion at which its position was last read as `placed_`: while the
  // version holds, nothing has moved the object and the position need not be read again.
  unsigned long long placedVersion_ = 0;
  bool placedKnown_ = false;
  bool located_ = false;
  NavPolyRef poly_ = 0;
  uint64_t polyTiles_ = ~0ull;  // the mesh's tilesVersion when poly_ was last known valid
  uint64_t bakeId_ = 0;
  uint64_t revision_ = 0;
  bool replanWanted_ = false;
  float currentSpeed_ = 0.0f;
  Vec3 velocity_{0.0f};
  // The last turn's inputs and results: the object's rotation and the heading in degrees read
  // from it, and the yaw asked for and the rotation it makes.
  Quat headingOf_{1, 0, 0, 0};
  float heading_ = 0.0f;
  bool headingKnown_ = false;
  float yaw_ = 0.0f;
  Quat yawRot_{1, 0, 0, 0};
  bool yawKnown_ = false;
};

}  // namespace engine

#pragma once
// Book-keeping shared by the navigation components of one scene: which surfaces, obstacles and
// agents it has. Components join the moment they are attached to their object; the lists hold
// them weakly, so a destroyed component simply drops out, and whether a listed one still takes
// part is the caller's test (destroyed(), IsLive()). Each scene has its own lists: a second
// engine's agents never move with this one's.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/weak_list.h"

namespace engine {

class Scene;
class NavSurface;
class NavObstacle;
class NavAgent;

class NavRegistry {
 public:
  // The registry of this scene.
  static NavRegistry& Of(const Scene& scene);

  void Add(NavSurface* s);
  void Add(NavObstacle* o);
  void Add(NavAgent* a);

  // The surface baked most recently that is still alive, or nullptr. Every query asks it, so the
  // answer is kept until a bake or until that surface goes: no other surface can overtake it
  // without a bake.
  NavSurface* ActiveSurface() const;
  // A fresh number for each bake, increasing.
  uint64_t NextBakeId() { return ++lastBake_; }
  // Bumped whenever an obstacle's box (its size or centre) is set.
  uint64_t obstacleEdits() const { return obstacleEdits_; }
  void NoteObstacleEdit() { ++obstacleEdits_; }

  // Calls `visit` with each obstacle still alive, in the order they were made, without a list
  // or a reference taken (a refresh after a change does this). `visit` must not add obstacles.
  template <class F>
  void ForEachObstacle(F&& visit) const {
    for (size_t i = 0; i < obstacles_.size(); ++i)
      if (NavObstacle* o = obstacles_.At(i)) visit(o);
  }
  // Calls `visit` with each agent still alive, in the order they were made, so that they move
  // in a deterministic order. `visit` must not add agents (an addition drops gone entries and
  // shifts the list).
  template <class F>
  void ForEachAgent(F&& visit) const {
    for (size_t i = 0; i < agents_.size(); ++i)
      if (NavAgent* a = agents_.At(i)) visit(a);
  }

 private:
  WeakList<NavSurface> surfaces_;
  WeakList<NavObstacle> obstacles_;
  WeakList<NavAgent> agents_;
  uint64_t lastBake_ = 0;
  uint64_t obstacleEdits_ = 0;
  // The last answer of ActiveSurface: the surface, its place in `surfaces_`, and the bake it
  // was found after.
  mutable NavSurface* active_ = nullptr;
  mutable size_t activeAt_ = 0;
  mutable uint64_t activeAfterBake_ = 0;
};

}  // namespace engine

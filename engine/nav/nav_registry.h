#pragma once
// Book-keeping shared by the navigation components: which surfaces, obstacles and agents exist.
// Components join in their constructor and leave in their destructor, so a pointer in these
// lists is always safe to read; whether it still takes part is the caller's test
// (destroyed(), IsLive(), scene).
#include <cstdint>
#include <vector>

namespace engine {

class NavSurface;
class NavObstacle;
class NavAgent;

namespace nav_registry {

void Add(NavSurface* s);
void Remove(NavSurface* s);
// The surface baked most recently that is still alive, or nullptr.
NavSurface* ActiveSurface();
// A fresh number for each bake, increasing.
uint64_t NextBakeId();

void Add(NavObstacle* o);
void Remove(NavObstacle* o);
const std::vector<NavObstacle*>& Obstacles();

// Agents in the order they were made, so that they move in a deterministic order.
void Add(NavAgent* a);
void Remove(NavAgent* a);
const std::vector<NavAgent*>& Agents();

}  // namespace nav_registry
}  // namespace engine

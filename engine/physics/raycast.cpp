/*
 * Forwards a ray cast to the current engine's physics world, clearing the hit itself when there is
 * no world.
 */
#include "engine/physics/raycast.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                      const RaycastOptions& options) {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) {
    hit = RaycastHit{};
    return false;
  }
  return w->Raycast(ray, maxDistance, hit, options);
}

}  // namespace engine

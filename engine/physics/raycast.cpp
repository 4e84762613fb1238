/*
 * Hands a static ray cast to the current engine's physics world, if there is one.
 */
#include "engine/physics/raycast.h"

#include "engine/physics/physics_world.h"

namespace engine {

bool Physics::CastRay(const Ray& ray, float maxDistance, RayHit& hit,
                      const RayOptions& options) {
  PhysicsWorld* w = PhysicsWorld::Instance();
  if (!w) {
    // Cleared here too, so no old result survives.
    hit = RayHit{};
    return false;
  }
  return w->CastRay(ray, maxDistance, hit, options);
}

}  // namespace engine

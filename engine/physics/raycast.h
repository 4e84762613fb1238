#pragma once
// Ray casts against the colliders of the physics world.
//
// The closest hit wins. Trigger volumes never stop a ray. A ray may leave out the colliders of
// one object and of everything below it (the caster), and consider only some layers. A ray only
// finds surfaces that it enters: one that starts inside a collider never reports that collider.
// Box edges are rounded by at most 0.01.
#include <cstdint>
#include <limits>

#include "engine/core/math.h"

namespace engine {

class Collider;
class SceneObject;

struct RayHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

struct RayOptions {
  uint32_t layers = 0xffffffffu;      // colliders whose layer shares a bit with it
  const SceneObject* exclude = nullptr;  // this object's and its descendants' colliders
};

class Physics {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  // Casts through the engine's physics world. False when nothing is hit (or there is no world).
  static bool CastRay(const Ray& ray, float maxDistance, RayHit& hit,
                      const RayOptions& options = {});
};

}  // namespace engine

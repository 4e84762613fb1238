/*
 * Moves a collider in and out of the physics world: OnActivated does nothing while world_ is set,
 * Leave does nothing while it is null.
 */
#include "engine/physics/collider.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::~Collider() {
  Leave();
}

void Collider::OnActivated() {
  if (world_) return;
  if (PhysicsWorld* w = PhysicsWorld::ForCollider(*this, "Collider")) w->Add(*this);
}

void Collider::OnDeactivated() {
  Leave();
}
void Collider::OnDestroyed() {
  Leave();
}

void Collider::Leave() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine

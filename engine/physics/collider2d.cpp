/*
 * Ties a 2D collider's stay in the physics world to its component hooks, with world_ marking
 * membership.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

// The world's record holds a raw pointer to this collider.
Collider2D::~Collider2D() {
  Leave();
}

void Collider2D::OnActivated() {
  if (world_) return;
  if (PhysicsWorld* w = PhysicsWorld::ForCollider(*this, "Collider2D")) w->Add(*this);
}

void Collider2D::OnDeactivated() {
  Leave();
}
void Collider2D::OnDestroyed() {
  Leave();
}

void Collider2D::Leave() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine

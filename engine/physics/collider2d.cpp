#include "engine/physics/collider2d.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider2D::~Collider2D() {
  Leave();
}

void Collider2D::OnActivated() {
  if (world_) return;
  Scene* s = scene();
  PhysicsWorld* w = PhysicsWorld::Of(s ? s->engine() : nullptr);
  if (!w) {
    static bool told = false;
    if (!told) {
      told = true;
      log::Error("Collider2D on '", object() ? object()->name() : "?",
                 "': the engine has no PhysicsWorld (engine.AddSystem<engine::PhysicsWorld>()); "
                 "2D colliders take no part in contacts");
    }
    return;
  }
  w->Add(*this);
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

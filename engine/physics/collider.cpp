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
  Scene* s = scene();
  PhysicsWorld* w = PhysicsWorld::Of(s ? s->engine() : nullptr);
  if (!w) {
    static bool told = false;
    if (!told) {
      told = true;
      log::Error("Collider on '", object() ? object()->name() : "?",
                 "': the engine has no PhysicsWorld (engine.AddSystem<engine::PhysicsWorld>()); "
                 "colliders take no part in contacts or ray casts");
    }
    return;
  }
  w->Add(*this);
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

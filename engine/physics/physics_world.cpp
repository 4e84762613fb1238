/*
 * Joins the 3D and 2D collision worlds behind one engine system. Colliders come in through Add and
 * go out through Remove, and their world_, body_ and contactId_ fields record that membership.
 * Each fixed step syncs both worlds, collects the overlapping pairs into reused vectors, then
 * gives each vector to its own tracker, which calls components back through a stateless sink. Ray
 * casts are checked here and answered by the 3D world alone.
 */
#include "engine/physics/physics_world.h"

#include <set>
#include <string>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box2d_world.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"

namespace engine {
namespace {

class Sink3D : public ContactSink {
 public:
  // The id test matters when a collider leaves and rejoins: it is registered again but under a new
  // id, so a pair still held under the old id must not reach it.
  bool IsLive(const Component& c, uint64_t id) const override {
    const auto& col = static_cast<const Collider&>(c);
    return !col.destroyed() && col.registered() && col.contactId() == id &&
           col.IsLive();
  }
  void Deliver(ContactEvent e, Component& r, Component& other) override {
    auto& o = static_cast<Collider&>(other);
    switch (e) {
      case ContactEvent::TriggerEnter:
        r.OnOverlapBegin(o);
        break;
      case ContactEvent::TriggerStay:
        r.OnOverlapStay(o);
        break;
      case ContactEvent::TriggerExit:
        r.OnOverlapEnd(o);
        break;
      case ContactEvent::CollisionEnter:
        r.OnTouchBegin(o);
        break;
    }
  }
  // Must name the hook of the very method Deliver calls for the event, because the tracker skips
  // components that do not hear this hook.
  Component::Hook HookOf(ContactEvent e) const override {
    switch (e) {
      case ContactEvent::TriggerEnter:
        return Component::Hook::OverlapBegin;
      case ContactEvent::TriggerStay:
        return Component::Hook::OverlapStay;
      case ContactEvent::TriggerExit:
        return Component::Hook::OverlapEnd;
      case ContactEvent::CollisionEnter:
        return Component::Hook::TouchBegin;
    }
    return Component::Hook::OverlapBegin;
  }
};

class Sink2D : public ContactSink {
 public:
  bool IsLive(const Component& c, uint64_t id) const override {
    const auto& col = static_cast<const Collider2D&>(c);
    return !col.destroyed() && col.registered() && col.contactId() == id &&
           col.IsLive();
  }
  void Deliver(ContactEvent e, Component& r, Component& other) override {
    if (e == ContactEvent::TriggerEnter) r.OnOverlapBegin2D(static_cast<Collider2D&>(other));
  }
  // Refusing stays, exits and collision enters only silences them. The tracker still holds every
  // 2D pair, which is how a touch that lasts avoids a second enter.
  bool Wants(ContactEvent e) const override { return e == ContactEvent::TriggerEnter; }
  Component::Hook HookOf(ContactEvent /*event*/) const override {
    return Component::Hook::OverlapBegin2D;
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  uint64_t nextId = 1;  // shared by 3D and 2D so that an id names one collider only
  BulletWorld world3{&nextId};
  Box2DWorld world2{&nextId};
  ContactTracker contacts3;
  ContactTracker contacts2;
  // The pairs found in a step, kept from step to step so that a step allocates nothing.
  std::vector<FoundPair> found3;
  std::vector<FoundPair> found2;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders that outlive the world must not call back into it.
  for (auto& b : impl_->world3.bodies()) {
    // The destructor's body runs before impl_ is destroyed, so both body lists can still be walked
    // here.
    b->collider->world_ = nullptr;
    b->collider->body_ = nullptr;
    b->collider->contactId_ = 0;
  }
  for (auto& b : impl_->world2.bodies()) {
    b->collider->world_ = nullptr;
    b->collider->body_ = nullptr;
    b->collider->contactId_ = 0;
  }
}

PhysicsWorld* PhysicsWorld::Instance() {
  return Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Engine* engine) {
  return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::ForCollider(const Component& owner, const char* kind) {
  Scene* s = owner.scene();
  PhysicsWorld* w = Of(s ? s->engine() : nullptr);
  // An owner without a scene, or a scene without an engine, gets null silently; only an engine
  // that lacks the world is reported.
  if (!w && s && s->engine()) {
    // Once per kind of collider and engine.
    struct Told {
      std::set<std::string> kinds;
    };
    if (s->engine()->state<Told>().kinds.insert(kind).second)
      log::Error(kind, " on '", owner.object() ? owner.object()->name() : "?",
                 "': the engine has no PhysicsWorld (engine.AddSystem<engine::PhysicsWorld>()); "
                 "such colliders take no part in contacts or ray casts");
  }
  return w;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.body_ = impl_->world3.Add(c);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  // Comes before the fields are reset: Retain looks for the collider's pairs by contactId_, and
  // holds it and its object for the exit at the next step.
  impl_->contacts3.Retain(c, c.contactId_);
  impl_->world3.Remove(static_cast<BulletWorld::Body*>(c.body_));
  c.world_ = nullptr;
  c.body_ = nullptr;
  c.contactId_ = 0;
}

void PhysicsWorld::Add(Collider2D& c) {
  if (c.world_) return;
  c.world_ = this;
  c.body_ = impl_->world2.Add(c);
}

void PhysicsWorld::Remove(Collider2D& c) {
  if (c.world_ != this) return;
  // No exit is delivered in 2D, so whatever Retain holds here is simply let go by the tracker's
  // next Update or Clear.
  impl_->contacts2.Retain(c, c.contactId_);
  impl_->world2.Remove(static_cast<Box2DWorld::Body*>(c.body_));
  c.world_ = nullptr;
  c.body_ = nullptr;
  c.contactId_ = 0;
}

void PhysicsWorld::SyncTransforms() {
  impl_->world3.Sync();
  impl_->world2.Sync();
}

void PhysicsWorld::FixedStep(float dt) {
  SyncTransforms();
  // Both halves detect before anyone hears of it: a 3D callback that moves or destroys
  // objects affects the 2D pairs only from the next step on.
  impl_->world3.Detect(impl_->found3);
  impl_->world2.Detect(dt, impl_->found2);
  Sink3D sink3;
  impl_->contacts3.Update(impl_->found3, sink3);
  Sink2D sink2;
  impl_->contacts2.Update(impl_->found2, sink2);
}

// Clear also changes the tracker's generation, so an unload from inside a contact callback keeps
// the running Update from going on to further pairs.
void PhysicsWorld::OnSceneUnloading(Scene& /*scene*/) {
  // The scene's objects die without exits.
  impl_->contacts3.Clear();
  impl_->contacts2.Clear();
}

bool PhysicsWorld::CastRay(const Ray& ray, float maxDistance, RayHit& hit,
                           const RayOptions& options) {
  // Reset before the checks, so a refused ray never leaves an earlier result in the caller's hit.
  hit = RayHit{};
  const float dirLength = glm::length(ray.direction);
  // Written as a negated comparison so that a NaN length fails too. Huge directions are also
  // refused: for (1e20, 0, 0) the square overflows a float and the length becomes infinite.
  if (!(dirLength > 1e-6f) || !std::isfinite(dirLength)) {
    log::Error("CastRay: the ray's direction (", ray.direction.x, ", ", ray.direction.y, ", ",
               ray.direction.z, ") has no length; expected a unit vector");
    return false;
  }
  // NaN needs its own test because NaN < 0 is false. Zero and infinity both pass.
  if (std::isnan(maxDistance) || maxDistance < 0.0f) {
    log::Error("CastRay: maxDistance is ", maxDistance,
               ", expected a length of 0 or more (Physics::kUnlimited for no limit)");
    return false;
  }
  if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
      !std::isfinite(ray.origin.z)) {
    log::Error("CastRay: the ray's origin is not a finite point");
    return false;
  }
  // Objects may have moved since the last step. The 2D world is not synced, as rays do not look at
  // it.
  impl_->world3.Sync();
  return impl_->world3.CastRay(ray, maxDistance, hit, options);
}

size_t PhysicsWorld::colliderCount() const {
  return impl_->world3.bodies().size();
}
size_t PhysicsWorld::collider2DCount() const {
  return impl_->world2.bodies().size();
}
// Counts held pairs, triggers or not, so a removed collider's pairs still count until the next
// step or a scene unload.
size_t PhysicsWorld::contactCount() const {
  return impl_->contacts3.size() + impl_->contacts2.size();
}
size_t PhysicsWorld::candidatePairCount() const {
  return impl_->world3.candidatePairs();
}

}  // namespace engine

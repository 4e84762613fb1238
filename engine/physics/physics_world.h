#pragma once
// The physics world: Bullet's collision world for 3D colliders and a Box2D world for 2D ones,
// both driven by the engine's fixed 0.02 s step. No dynamics: objects move only when their
// components move them; the world reports who touches whom and answers ray casts.
//
// One step (FixedStep):
//   1. colliders whose object, shape or settings changed are brought up to date;
//   2. the broadphase and the narrowphase find the pairs that overlap now;
//   3. contacts are dispatched in a deterministic order, to the components of both objects:
//      trigger exits, then trigger enters and collision enters, then trigger stays (a pair
//      that entered in this step also gets its first stay), each in the order of the pairs'
//      collider ids; 2D trigger enters follow.
//
// A collider whose object is deactivated or destroyed ends its contacts with an exit at the
// next step, delivered only to the surviving side. A collider on an object whose destruction
// has been asked for counts as gone at once. Components may destroy or deactivate objects from
// inside their callbacks: every step collects first and then delivers through weak handles.
//
// Components reach the engine's world with PhysicsWorld::Instance(); the app adds it once with
// engine.AddSystem<engine::PhysicsWorld>(). Tests may also call FixedStep directly.
#include <cstddef>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/system.h"
#include "engine/physics/raycast.h"

namespace engine {

class Collider;
class Collider2D;
class Engine;

class PhysicsWorld : public System {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, or nullptr when it has none.
  static PhysicsWorld* Instance();
  // The world of the given engine, or nullptr.
  static PhysicsWorld* Of(const Engine* engine);
  // The world a collider of `owner` joins; without one, logs once (per kind) and returns null.
  static PhysicsWorld* ForCollider(const Component& owner, const char* kind);

  void FixedStep(float dt) override;
  void OnSceneUnloading(Scene& scene) override;

  bool CastRay(const Ray& ray, float maxDistance, RayHit& hit,
               const RayOptions& options = {});

  // Brings every collider up to date with its object (FixedStep and CastRay do it themselves).
  void SyncTransforms();

  size_t colliderCount() const;
  size_t collider2DCount() const;
  // Pairs that overlapped at the last step (3D and 2D).
  size_t contactCount() const;
  // 3D pairs whose shapes were tested against each other at the last step: those the
  // broadphase let through (bounds that overlap, layers that meet, not two static colliders).
  size_t candidatePairCount() const;

 private:
  friend class Collider;
  friend class Collider2D;
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Collider2D& c);
  void Remove(Collider2D& c);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once
// The 3D half of the physics world on Bullet's collision world (internal to engine/physics).
// Keeps one collision object per collider, brings it up to date with its scene object, lists
// the overlapping pairs of a step and answers ray casts.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/raycast.h"

namespace engine {

class BulletWorld {
 public:
  // One collider in the world, with the settings it joined with: when the collider's own
  // settings differ, it leaves and joins again under a new id.
  struct Body {
    Collider* collider = nullptr;
    // The object's transform version and the collider's settings version it is up to date
    // with; `settings` stays ~0 while it is built from a NaN, which is looked at every step.
    unsigned long long version = ~0ull;
    uint64_t settings = ~0ull;
    uint64_t id = 0;
    bool trigger = false;
    BodyKind kind = BodyKind::Static;
    uint32_t layer = 0;
    uint32_t mask = 0;
    ColliderShape shape;  // as given, before scale
    Vec3 center{0.0f};
    Vec3 scale{1.0f};
    bool builtFromNumbers = false;  // shape and center hold no NaN
    // The step from which its place or shape is as it is now.
    unsigned long long stillSince = 0;
    std::unique_ptr<btConvexInternalShape> btShape;
    btCollisionObject object;
    bool inBullet = false;
  };

  // Bullet's dispatcher with the list the narrow phase gathers each pair's manifolds in, kept
  // from pair to pair so that gathering them allocates nothing.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    btManifoldArray manifolds;
  };

  explicit BulletWorld(uint64_t* nextId);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  Body* Add(Collider& c);
  void Remove(Body* b);
  // Every collider, for the world to let go of them when it dies.
  const std::vector<std::unique_ptr<Body>>& bodies() const { return bodies_; }

  void Sync();
  // Fills `out` with the pairs that overlap now, between colliders whose objects are live.
  void Detect(std::vector<FoundPair>& out);
  // Pairs the broadphase handed to the narrow phase at the last Detect.
  size_t candidatePairs() const { return candidatePairs_; }
  bool CastRay(const Ray& ray, float maxDistance, RayHit& hit, const RayOptions& options);

 private:
  void SyncBody(Body& b);
  void Join(Body& b);
  void Leave(Body& b);
  void RebuildShape(Body& b, const ColliderShape& shape, Vec3 center, Vec3 scale);

  // Pools of contact manifolds and pair algorithms sized for a stage's few dozen colliders
  // (Bullet's default, 4096 of each, is megabytes written through at start); past them Bullet
  // allocates from the heap, with the same results.
  static btDefaultCollisionConstructionInfo Pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }

  uint64_t* nextId_;
  btDefaultCollisionConfiguration config_{Pools()};
  Dispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::vector<std::unique_ptr<Body>> bodies_;
  size_t candidatePairs_ = 0;
  unsigned long long step_ = 0;  // Detect calls so far
  // Whether a collision object moved, changed its shape, joined or left since the last Detect.
  // While none did, the broadphase's pairs and every pair's contact points still hold.
  bool changed_ = true;
};

}  // namespace engine

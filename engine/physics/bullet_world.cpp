#include "engine/physics/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body_up_to_date.h"

namespace engine {
namespace {

// Shapes that only touch at their surfaces, within this much, do not count as overlapping:
// stones resting exactly side by side on the grid must not report each other.
constexpr float kTouchSlop = 1e-4f;
// Smallest extent a shape is given, so that a zero size still makes a valid shape.
constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.01f;
constexpr unsigned long long kMaxStep = 0x7ffffffe;

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

BulletWorld::Body* BodyOf(const btCollisionObject* o) {
  return static_cast<BulletWorld::Body*>(o->getUserPointer());
}

// Broadphase filter: the layer rule both ways (Bullet's own group and mask, which every proxy
// carries as the collider's layer and mask), never two static colliders, and never two
// colliders of one object (a stone's solid block and its own tie volume are one stone). A pair
// it turns down never reaches the narrow phase.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0)
      return false;
    auto* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    auto* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    return a->collider->object() != b->collider->object();
  }
};

bool Live(const BulletWorld::Body& b) {
  const Collider* c = b.collider;
  return c && !c->destroyed() && c->IsLive();
}

bool SameShape(const ColliderShape& x, const ColliderShape& y) {
  return x.kind == y.kind && x.size == y.size && x.radius == y.radius && x.height == y.height;
}

// A length as a designer may have typed it: a finite positive number. Anything else is logged
// and replaced by the nearest sound value.
float CheckedLength(float v, const char* field, const SceneObject* o, float fallback) {
  if (std::isfinite(v) && v > 0.0f) return v;
  const float fixed = !std::isfinite(v) ? fallback : std::max(std::fabs(v), kMinExtent);
  log::Error("Collider on '", o ? o->name() : "?", "': ", field, " is ", v,
             ", expected a positive number; using ", fixed);
  return fixed;
}

Vec3 AbsScale(const SceneObject& o) {
  const Vec3 s = glm::abs(o.worldScale());
  return {std::max(s.x, kMinExtent), std::max(s.y, kMinExtent), std::max(s.z, kMinExtent)};
}

// Margins that sum to at least this much make a sensor pair whose shapes' cores meet overlap
// by far more than kTouchSlop, with no need to ask how deep.
constexpr float kDeepMargins = 100.0f * kTouchSlop;

// Whether a pair's contact points, as its last narrow phase left them, say that it overlaps.
bool Overlaps(const btPersistentManifold& m) {
  for (int k = 0; k < m.getNumContacts(); ++k)
    if (m.getContactPoint(k).getDistance() < -kTouchSlop) return true;
  return false;
}

// Whether an end or the middle of a capsule's core (the segment its radius is drawn around) lies
// inside a box's core (the box less its margin), clear of its faces: then the cores meet, and no
// GJK is needed to tell.
bool CapsuleCoreReachesIntoBoxCore(const btCapsuleShape& capsule, const btTransform& tc,
                                   const btBoxShape& box, const btTransform& tb) {
  const btVector3 half = box.getHalfExtentsWithoutMargin();
  const btVector3 along = tc.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
  const btVector3 points[3] = {tc.getOrigin() - along, tc.getOrigin(), tc.getOrigin() + along};
  for (const btVector3& p : points) {
    const btVector3 local = tb.invXform(p);
    if (std::fabs(local.x()) < half.x() - kTouchSlop &&
        std::fabs(local.y()) < half.y() - kTouchSlop &&
        std::fabs(local.z()) < half.z() - kTouchSlop)
      return true;
  }
  return false;
}

// A sensor pair of a capsule and a box reports nothing but whether they overlap, so once their
// cores (the shapes without their margins) meet, the pair overlaps by at least the margins, the
// capsule's radius among them, and the penetration depth Bullet's full test would go on to
// compute is not needed: its manifold gets one point at that depth. Pairs whose cores are apart
// take the full test, which then measures their distance without a depth either. Most often an
// end of the capsule's core lies plainly inside the box's, which a point test sees; otherwise
// GJK tells whether the cores meet. Only a pair that overlapped at its last test is asked: one
// that was apart is still apart or only reaching in, and the cores' test would come on top of
// the full one. `manifolds`: the pair's.
bool SensorCoresMeet(const BulletWorld::Body& a, const BulletWorld::Body& b,
                     const btManifoldArray& manifolds) {
  if (!(a.trigger || b.trigger) || !a.btShape || !b.btShape) return false;
  const int ka = a.btShape->getShapeType(), kb = b.btShape->getShapeType();
  const bool capsuleAndBox = (ka == CAPSULE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) ||
                             (ka == BOX_SHAPE_PROXYTYPE && kb == CAPSULE_SHAPE_PROXYTYPE);
  if (!capsuleAndBox) return false;
  const btScalar margins = a.btShape->getMargin() + b.btShape->getMargin();
  if (!(margins >= kDeepMargins)) return false;
  if (manifolds.size() != 1 || !Overlaps(*manifolds[0])) return false;
  const btTransform& ta = a.object.getWorldTransform();
  const btTransform& tb = b.object.getWorldTransform();
  const bool aIsCapsule = ka == CAPSULE_SHAPE_PROXYTYPE;
  const auto& capsule = static_cast<const btCapsuleShape&>(aIsCapsule ? *a.btShape : *b.btShape);
  const auto& box = static_cast<const btBoxShape&>(aIsCapsule ? *b.btShape : *a.btShape);
  if (!CapsuleCoreReachesIntoBoxCore(capsule, aIsCapsule ? ta : tb, box, aIsCapsule ? tb : ta)) {
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a.btShape.get(), ta, b.btShape.get(), tb,
                                  tb.getOrigin() - ta.getOrigin(), r) ||
        r.status != btGjkEpaSolver2::sResults::Penetrating)
      return false;
  }
  btPersistentManifold* m = manifolds[0];
  m->clearManifold();
  const btVector3 pa = ta.getOrigin(), pb = tb.getOrigin();
  btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), -margins);
  point.m_positionWorldOnA = pa;
  point.m_positionWorldOnB = pb;
  m->addManifoldPoint(point);
  return true;
}

// The narrow phase of one pair, skipped when neither collider has moved or changed shape since
// the pair's contact points were found: they still hold, and the same shapes in the same places
// give the same answer. Points found afresh start from an empty manifold, so a point kept from
// an earlier step never describes a touch that has already ended.
void NarrowPhase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                 const btDispatcherInfo& info) {
  const auto* a = BodyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
  const auto* b = BodyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
  const auto now = static_cast<unsigned long long>(info.m_stepCount);
  if (pair.m_algorithm && a && b && a->stillSince < now && b->stillSince < now) return;
  if (pair.m_algorithm) {
    btManifoldArray& manifolds = static_cast<BulletWorld::Dispatcher&>(dispatcher).manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (a && b && SensorCoresMeet(*a, *b, manifolds)) return;
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

BulletWorld::BulletWorld(uint64_t* nextId) : nextId_(nextId) {
  dispatcher_.setNearCallback(NarrowPhase);
  filter_ = std::make_unique<PairFilter>();
  world_.getPairCache()->setOverlapFilterCallback(filter_.get());
  world_.setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  for (auto& b : bodies_) Leave(*b);
  bodies_.clear();
}

BulletWorld::Body* BulletWorld::Add(Collider& c) {
  auto body = std::make_unique<Body>();
  Body* b = body.get();
  b->collider = &c;
  b->object.setUserPointer(b);
  b->object.setActivationState(DISABLE_DEACTIVATION);
  bodies_.push_back(std::move(body));
  SyncBody(*b);
  return b;
}

void BulletWorld::Remove(Body* b) {
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [b](const std::unique_ptr<Body>& p) { return p.get() == b; });
  if (it == bodies_.end()) return;
  Leave(**it);
  bodies_.erase(it);
}

void BulletWorld::Join(Body& b) {
  const Collider& c = *b.collider;
  b.id = (*nextId_)++;
  b.trigger = c.sensor();
  b.kind = c.bodyKind();
  b.layer = c.layer();
  b.mask = c.mask();
  int flags = b.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  b.object.setCollisionFlags(flags);
  world_.addCollisionObject(&b.object, static_cast<int>(b.layer), static_cast<int>(b.mask));
  b.inBullet = true;
  b.collider->contactId_ = b.id;
  changed_ = true;
}

void BulletWorld::Leave(Body& b) {
  if (!b.inBullet) return;
  world_.removeCollisionObject(&b.object);
  b.inBullet = false;
  changed_ = true;
}

void BulletWorld::RebuildShape(Body& b, const ColliderShape& shape, Vec3 center, Vec3 scale) {
  const SceneObject* o = b.collider->object();
  b.shape = shape;
  b.center = center;
  b.scale = scale;
  b.builtFromNumbers = !glm::any(glm::isnan(center)) && !glm::any(glm::isnan(shape.size)) &&
                       !std::isnan(shape.radius) && !std::isnan(shape.height);
  std::unique_ptr<btConvexInternalShape> s;
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 size(CheckedLength(shape.size.x, "size.x", o, 1.0f),
                      CheckedLength(shape.size.y, "size.y", o, 1.0f),
                      CheckedLength(shape.size.z, "size.z", o, 1.0f));
      const Vec3 half = glm::max(0.5f * size * scale, Vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin lies inside the box; thin boxes get a thinner one.
      box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
      s = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = CheckedLength(shape.radius, "radius", o, 0.5f);
      s = std::make_unique<btSphereShape>(r * std::max({scale.x, scale.y, scale.z}));
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const float r = CheckedLength(shape.radius, "radius", o, 0.5f) * std::max(scale.x, scale.z);
      const float h = CheckedLength(shape.height, "height", o, 2.0f) * scale.y;
      s = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
      break;
    }
  }
  // Bullet keeps per-pair state that depends on the shape: swap it outside the world.
  const bool wasIn = b.inBullet;
  if (wasIn) world_.removeCollisionObject(&b.object);
  b.object.setCollisionShape(s.get());
  b.btShape = std::move(s);
  changed_ = true;
  if (wasIn) {
    world_.addCollisionObject(&b.object, static_cast<int>(b.layer), static_cast<int>(b.mask));
  }
}

void BulletWorld::SyncBody(Body& b) {
  Collider& c = *b.collider;
  if (c.destroyed() || !c.object()) return;
  const SceneObject& o = *c.object();
  if (!b.inBullet || c.sensor() != b.trigger || c.bodyKind() != b.kind || c.layer() != b.layer ||
      c.mask() != b.mask) {
    Leave(b);
    if (!b.btShape) RebuildShape(b, c.Shape(), c.center(), AbsScale(o));
    Join(b);
    b.version = ~0ull;
  }
  const bool moved = o.transformVersion() != b.version;
  const ColliderShape shape = c.Shape();
  const Vec3 center = c.center();
  if (moved || !SameShape(shape, b.shape) || center != b.center) {
    const Vec3 scale = AbsScale(o);
    if (!SameShape(shape, b.shape) || scale != b.scale || center != b.center)
      RebuildShape(b, shape, center, scale);
    const Mat4 m = o.toWorld();
    const Vec3 pos = Vec3(m * Vec4(center, 1.0f));
    const Quat q = o.rotation();
    b.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(pos)));
    world_.updateSingleAabb(&b.object);
    b.version = o.transformVersion();
    b.stillSince = step_ + 1;
    changed_ = true;
  }
  b.settings = b.builtFromNumbers ? c.settingsVersion() : ~0ull;
}

void BulletWorld::Sync() {
  for (auto& b : bodies_)
    if (!BodyUpToDate(*b)) SyncBody(*b);
}

void BulletWorld::Detect(std::vector<FoundPair>& out) {
  // Bullet's step counter is an int; after 2^31 steps every pair counts as moved once.
  step_ = step_ % kMaxStep + 1;
  world_.getDispatchInfo().m_stepCount = static_cast<int>(step_);
  // When nothing moved, changed, joined or left, the broadphase would find the same pairs and
  // the narrow phase would pass over every one of them (all stand still): the manifolds as they
  // are give this step's overlaps. Which objects are live is asked afresh below all the same.
  if (changed_) {
    world_.computeOverlappingPairs();
    candidatePairs_ = static_cast<size_t>(world_.getPairCache()->getNumOverlappingPairs());
    dispatcher_.dispatchAllCollisionPairs(world_.getPairCache(), world_.getDispatchInfo(),
                                          &dispatcher_);
    changed_ = false;
  }
  out.clear();
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    if (!Overlaps(*m)) continue;
    const Body* a = BodyOf(m->getBody0());
    const Body* b = BodyOf(m->getBody1());
    if (!a || !b || !Live(*a) || !Live(*b)) continue;
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) continue;
    out.push_back({a->id, b->id, a->collider, b->collider, a->trigger || b->trigger});
  }
}

namespace {

// The closest solid hit that the options allow.
struct ClosestAllowed : btCollisionWorld::RayResultCallback {
  const RayOptions* options = nullptr;
  Vec3 normal{0.0f};

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* b = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!b || b->trigger || !Live(*b)) return false;
    if ((b->layer & options->layers) == 0) return false;
    const SceneObject* o = b->collider->object();
    const SceneObject* ex = options->exclude;
    return !(ex && (o == ex || o->IsDescendantOf(ex)));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    const btVector3 n =
        normalInWorld ? r.m_hitNormalLocal
                      : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    normal = FromBt(n);
    return r.m_hitFraction;
  }
};

}  // namespace

bool BulletWorld::CastRay(const Ray& ray, float maxDistance, RayHit& hit,
                          const RayOptions& options) {
  if (bodies_.empty() || maxDistance <= 0.0f) return false;
  const Vec3 dir = glm::normalize(ray.direction);
  float length = maxDistance;
  if (!std::isfinite(length)) {
    // Unlimited: far enough to leave everything the world holds.
    btVector3 lo, hi;
    broadphase_.getBroadphaseAabb(lo, hi);
    float far = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                   (corner & 4) ? hi.z() : lo.z());
      far = std::max(far, glm::length(p - ray.origin));
    }
    length = far + 1.0f;
  }
  const btVector3 from = ToBt(ray.origin);
  const btVector3 to = ToBt(ray.origin + dir * length);
  ClosestAllowed cb;
  cb.options = &options;
  cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  const Body* b = BodyOf(cb.m_collisionObject);
  hit.collider = b->collider;
  hit.object = b->collider->object();
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = ray.origin + dir * hit.distance;
  const float n = glm::length(cb.normal);
  hit.normal = n > 1e-6f ? cb.normal / n : -dir;
  return true;
}

}  // namespace engine

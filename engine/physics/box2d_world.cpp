/*
 * Mirrors 2D colliders as Box2D bodies with one fixture each and turns Box2D's contacts into
 * overlap pairs. Add makes a record and syncs it; Sync hands the outdated records to SyncBody,
 * which rejoins the world, rebuilds the fixture or just moves the body. Detect then steps Box2D
 * and reads its contact list, so it sees places as of the last Sync. Fixtures point back to their
 * records, which must therefore outlive them.
 */
#include "engine/physics/box2d_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body_up_to_date.h"

namespace engine {
namespace {

// Box2D keeps a thin skin around polygons; the box is shrunk by it so that its outline is
// where the designer put it.
constexpr float kSkin = b2_polygonRadius;
constexpr float kMinHalf = 2.0f * b2_linearSlop;

Box2DWorld::Body* BodyOf(b2Fixture* f) {
  return reinterpret_cast<Box2DWorld::Body*>(f->GetUserData().pointer);
}

bool Live(const Box2DWorld::Body& b) {
  const Collider2D* c = b.collider;
  return c && !c->destroyed() && c->IsLive();
}

bool SameShape(const Collider2DShape& x, const Collider2DShape& y) {
  return x.kind == y.kind && x.size == y.size && x.radius == y.radius;
}

// Finite positive values pass unchanged. Otherwise -2 becomes 2, 0 becomes kMinHalf, and NaN or
// infinity becomes the fallback.
float CheckedLength(float v, const char* field, const SceneObject* o, float fallback) {
  if (std::isfinite(v) && v > 0.0f) return v;
  const float fixed = !std::isfinite(v) ? fallback : std::max(std::fabs(v), kMinHalf);
  log::Error("Collider2D on '", o ? o->name() : "?", "': ", field, " is ", v,
             ", expected a positive number; using ", fixed);
  return fixed;
}

// Mirrored scales count as positive, and the floor keeps a zero scale from collapsing the shape.
Vec2 AbsScale(const SceneObject& o) {
  const Vec3 s = glm::abs(o.worldScale());
  return {std::max(s.x, 1e-4f), std::max(s.y, 1e-4f)};
}

}  // namespace

Box2DWorld::Box2DWorld(uint64_t* nextId) : nextId_(nextId) {
  world_.SetAllowSleeping(false);
}

Box2DWorld::~Box2DWorld() {
  for (auto& b : bodies_) Leave(*b);
  bodies_.clear();
}

// Records are held by pointer because fixtures and the caller keep their address while the vector
// grows.
Box2DWorld::Body* Box2DWorld::Add(Collider2D& c) {
  auto body = std::make_unique<Body>();
  Body* b = body.get();
  b->collider = &c;
  bodies_.push_back(std::move(body));
  SyncBody(*b);
  return b;
}

void Box2DWorld::Remove(Body* b) {
  auto it = std::find_if(bodies_.begin(), bodies_.end(),
                         [b](const std::unique_ptr<Body>& p) { return p.get() == b; });
  if (it == bodies_.end()) return;
  Leave(**it);
  bodies_.erase(it);
}

// Expects no Box2D body in the record: an earlier one must go through Leave first, or it would
// stay in the world. Clearing shapeBuilt makes SyncBody build a fixture for the new body.
void Box2DWorld::Join(Body& b) {
  const Collider2D& c = *b.collider;
  b.id = (*nextId_)++;
  b.trigger = c.sensor();
  b.kind = c.bodyKind();
  b.layer = c.layer();
  b.mask = c.mask();
  b2BodyDef def;
  // Box2D only pairs shapes when one body is dynamic; nothing moves them but us.
  def.type = b.kind == BodyKind::Moving ? b2_dynamicBody : b2_staticBody;
  def.gravityScale = 0.0f;
  def.allowSleep = false;
  b.body = world_.CreateBody(&def);
  b.shapeBuilt = false;
  b.collider->contactId_ = b.id;
}

void Box2DWorld::Leave(Body& b) {
  if (!b.body) return;
  world_.DestroyBody(b.body);
  b.body = nullptr;
}

void Box2DWorld::BuildFixture(Body& b, const Collider2DShape& shape, Vec2 scale) {
  const SceneObject* o = b.collider->object();
  if (b2Fixture* f = b.body->GetFixtureList()) b.body->DestroyFixture(f);
  b.shape = shape;
  b.scale = scale;
  b2FixtureDef def;
  def.isSensor = true;
  def.filter.categoryBits = b.layer;
  def.filter.maskBits = b.mask;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  b2PolygonShape box;
  b2CircleShape circle;
  if (shape.kind == Collider2DShape::Kind::Box) {
    const float hx = 0.5f * CheckedLength(shape.size.x, "size.x", o, 1.0f) * scale.x;
    const float hy = 0.5f * CheckedLength(shape.size.y, "size.y", o, 1.0f) * scale.y;
    // Size 1 at scale 2 gives a half extent of 1, stored as 1 - kSkin; the skin brings the outline
    // back to 1. Very thin boxes stop at kMinHalf.
    box.SetAsBox(std::max(hx - kSkin, kMinHalf), std::max(hy - kSkin, kMinHalf));
    def.shape = &box;
  } else {
    // A circle cannot stretch, so the larger axis wins: radius 0.5 at scale (1, 3) becomes 1.5.
    circle.m_radius = CheckedLength(shape.radius, "radius", o, 0.5f) * std::max(scale.x, scale.y);
    def.shape = &circle;
  }
  b.body->CreateFixture(&def);
  b.shapeBuilt = true;
}

void Box2DWorld::SyncBody(Body& b) {
  Collider2D& c = *b.collider;
  if (c.destroyed() || !c.object()) return;
  const SceneObject& o = *c.object();
  if (!b.body || c.sensor() != b.trigger || c.bodyKind() != b.kind || c.layer() != b.layer ||
      c.mask() != b.mask) {
    Leave(b);
    Join(b);
    b.version = ~0ull;
  }
  const Collider2DShape shape = c.Shape();
  const Vec2 offset = c.offset();
  // A shape or offset with a NaN never equals the one it was built from: it is looked at every
  // step.
  const bool fromNumbers = !glm::any(glm::isnan(shape.size)) && !std::isnan(shape.radius) &&
                           !glm::any(glm::isnan(offset));
  // Stored before the early return: a setting changed and changed back moves the version but not
  // the shape, and would otherwise be looked at again every step.
  b.settings = fromNumbers ? c.settingsVersion() : ~0ull;
  const bool moved = o.transformVersion() != b.version;
  if (!moved && b.shapeBuilt && SameShape(shape, b.shape) && offset == b.offset) return;
  const Vec2 scale = AbsScale(o);
  // Scale is compared only here, so a change of scale alone is noticed through the transform
  // version.
  if (!b.shapeBuilt || !SameShape(shape, b.shape) || scale != b.scale)
    BuildFixture(b, shape, scale);
  const Vec3 pos = Vec3(o.toWorld() * Vec4(offset, 0.0f, 1.0f));
  b.offset = offset;
  const Vec3 x = o.rotation() * Vec3(1, 0, 0);
  // The angle is that of the object's X axis seen in the XY plane: a quarter turn about Z gives
  // (0, 1), so pi/2.
  b.body->SetTransform(b2Vec2(pos.x, pos.y), std::atan2(x.y, x.x));
  b.version = o.transformVersion();
}

void Box2DWorld::Sync() {
  for (auto& b : bodies_)
    if (!BodyUpToDate(*b)) SyncBody(*b);
}

void Box2DWorld::Detect(float dt, std::vector<FoundPair>& out) {
  out.clear();
  // A world without bodies has no pairs, and Box2D's step reads the clock about ten times for its
  // profile even then, and no shipped stage has a 2D collider.
  if (bodies_.empty()) return;
  // One iteration of each kind is enough: with sensors only, no gravity and no velocity set, the
  // solver has nothing to move.
  world_.Step(dt, 1, 1);
  for (b2Contact* k = world_.GetContactList(); k; k = k->GetNext()) {
    // The list also holds pairs whose bounding boxes overlap while their shapes do not.
    if (!k->IsTouching()) continue;
    const Body* a = BodyOf(k->GetFixtureA());
    const Body* b = BodyOf(k->GetFixtureB());
    if (!a || !b || !Live(*a) || !Live(*b)) continue;
    // Two solid colliders are dropped here, so the trigger flag pushed below is always true.
    if (!a->trigger && !b->trigger) continue;
    if (a->collider->object() == b->collider->object()) continue;
    out.push_back({a->id, b->id, a->collider, b->collider, true});
  }
}

}  // namespace engine

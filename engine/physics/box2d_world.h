#pragma once
// The 2D half of the physics world on Box2D (internal to engine/physics). Every fixture is a
// Box2D sensor, so Box2D never pushes anything; it only tells which shapes overlap.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/contact_tracker.h"

namespace engine {

class Box2DWorld {
 public:
  struct Body {
    Collider2D* collider = nullptr;
    // The object's transform version and the collider's settings version it is up to date
    // with; `settings` stays ~0 while its shape holds a NaN, which is looked at every step.
    unsigned long long version = ~0ull;
    uint64_t settings = ~0ull;
    uint64_t id = 0;
    bool trigger = false;
    BodyKind kind = BodyKind::Static;
    uint16_t layer = 0;
    uint16_t mask = 0;
    Collider2DShape shape;
    Vec2 offset{0.0f};  // where it was placed from
    Vec2 scale{1.0f};
    bool shapeBuilt = false;
    b2Body* body = nullptr;
  };

  explicit Box2DWorld(uint64_t* nextId);
  ~Box2DWorld();
  Box2DWorld(const Box2DWorld&) = delete;
  Box2DWorld& operator=(const Box2DWorld&) = delete;

  Body* Add(Collider2D& c);
  void Remove(Body* b);
  const std::vector<std::unique_ptr<Body>>& bodies() const { return bodies_; }

  void Sync();
  // Steps Box2D and fills `out` with the pairs that overlap now with at least one trigger side.
  void Detect(float dt, std::vector<FoundPair>& out);

 private:
  void SyncBody(Body& b);
  void Join(Body& b);
  void Leave(Body& b);
  void BuildFixture(Body& b, const Collider2DShape& shape, Vec2 scale);

  uint64_t* nextId_;
  b2World world_{b2Vec2(0.0f, 0.0f)};
  std::vector<std::unique_ptr<Body>> bodies_;
};

}  // namespace engine

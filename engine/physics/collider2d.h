#pragma once
// 2D colliders: flat shapes in the X/Y plane of their objects, for 2D trigger contacts.
//
// They only detect; nothing pushes anything. When two of them start to overlap and at least one
// is a trigger (a sensor), both objects' components get OnOverlapBegin2D, once per touch. The
// shape follows the object's X/Y position, its turn about Z and its X/Y scale. Body kinds work
// as in 3D: two Static 2D colliders never report a contact, nor two of one object. Layers and
// masks are 16 bits wide.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

class PhysicsWorld;
class Box2DWorld;

inline constexpr uint16_t kLayer2DDefault = 1u;
inline constexpr uint16_t kLayer2DAll = 0xffffu;

struct Collider2DShape {
  enum class Kind { Box, Circle };
  Kind kind = Kind::Box;
  Vec2 size{1.0f};      // box: full edge lengths
  float radius = 0.5f;  // circle
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool sensor = false;
  BodyKind body = BodyKind::Static;
  uint16_t layer = kLayer2DDefault;
  uint16_t mask = kLayer2DAll;
  Vec2 offset{0.0f};  // from the object's origin, in its local X/Y

  virtual Collider2DShape Shape() const = 0;

  bool registered() const { return world_ != nullptr; }
  uint64_t contactId() const { return contactId_; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class Box2DWorld;
  void Leave();
  PhysicsWorld* world_ = nullptr;
  uint64_t contactId_ = 0;
  void* body_ = nullptr;
};

class BoxArea2D : public Collider2D {
 public:
  Vec2 size{1.0f};
  Collider2DShape Shape() const override { return {Collider2DShape::Kind::Box, size, 0.0f}; }
};

class CircleArea2D : public Collider2D {
 public:
  float radius = 0.5f;
  Collider2DShape Shape() const override {
    return {Collider2DShape::Kind::Circle, Vec2(0.0f), radius};
  }
};

}  // namespace engine

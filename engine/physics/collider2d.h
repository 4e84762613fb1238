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

  bool sensor() const { return sensor_; }
  void SetSensor(bool on) { Change(sensor_, on); }
  BodyKind bodyKind() const { return bodyKind_; }
  void SetBodyKind(BodyKind kind) { Change(bodyKind_, kind); }
  uint16_t layer() const { return layer_; }
  void SetLayer(uint16_t bit) { Change(layer_, bit); }
  uint16_t mask() const { return mask_; }
  void SetMask(uint16_t layers) { Change(mask_, layers); }
  // From the object's origin, in its local X/Y.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o) { Change(offset_, o); }

  // What Shape() returns and every setting above are as they were while this stays the same.
  uint64_t settingsVersion() const { return settingsVersion_; }

  virtual Collider2DShape Shape() const = 0;

  bool registered() const { return world_ != nullptr; }
  uint64_t contactId() const { return contactId_; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 protected:
  // A shape's fields that Shape() reads are set only through this.
  template <class T>
  void Change(T& field, const T& value) {
    ChangeSetting(field, value, settingsVersion_);
  }

 private:
  friend class PhysicsWorld;
  friend class Box2DWorld;
  void Leave();
  bool sensor_ = false;
  BodyKind bodyKind_ = BodyKind::Static;
  uint16_t layer_ = kLayer2DDefault;
  uint16_t mask_ = kLayer2DAll;
  Vec2 offset_{0.0f};
  uint64_t settingsVersion_ = 0;
  PhysicsWorld* world_ = nullptr;
  uint64_t contactId_ = 0;
  void* body_ = nullptr;
};

class BoxArea2D : public Collider2D {
 public:
  // Full edge lengths.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 edges) { Change(size_, edges); }
  Collider2DShape Shape() const override { return {Collider2DShape::Kind::Box, size_, 0.0f}; }

 private:
  Vec2 size_{1.0f};
};

class CircleArea2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { Change(radius_, r); }
  Collider2DShape Shape() const override {
    return {Collider2DShape::Kind::Circle, Vec2(0.0f), radius_};
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

#pragma once
// Colliders: the 3D shapes that scene objects carry for contacts and ray casts.
//
// A collider joins the physics world when it becomes active (its object active in the
// hierarchy, the component enabled) and leaves it when it is deactivated, disabled or destroyed.
// Its settings may be changed at any time through their setters; the world picks the change up
// before its next step or ray cast. Changing sensor, body kind, layer or mask counts as leaving
// and joining again, so the collider's contacts end with an exit and start over with an enter.
//
//   bodyKind  Static for what never moves by itself (floor, walls, dirt-spot volumes), Moving
//             for what does (stones, characters). Two Static colliders never report a contact.
//   sensor    a volume: reports trigger enter / stay / exit and never stops a ray. Two solid
//             colliders report collision enter, once per touch.
//   layer / mask  a pair is considered only if each side's layer has a bit in the other's mask.
// Colliders of one object never report contacts with each other.
//
// Every setter that changes a value moves settingsVersion(): together with its object's
// transform version it tells the world whether the collider needs looking at again.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;
class BulletWorld;

enum class BodyKind { Static, Moving };

// Layer bits. Scenes pick their own meanings; these two are the defaults.
inline constexpr uint32_t kLayerDefault = 1u;
inline constexpr uint32_t kLayerAll = 0xffffffffu;

// Sets a collider's setting, moving its version when the value differs as a number (a NaN always
// does; -0 and 0 do not, as the world compares them).
template <class T>
void ChangeSetting(T& field, const T& value, uint64_t& version) {
  const bool differs = !(field == value);
  field = value;
  if (differs) ++version;
}

// A shape in the collider's local units, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 size{1.0f};      // box: full edge lengths
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: tip to tip along the local Y axis, caps included
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool sensor() const { return sensor_; }
  void SetSensor(bool on) { Change(sensor_, on); }
  BodyKind bodyKind() const { return bodyKind_; }
  void SetBodyKind(BodyKind kind) { Change(bodyKind_, kind); }
  uint32_t layer() const { return layer_; }
  void SetLayer(uint32_t bit) { Change(layer_, bit); }
  uint32_t mask() const { return mask_; }
  void SetMask(uint32_t layers) { Change(mask_, layers); }
  // Offset from the object's origin, in its local frame.
  Vec3 center() const { return center_; }
  void SetCenter(Vec3 offset) { Change(center_, offset); }

  // What Shape() returns and every setting above are as they were while this stays the same.
  uint64_t settingsVersion() const { return settingsVersion_; }

  virtual ColliderShape Shape() const = 0;

  // Whether the collider is in a physics world right now.
  bool registered() const { return world_ != nullptr; }
  // Stable while the collider stays in the world; a new one every time it joins. Contacts are
  // ordered by these ids, so runs are deterministic.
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
  friend class BulletWorld;
  void Leave();
  bool sensor_ = false;
  BodyKind bodyKind_ = BodyKind::Static;
  uint32_t layer_ = kLayerDefault;
  uint32_t mask_ = kLayerAll;
  Vec3 center_{0.0f};
  uint64_t settingsVersion_ = 0;
  PhysicsWorld* world_ = nullptr;
  uint64_t contactId_ = 0;
  void* body_ = nullptr;  // the world's record of this collider
};

class BoxVolume : public Collider {
 public:
  // Full edge lengths.
  Vec3 size() const { return size_; }
  void SetSize(Vec3 edges) { Change(size_, edges); }
  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size_, 0.0f, 0.0f}; }

 private:
  Vec3 size_{1.0f};
};

class SphereVolume : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { Change(radius_, r); }
  ColliderShape Shape() const override {
    return {ColliderShape::Kind::Sphere, Vec3(0.0f), radius_, 0.0f};
  }

 private:
  float radius_ = 0.5f;
};

// Upright along the object's local Y axis.
class CapsuleVolume : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) { Change(radius_, r); }
  // Tip to tip; a height below 2 * radius makes it a sphere.
  float height() const { return height_; }
  void SetHeight(float h) { Change(height_, h); }
  ColliderShape Shape() const override {
    return {ColliderShape::Kind::Capsule, Vec3(0.0f), radius_, height_};
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace engine

#pragma once
// Colliders: the 3D shapes that scene objects carry for contacts and ray casts.
//
// A collider joins the physics world when it becomes active (its object active in the
// hierarchy, the component enabled) and leaves it when it is deactivated, disabled or destroyed.
// Its fields may be changed at any time; the world picks the change up before its next step or
// ray cast. Changing sensor, body, layer or mask counts as leaving and joining again, so the
// collider's contacts end with an exit and start over with an enter.
//
//   body     Static for what never moves by itself (floor, walls, dirt-spot volumes), Moving for
//            what does (stones, characters). Two Static colliders never report a contact.
//   sensor  a volume: reports trigger enter / stay / exit and never stops a ray. Two solid
//            colliders report collision enter, once per touch.
//   layer / mask  a pair is considered only if each side's layer has a bit in the other's mask.
// Colliders of one object never report contacts with each other.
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

  bool sensor = false;
  BodyKind body = BodyKind::Static;
  uint32_t layer = kLayerDefault;
  uint32_t mask = kLayerAll;
  Vec3 center{0.0f};  // offset from the object's origin, in its local frame

  virtual ColliderShape Shape() const = 0;

  // Whether the collider is in a physics world right now.
  bool registered() const { return world_ != nullptr; }
  // Stable while the collider stays in the world; a new one every time it joins. Contacts are
  // ordered by these ids, so runs are deterministic.
  uint64_t contactId() const { return contactId_; }

  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class BulletWorld;
  void Leave();
  PhysicsWorld* world_ = nullptr;
  uint64_t contactId_ = 0;
  void* body_ = nullptr;  // the world's record of this collider
};

class BoxVolume : public Collider {
 public:
  Vec3 size{1.0f};
  ColliderShape Shape() const override { return {ColliderShape::Kind::Box, size, 0.0f, 0.0f}; }
};

class SphereVolume : public Collider {
 public:
  float radius = 0.5f;
  ColliderShape Shape() const override {
    return {ColliderShape::Kind::Sphere, Vec3(0.0f), radius, 0.0f};
  }
};

// Upright along the object's local Y axis.
class CapsuleVolume : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // tip to tip; a height below 2 * radius makes it a sphere
  ColliderShape Shape() const override {
    return {ColliderShape::Kind::Capsule, Vec3(0.0f), radius, height};
  }
};

}  // namespace engine

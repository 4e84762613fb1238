#pragma once
// A Component is one behaviour on one scene object. Every hook is optional:
//
//   OnAttached           the moment it is added to its object, before every other hook;
//                        engine modules use it to join their scene's lists (cameras, agents)
//   OnCreated            right when the object is instantiated; all created-hooks of one
//                        instantiation run before any component of it gets a first update
//   OnActivated          after OnCreated when active, and again on every re-activation
//   OnDeactivated        when the object (or an ancestor) is deactivated, and before destruction
//   OnBeforeFirstUpdate  once, in the first frame in which the component is active
//   OnUpdate             every frame while active and enabled, in creation order
//   OnOverlap*/OnTouchBegin/OnOverlapBegin2D   contact dispatch of the physics step
//   OnPauseChanged   window minimised / restored, focus lost / regained
//   OnParentChanged      right after SetParent moved the object under another parent (or to
//                        the scene's roots), with the old parent and whether the world
//                        placement was kept
//   OnDestroyed          when the object or the component is destroyed
//
// Components may register named methods so that animation events and delayed calls can name
// them ("FinishOpening", "ReviewShow").
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class Scene;
class Collider;
class Collider2D;

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject* object() const { return object_; }
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool IsLive() const;
  bool started() const { return started_; }
  bool destroyed() const { return destroyed_; }

  // The hooks below that a class may leave empty and that are called often: Attach notes
  // which ones the class overrides, so the frame and the contact deliveries skip components
  // that have nothing to hear.
  enum class Hook : uint8_t {
    Update = 1,
    OverlapBegin = 2,
    OverlapStay = 4,
    OverlapEnd = 8,
    TouchBegin = 16,
    OverlapBegin2D = 32,
  };
  bool Hears(Hook h) const { return (hooks_ & static_cast<uint8_t>(h)) != 0; }

  virtual void OnAttached() {}
  virtual void OnCreated() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnBeforeFirstUpdate() {}
  virtual void OnUpdate() {}
  virtual void OnOverlapBegin(Collider& /*other*/) {}
  virtual void OnOverlapStay(Collider& /*other*/) {}
  virtual void OnOverlapEnd(Collider& /*other*/) {}
  virtual void OnTouchBegin(Collider& /*other*/) {}
  virtual void OnOverlapBegin2D(Collider2D& /*other*/) {}
  virtual void OnPauseChanged(bool /*paused*/) {}
  virtual void OnParentChanged(const SceneObject* /*oldParent*/, bool /*keepWorld*/) {}
  virtual void OnDestroyed() {}

  // Named methods.
  void RegisterMethod(std::string name, std::function<void()> fn);
  // Calls the named method if this component has it; returns whether it did.
  bool CallMethod(std::string_view name);
  bool HasMethod(std::string_view name) const;

  // Delayed calls, cancelled when the object or component is destroyed.
  void CallByNameLater(std::string name, float seconds);
  void CallLater(float seconds, std::function<void()> fn);

  // Creation order in the scene: an object's components are listed in this order.
  long long creationOrder() const { return order_; }

  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class Engine;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool activeNotified_ = false;  // OnActivated delivered and not yet matched by OnDeactivated
  uint8_t hooks_ = 0xff;         // the Hooks its class overrides
  const void* classKind_ = nullptr;  // &kComponentKind<T> of the class Attach<T> made
  const void* familyKind_ = nullptr;  // &kComponentKind<F> of its class's family F, if any
  long long order_ = 0;          // creation order, for deterministic update order
  std::unordered_map<std::string, std::function<void()>> methods_;
};

// One address per component class: Attach<T> notes it on the component, so a final class is
// found by comparing addresses instead of casting (SceneObject::Find).
template <class T>
inline constexpr char kComponentKind = 0;

// A class that others derive from names itself their family (`using ComponentFamily = Self;`,
// as UIVisual does for the images and labels): Attach notes the family too, so a look-up of the
// family's class compares addresses as well. One family along a line of classes: a class under
// a family does not name another.
template <class T>
concept NamesComponentFamily = requires { typename T::ComponentFamily; };
template <class T>
concept ComponentFamilyRoot =
    NamesComponentFamily<T> && std::is_same_v<typename T::ComponentFamily, T>;

}  // namespace engine

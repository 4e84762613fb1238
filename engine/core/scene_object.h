#pragma once
// A scene object: name, tag, active flag, parent and ordered children, a transform (local
// position, rotation as a quaternion, local scale) and its components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/tag.h"

namespace engine {

class Scene;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene* scene() const { return scene_; }
  Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_.name(); }
  void SetTag(std::string_view t) { tag_ = Tag(t); }
  bool HasTag(Tag t) const { return tag_ == t; }

  // --- activation ---
  bool liveFlag() const { return active_; }
  // This object's flag and every ancestor's (kept up to date by SetLive and re-parenting).
  bool liveInTree() const { return liveInTree_; }
  void SetLive(bool active);
  // True once Destroy has been asked for (the object still exists until the end of the frame).
  bool destroyPending() const { return destroyPending_; }

  // --- hierarchy ---
  SceneObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* ChildAt(int index) const;
  // Direct child by name (the first one), or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // Depth-first search below this object (not this object itself), or nullptr.
  SceneObject* FindDescendant(std::string_view name) const;
  int childIndex() const;
  // Re-parents (nullptr: a scene root). keepWorld keeps the world placement; otherwise the
  // local values stay and the world placement follows the new parent.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  bool IsDescendantOf(const SceneObject* other) const;
  // Moves this object to the end of its parent's children (drawn last, on top, in the UI).
  void MoveToFront();

  // --- transform ---
  Vec3 positionInParent() const { return localPos_; }
  Quat rotationInParent() const { return localRot_; }
  Vec3 scaleInParent() const { return localScale_; }
  void SetPositionInParent(Vec3 p);
  void SetRotationInParent(Quat q);
  void SetScaleInParent(Vec3 s);
  Vec3 anglesInParent() const { return EulerFromQuat(localRot_); }
  void SetAnglesInParent(Vec3 deg) { SetRotationInParent(QuatFromEuler(deg)); }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 angles() const { return EulerFromQuat(rotation()); }
  void SetAngles(Vec3 deg) { SetRotation(QuatFromEuler(deg)); }
  Vec3 worldScale() const;
  Mat4 toWorld() const { return WorldMatrix(); }
  Mat4 fromWorld() const;
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  // Turns the object so that its forward axis points at the target.
  void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));
  // Turns about an axis given in the object's own frame.
  void TurnInParent(Vec3 axis, float degrees);
  // Bumped on every change of this object's placement or an ancestor's (for caches).
  unsigned long long transformVersion() const { return version_; }
  // While at least one watch is held, every change of this object's placement (or an
  // ancestor's) also bumps its scene's watchedPlacementVersion(). Each Watch is matched by one
  // Unwatch.
  void WatchPlacement() { ++placementWatches_; }
  void UnwatchPlacement() {
    if (placementWatches_ > 0) --placementWatches_;
  }

  // --- components ---
  template <class T, class... A>
  T* Attach(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_shared<T>(std::forward<A>(args)...);
    T* raw = c.get();
    static_cast<Component&>(*c).classKind_ = &kComponentKind<T>;
    if constexpr (NamesComponentFamily<T>)
      static_cast<Component&>(*c).familyKind_ = &kComponentKind<typename T::ComponentFamily>;
    Adopt(std::move(c), HooksOf<T>());
    return raw;
  }
  // The hooks T overrides: &T::OnUpdate names Component's own (empty) one unless T or a base
  // between overrides it.
  template <class T>
  static constexpr uint8_t HooksOf() {
    using H = Component::Hook;
    uint8_t m = 0;
    auto note = [&m](bool overridden, H h) {
      if (overridden) m |= static_cast<uint8_t>(h);
    };
    note(!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>, H::Update);
    note(!std::is_same_v<decltype(&T::OnOverlapBegin), void (Component::*)(Collider&)>,
         H::OverlapBegin);
    note(!std::is_same_v<decltype(&T::OnOverlapStay), void (Component::*)(Collider&)>,
         H::OverlapStay);
    note(!std::is_same_v<decltype(&T::OnOverlapEnd), void (Component::*)(Collider&)>,
         H::OverlapEnd);
    note(!std::is_same_v<decltype(&T::OnTouchBegin), void (Component::*)(Collider&)>,
         H::TouchBegin);
    note(!std::is_same_v<decltype(&T::OnOverlapBegin2D), void (Component::*)(Collider2D&)>,
         H::OverlapBegin2D);
    return m;
  }
  // The component as a T, or nullptr. A final T (nothing derives from it) or the root of a
  // family (component.h) is recognised by the class Attach noted, without a cast: the UI's
  // boxes and visuals and the scene's drawers are looked up in every frame.
  template <class T>
  static T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
      return c->classKind_ == &kComponentKind<std::remove_cv_t<T>> ? static_cast<T*>(c) : nullptr;
    else if constexpr (ComponentFamilyRoot<std::remove_cv_t<T>>)
      return c->familyKind_ == &kComponentKind<std::remove_cv_t<T>> ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  // The first live component that is a T (found as ComponentAs finds it).
  template <class T>
  T* Find() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* FindInSubtree(bool includeInactive = true) const {
    if (auto* t = Find<T>()) return t;
    for (auto& ch : children_) {
      if (!includeInactive && !ch->liveFlag()) continue;
      if (auto* t = ch->FindInSubtree<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  // This object first, then its ancestors.
  template <class T>
  T* FindInAncestors() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->Find<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Destroys one component at the end of the frame (it stops updating at once).
  void Detach(Component* c);

  // Calls the named method on every component of this object that has it. Returns whether any did.
  bool CallMethod(std::string_view method);

  const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }

 private:
  friend class Scene;
  friend class Engine;
  void Adopt(std::shared_ptr<Component> c, uint8_t hooks);
  void MarkTransformDirty();
  // The world matrix, kept until the placement changes; and its inverse, kept the same way
  // once asked for (children placed in world terms ask their parent for it each time).
  const Mat4& WorldMatrix() const {
    return cacheVersion_ == version_ ? worldCache_ : RebuildWorldMatrix();
  }
  const Mat4& RebuildWorldMatrix() const;
  void UpdateActivation(bool wasActive);  // deliver activated/deactivated hooks in the subtree
  void RefreshActiveInTree();             // after a change of active_ or parent_

  Scene* scene_;
  std::string name_;
  Tag tag_;
  bool active_ = true;
  bool liveInTree_ = true;
  bool destroyPending_ = false;
  uint16_t placementWatches_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 localPos_{0.0f};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  mutable Mat4 worldCache_{1.0f};
  mutable unsigned long long cacheVersion_ = ~0ull;
  struct Inverse {
    Mat4 matrix{1.0f};
    unsigned long long version = ~0ull;
  };
  mutable std::unique_ptr<Inverse> inverseCache_;
  unsigned long long version_ = 0;
};

}  // namespace engine

/*
 * Keeps an object's place in the tree, its effective live state, its transform and its components
 * in step. Children and components are held by shared pointers, while parent_ is a plain pointer
 * upward. A placement change gives the object and its descendants new versions at once; matrices
 * are rebuilt later, when read with an outdated version. Changes of live state first refresh
 * liveInTree_ down the tree and then send hooks to the components affected. Attached components
 * pass through Adopt to the scene's registries; detached ones get their hooks at once and leave
 * the list in a scene flush.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {
// Shared by all objects, so a version number is not handed out twice, whichever object asks.
unsigned long long g_transformCounter = 0;
}

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
  version_ = ++g_transformCounter;
}

SceneObject::~SceneObject() {
  // A child can outlive its parent (something still holds it): it must not keep pointing at
  // freed memory, or a placement read walks into it. Its placement is its own now, so what was
  // kept of the old one (its world matrix, a camera's view) is made again.
  for (auto& ch : children_)
    if (ch && ch->parent_ == this) {
      ch->parent_ = nullptr;
      ch->MarkTransformDirty();
    }
}

void SceneObject::SetLive(bool active) {
  if (active_ == active) return;
  scene_->NoteShapeChange();
  // Taken before the flag flips, so UpdateActivation can compare. Under an inactive parent both
  // values are false and no hook is sent.
  const bool was = liveInTree();
  active_ = active;
  RefreshActiveInTree();
  UpdateActivation(was);
}

// Where this object's state does not change, its subtree's does not either.
void SceneObject::RefreshActiveInTree() {
  // Reads the parent's stored state, so a parent must be refreshed before its children, as the
  // recursion below does.
  const bool now = active_ && (!parent_ || parent_->liveInTree_);
  if (now == liveInTree_) return;
  liveInTree_ = now;
  for (auto& c : children_) c->RefreshActiveInTree();
}

// Delivers activated/deactivated to the subtree when the effective state changed.
void SceneObject::UpdateActivation(bool wasActive) {
  const bool now = liveInTree();
  if (now == wasActive) return;
  // Collect first: hooks may change the hierarchy.
  std::vector<std::weak_ptr<Component>> hooks;
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o != this && !o->active_) continue;  // an inactive child was and stays inactive
    for (auto& c : o->components_) hooks.push_back(c);
    // Pushed in reverse so that the first child is popped first: for children A and B, all of A's
    // subtree comes before B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  for (auto& w : hooks) {
    auto c = w.lock();
    // A component still waiting for its batch is left out here; DeliverCreated activates it after
    // OnCreated.
    if (!c || c->destroyed_ || !c->created_) continue;
    if (now && c->enabled_ && !c->activeNotified_) {
      c->activeNotified_ = true;
      c->OnActivated();
    } else if (!now && c->activeNotified_) {
      c->activeNotified_ = false;
      c->OnDeactivated();
    }
  }
}

SceneObject* SceneObject::ChildAt(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (auto* d = c->FindDescendant(name)) return d;
  }
  return nullptr;
}

int SceneObject::childIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  // Reached when the object is in neither list, as after its destruction while something still
  // holds it.
  return -1;
}

bool SceneObject::IsDescendantOf(const SceneObject* other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == other) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the loops that climb parent_ endless.
  if (parent == this || (parent && parent->IsDescendantOf(this))) {
    log::Error("SetParent: '", name_, "' cannot become a child of its own descendant");
    return;
  }
  scene_->NoteShapeChange();
  const bool wasActive = liveInTree();
  // World values are computed through parent_, so they must be read before it changes.
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = worldScale();
  SceneObject* const oldParent = parent_;
  // Keeps the object alive between leaving the old list and joining the new one.
  auto self = shared_from_this();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  from.erase(std::remove(from.begin(), from.end(), self), from.end());
  parent_ = parent;
  auto& to = parent_ ? parent_->children_ : scene_->roots_;
  to.push_back(self);
  RefreshActiveInTree();
  if (keepWorld) {
    // Re-express the world placement in the new parent's frame.
    if (parent_) {
      const Quat pr = parent_->rotation();
      const Vec3 ps = parent_->worldScale();
      // With the parent turned 30 degrees about y and the object 50 in the world, 20 stays local.
      localRot_ = glm::normalize(glm::inverse(pr) * wr);
      const Vec4 lp = parent_->fromWorld() * Vec4(wp, 1.0f);
      localPos_ = Vec3(lp);
      // A world scale of 6 under a parent scale of 2 becomes 3. A zero parent axis cannot be
      // divided by, so the world value is taken as it is.
      localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                         ps.z != 0 ? ws.z / ps.z : ws.z);
    } else {
      localPos_ = wp;
      localRot_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values stay, because the world placement now follows another
  // parent.
  MarkTransformDirty();
  // A copy: a hook may add or remove components.
  const auto components = components_;
  for (const auto& c : components)
    if (!c->destroyed_) c->OnParentChanged(oldParent, keepWorld);
  // Comes last, so activation hooks see the new parent and the finished placement.
  UpdateActivation(wasActive);
}

void SceneObject::MoveToFront() {
  scene_->NoteShapeChange();
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto self = shared_from_this();
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
  list.push_back(self);
}

void SceneObject::MarkTransformDirty() {
  version_ = ++g_transformCounter;
  if (placementWatches_) ++scene_->watchedPlacementVersion_;
  // Descendants are marked eagerly, which lets WorldMatrix compare only its own version and not
  // climb to its ancestors.
  for (auto& c : children_) c->MarkTransformDirty();
}

void SceneObject::SetPositionInParent(Vec3 p) {
  localPos_ = p;
  MarkTransformDirty();
}
void SceneObject::SetRotationInParent(Quat q) {
  localRot_ = glm::normalize(q);
  MarkTransformDirty();
}
void SceneObject::SetScaleInParent(Vec3 s) {
  localScale_ = s;
  MarkTransformDirty();
}

const Mat4& SceneObject::RebuildWorldMatrix() const {
  // Applied right to left: scale, rotation, translation. Unrotated, with scale 2 and position
  // (5,0,0), the point (1,0,0) lands at (7,0,0).
  Mat4 m = glm::translate(Mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
           glm::scale(Mat4(1.0f), localScale_);
  if (parent_) m = parent_->WorldMatrix() * m;
  worldCache_ = m;
  cacheVersion_ = version_;
  return worldCache_;
}

Mat4 SceneObject::fromWorld() const {
  // Allocated on first request, so objects that are not asked for an inverse do not carry a second
  // matrix.
  if (!inverseCache_) inverseCache_ = std::make_unique<Inverse>();
  Inverse& inv = *inverseCache_;
  if (inv.version != version_) {
    inv.matrix = glm::inverse(WorldMatrix());
    inv.version = version_;
  }
  return inv.matrix;
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPos_;
  // The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return Vec3(parent_->WorldMatrix() * Vec4(localPos_, 1.0f));
}

void SceneObject::SetPosition(Vec3 p) {
  if (!parent_) {
    SetPositionInParent(p);
    return;
  }
  SetPositionInParent(Vec3(parent_->fromWorld() * Vec4(p, 1.0f)));
}

Quat SceneObject::rotation() const {
  Quat q = localRot_;
  // Ancestors multiply on the left, giving grandparent * parent * local.
  for (const SceneObject* o = parent_; o; o = o->parent_) q = o->localRot_ * q;
  return q;
}

void SceneObject::SetRotation(Quat q) {
  if (!parent_) {
    SetRotationInParent(q);
    return;
  }
  SetRotationInParent(glm::inverse(parent_->rotation()) * q);
}

Vec3 SceneObject::worldScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* o = parent_; o; o = o->parent_) s *= o->localScale_;
  return s;
}

void SceneObject::LookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 d = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it was.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(QuatFacing(d, worldUp));
}

void SceneObject::TurnInParent(Vec3 axis, float degrees) {
  // Multiplying on the right turns in the object's own frame. The axis must not be zero, since
  // normalizing divides by its length.
  SetRotationInParent(localRot_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void SceneObject::Adopt(std::shared_ptr<Component> c, uint8_t hooks) {
  c->object_ = this;
  c->hooks_ = hooks;
  scene_->NoteShapeChange();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Runs with object_ already set and before registration, so OnAttached precedes OnCreated even
  // outside a batch.
  raw->OnAttached();
  scene_->Register(raw);
}

void SceneObject::Detach(Component* c) {
  for (auto& own : components_) {
    if (own.get() != c || own->destroyed_) continue;
    scene_->NoteShapeChange();
    if (own->activeNotified_) {
      own->activeNotified_ = false;
      own->OnDeactivated();
    }
    own->destroyed_ = true;
    own->OnDestroyed();
    scene_->pendingComponentRemoval_.push_back(own);
    return;
  }
}

bool SceneObject::CallMethod(std::string_view method) {
  // A hit does not end the loop; later components that know the method are called too.
  bool any = false;
  // Copy: a method may add or remove components.
  auto list = components_;
  for (auto& c : list)
    if (!c->destroyed_ && c->CallMethod(method)) any = true;
  return any;
}

}  // namespace engine

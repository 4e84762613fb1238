/*
 * Builds and tears down a tree of scene objects and delivers the life-cycle hooks of their
 * components. A new component enters the weak registries through Register, and its created-hook
 * runs at once or after the outermost Batch has ended. Destroy only queues an object;
 * FlushDestroys later runs the hooks over the subtree, unlinks it from its owner and then sweeps
 * the registries. The flags created_, activeNotified_ and destroyed_ keep a hook from being
 * delivered twice.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() { Clear(); }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_shared<SceneObject>(this, std::move(name));
  SceneObject* raw = obj.get();
  NoteShapeChange();
  if (parent) {
    obj->parent_ = parent;
    // The new object's own flag starts out true, so its effective state is simply the parent's.
    obj->liveInTree_ = parent->liveInTree_;
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  return raw;
}

SceneObject* Scene::Instantiate(const Template& t, SceneObject* parent) {
  SceneObject* root = nullptr;
  Batch([&] {
    root = CreateObject(t.name.empty() ? "Instance" : t.name, parent);
    root->SetPositionInParent(t.position);
    root->SetRotationInParent(t.rotation);
    if (t.build) t.build(*root);
  });
  return root;
}

void Scene::Batch(const std::function<void()>& build) {
  ++batchDepth_;
  build();
  --batchDepth_;
  // An inner batch leaves its components in the list for the outermost one to deliver.
  if (batchDepth_ > 0) return;
  // Created-hooks of the whole batch, in creation order, after the hierarchy exists.
  std::vector<Component*> pending;
  // Emptied before any hook runs, so a batch opened inside a hook collects and delivers only its
  // own components.
  pending.swap(pendingCreated_);
  std::vector<std::weak_ptr<Component>> weak;
  weak.reserve(pending.size());
  for (Component* c : pending) weak.push_back(c->weak_from_this());
  for (auto& w : weak)
    if (auto c = w.lock()) DeliverCreated(c.get());
}

void Scene::Register(Component* c) {
  c->order_ = nextOrder_++;
  components_.Add(c);
  unstarted_.Add(c);
  if (c->Hears(Component::Hook::Update)) updaters_.Add(c);
  if (batchDepth_ > 0)
    pendingCreated_.push_back(c);
  else
    DeliverCreated(c);
}

void Scene::DeliverCreated(Component* c) {
  // A component destroyed while its batch was still building gets neither created nor activated.
  if (c->destroyed_ || c->created_) return;
  auto keep = c->shared_from_this();
  c->created_ = true;
  c->OnCreated();
  // Tested after OnCreated, which may itself have destroyed, disabled or already activated the
  // component.
  if (!c->destroyed_ && c->enabled_ && c->object_->liveInTree() && !c->activeNotified_) {
    c->activeNotified_ = true;
    c->OnActivated();
  }
}

void Scene::Destroy(SceneObject* obj, float delay) {
  if (!obj) return;
  // A delayed destroy leaves the flag unset, so Find still returns the object until it falls due.
  if (delay <= 0.0f) obj->destroyPending_ = true;
  NoteShapeChange();
  // A delay of 0.5 asked for at time 10 falls due at 10.5; a negative delay counts as 0.
  pendingDestroy_.push_back({obj->weak_from_this(), engine_->total() + std::max(0.0f, delay)});
}

void Scene::DestroySubtreeHooks(SceneObject* obj) {
  obj->destroyPending_ = true;
  for (auto& c : obj->components_) {
    if (c->destroyed_) continue;
    if (c->activeNotified_) {
      c->activeNotified_ = false;
      c->OnDeactivated();
    }
    c->destroyed_ = true;
    c->OnDestroyed();
  }
  auto children = obj->children_;  // hooks may re-parent
  for (auto& ch : children) DestroySubtreeHooks(ch.get());
}

void Scene::DestroyNow(SceneObject* obj) {
  // Erasing from the list below may drop the last other reference, and the object is still used
  // after that.
  auto keep = obj->shared_from_this();
  NoteShapeChange();
  DestroySubtreeHooks(obj);
  // Chosen after the hooks have run, since one of them may have re-parented the object.
  auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
  list.erase(std::remove(list.begin(), list.end(), keep), list.end());
  obj->parent_ = nullptr;
  obj->RefreshActiveInTree();
}

void Scene::FlushDestroys() {
  // Objects and components are freed here and by Clear() only: with nothing asked for, nothing
  // went, and the registry has nothing to drop (this runs every frame, and a destroy asked for
  // with a delay waits through many of them).
  if (pendingDestroy_.empty() && pendingComponentRemoval_.empty()) return;
  const double now = engine_->total();
  const auto isDue = [now](const PendingDestroy& p) { return p.due <= now + 1e-9; };
  if (pendingComponentRemoval_.empty() &&
      std::none_of(pendingDestroy_.begin(), pendingDestroy_.end(), isDue))
    return;
  // Due entries only; a destroy asked for by a destroyed-hook waits for the next flush.
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& p : pendingDestroy_) (isDue(p) ? due : later).push_back(p);
  pendingDestroy_.swap(later);
  for (auto& p : due)
    if (auto o = p.obj.lock()) DestroyNow(o.get());
  // Runs after the due objects, so components detached by their destroy-hooks leave in this same
  // flush.
  for (auto& w : pendingComponentRemoval_) {
    auto c = w.lock();
    if (!c || !c->object_) continue;
    auto& list = c->object_->components_;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  }
  pendingComponentRemoval_.clear();
  // Drop registry entries of components that are gone; the frame loop's list of live updaters
  // holds places in updaters_, so it is made again.
  components_.DropGone();
  unstarted_.DropGone();
  updaters_.DropGone();
  // No real shape version gets this high, so the next comparison fails and the list is rebuilt.
  liveUpdatersShape_ = ~0ull;
}

void Scene::Clear() {
  // The copy survives hooks that change roots_, and it holds the objects until this function
  // returns, when the registries are already empty.
  auto roots = roots_;
  for (auto& r : roots) DestroySubtreeHooks(r.get());
  roots_.clear();
  pendingDestroy_.clear();
  pendingComponentRemoval_.clear();
  components_.Clear();
  unstarted_.Clear();
  updaters_.Clear();
  liveUpdaters_.clear();
  liveUpdatersShape_ = unstartedPassShape_ = ~0ull;
  pendingCreated_.clear();
}

static SceneObject* FindIn(const std::vector<std::shared_ptr<SceneObject>>& list,
                           std::string_view name) {
  for (auto& o : list) {
    // Skipping an object skips its whole subtree, so an active child of an inactive parent is not
    // found.
    if (!o->liveFlag() || o->destroyPending()) continue;
    if (o->name() == name) return o.get();
    if (auto* f = FindIn(o->children(), name)) return f;
  }
  return nullptr;
}

SceneObject* Scene::Find(std::string_view name) const { return FindIn(roots_, name); }

void Scene::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  std::function<void(const std::vector<std::shared_ptr<SceneObject>>&)> walk =
      [&](const std::vector<std::shared_ptr<SceneObject>>& list) {
        for (auto& o : list) {
          fn(*o);
          walk(o->children());
        }
      };
  walk(roots_);
}

std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  const Tag wanted(tag);
  ForEachObject([&](SceneObject& o) {
    if (o.HasTag(wanted) && !o.destroyPending()) out.push_back(&o);
  });
  return out;
}

}  // namespace engine

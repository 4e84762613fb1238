#pragma once
// A scene owns its objects; everything in it dies with it. Objects are created directly, or
// built from templates. Destruction is deferred to the end of the frame (or a delay).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owned_state.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/weak_list.h"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine* engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine* engine() const { return engine_; }

  // Creates an object (a root when parent is nullptr). Components added to it outside a
  // build batch get OnCreated/OnActivated at once.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

  // Builds the template into a new object at the template's stored placement (local to the
  // parent when one is given). All created-hooks run after the whole hierarchy exists.
  SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);

  // Runs `build` as one batch: created-hooks of everything added inside run afterwards, in
  // creation order. Scene builders and Instantiate use it; nesting is allowed.
  void Batch(const std::function<void()>& build);

  // Destroys an object with its subtree at the end of this frame, or after `delay` seconds.
  void Destroy(SceneObject* obj, float delay = 0.0f);

  // First object with this name, depth-first over the roots in order; active objects only.
  SceneObject* Find(std::string_view name) const;
  // Every object (active or not) with the tag.
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;

  const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
  float timeSinceLoad() const { return sinceLoad_; }
  // Visits every object depth-first (roots in order, children in order).
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;

  // What an engine module keeps for this scene (its cameras, canvases, agents...): made on
  // first use, destroyed after the scene's objects. Bookkeeping, so a const scene hands it out.
  template <class T>
  T& state() const {
    return state_.Get<T>();
  }

  // Bumped whenever the scene's shape changes: an object is made, destroyed, re-parented,
  // moved among its siblings or switched on or off, a component is added, removed, enabled or
  // disabled, or a component notes a change of a shape of its own that others measure against
  // (a UI element's size or anchors). Passes that depend only on the shape (the UI layout) skip
  // a frame in which it stayed the same.
  unsigned long long shapeVersion() const { return shapeVersion_; }
  void NoteShapeChange() { ++shapeVersion_; }

  // Bumped whenever the placement of an object that something watches changes, or that of one
  // of its ancestors (SceneObject::WatchPlacement): one number says whether any of them moved,
  // so a module that follows a few objects need not ask each of them every frame.
  unsigned long long watchedPlacementVersion() const { return watchedPlacementVersion_; }

 private:
  friend class SceneObject;
  friend class Engine;
  void Register(Component* c);
  void DeliverCreated(Component* c);
  void FlushDestroys();
  void DestroyNow(SceneObject* obj);
  void DestroySubtreeHooks(SceneObject* obj);
  void Clear();

  Engine* engine_;
  std::string name_;
  unsigned long long shapeVersion_ = 0;
  unsigned long long watchedPlacementVersion_ = 0;
  mutable OwnedState state_;  // declared before the objects, so it outlives them
  std::vector<std::shared_ptr<SceneObject>> roots_;
  // Every component in creation order (weak: the objects own them); of those, the ones not yet
  // started, and the ones whose class has an update of its own (the frame calls no other).
  WeakList<Component> components_;
  WeakList<Component> unstarted_;
  WeakList<Component> updaters_;
  // The frame loop's memory of the shape: the one its last start pass began in, and the
  // entries of updaters_ started and live in the shape they were listed in, each with its place
  // in updaters_ (engine.cpp). The plain pointers are good while that shape lasts: nothing is
  // freed but by FlushDestroys and Clear, and both make the list again.
  unsigned long long unstartedPassShape_ = ~0ull;
  unsigned long long liveUpdatersShape_ = ~0ull;
  struct LiveUpdater {
    Component* component;
    size_t place;
  };
  std::vector<LiveUpdater> liveUpdaters_;
  std::vector<Component*> pendingCreated_;
  int batchDepth_ = 0;
  struct PendingDestroy {
    std::weak_ptr<SceneObject> obj;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<std::weak_ptr<Component>> pendingComponentRemoval_;
  float sinceLoad_ = 0.0f;
  long long nextOrder_ = 0;
};

}  // namespace engine

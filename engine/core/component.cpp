/*
 * Switches a component on and off, and calls its methods by name, now or later. The activation
 * hooks are paired through activeNotified_, and delayed calls go to the current engine's queue.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Scene* Component::scene() const { return object_ ? object_->scene() : nullptr; }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Engine::Step reuses its list of live updaters until the scene's shape changes, so the flip is
  // noted even when no hook follows.
  if (object_) object_->scene()->NoteShapeChange();
  if (!created_ || destroyed_ || !object_) return;
  if (e && object_->liveInTree() && !activeNotified_) {
    // Set before the hook runs, so a SetEnabled call from inside it sees the activation as already
    // delivered.
    activeNotified_ = true;
    OnActivated();
  } else if (!e && activeNotified_) {
    activeNotified_ = false;
    OnDeactivated();
  }
}

bool Component::IsLive() const {
  return enabled_ && !destroyed_ && object_ && !object_->destroyPending() &&
         object_->liveInTree();
}

void Component::RegisterMethod(std::string name, std::function<void()> fn) {
  methods_[std::move(name)] = std::move(fn);
}

bool Component::CallMethod(std::string_view name) {
  auto it = methods_.find(std::string(name));
  if (it == methods_.end()) return false;
  auto fn = it->second;  // copy: the method may re-register
  fn();
  return true;
}

bool Component::HasMethod(std::string_view name) const {
  return methods_.count(std::string(name)) != 0;
}

void Component::CallByNameLater(std::string name, float seconds) {
  if (!HasMethod(name)) {
    log::Error("CallByNameLater: no method '", name, "' on '", object_ ? object_->name() : "?", "'");
    return;
  }
  // Capturing this works because RunDelayedCalls locks the owner before calling. The name is
  // looked up again then, so a method re-registered meanwhile runs in its new form.
  CallLater(seconds, [this, name] { CallMethod(name); });
}

void Component::CallLater(float seconds, std::function<void()> fn) {
  Engine::Get().CallLater(this, seconds, std::move(fn));
}

}  // namespace engine

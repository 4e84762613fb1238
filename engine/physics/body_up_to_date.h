#pragma once
// Whether nothing a physics backend's body sync would look at has changed since it last brought
// the body up to date: the same place (the object's transform version) and the same settings
// (the collider's settings version, which every setter that changes a value moves). Most
// colliders of a stage stand still, so this is the common case and is kept to these two
// compares. Body: a backend's record with `collider`, `version` and `settings`.
#include "engine/core/scene_object.h"

namespace engine {

template <class Body>
bool BodyUpToDate(const Body& b) {
  const auto& c = *b.collider;
  const SceneObject* o = c.object();
  if (c.destroyed() || !o) return true;  // the sync leaves such a collider alone
  return o->transformVersion() == b.version && c.settingsVersion() == b.settings;
}

}  // namespace engine

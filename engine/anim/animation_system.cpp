#include "engine/anim/animation_system.h"

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

void AnimationSystem::LateStep(float dt) {
  Scene* scene = engine().scene();
  if (!scene) return;
  // A snapshot: events may create or destroy animators. No reference is taken: components are
  // freed only at the end of the frame, so one alive now lives through this step.
  const WeakList<Animator>& all = Animator::All(*scene);
  std::vector<Animator*> live;
  live.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i)
    if (Animator* a = all.At(i)) live.push_back(a);
  for (Animator* a : live) {
    if (a->destroyed() || !a->object()) continue;
    a->Advance(dt);
  }
}

}  // namespace engine

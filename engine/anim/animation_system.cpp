#include "engine/anim/animation_system.h"

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace engine {

void AnimationSystem::LateStep(float dt) {
  Scene* scene = engine().scene();
  if (!scene) return;
  // A snapshot: events may create or destroy animators.
  const std::vector<std::weak_ptr<Animator>> all = Animator::All(*scene);
  for (const auto& w : all) {
    std::shared_ptr<Animator> a = w.lock();
    if (!a || a->destroyed() || !a->object()) continue;
    a->Advance(dt);
  }
}

}  // namespace engine

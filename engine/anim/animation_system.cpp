#include "engine/anim/animation_system.h"

#include "engine/anim/anim_player.h"
#include "engine/core/engine.h"

namespace engine {

void AnimationSystem::LateStep(float dt) {
  Scene* scene = engine().scene();
  if (!scene) return;
  // A snapshot: events may create or destroy animators. No reference is taken: components are
  // freed only at the end of the frame, so one alive now lives through this step.
  WeakList<AnimPlayer>& all = AnimPlayer::All(*scene);
  live_.clear();
  for (size_t i = 0; i < all.size(); ++i)
    if (AnimPlayer* a = all.At(i)) live_.push_back(a);
  // Animators gone since the last one joined are dropped once, not stepped over every frame.
  if (live_.size() != all.size()) all.DropGone();
  for (AnimPlayer* a : live_) {
    if (a->destroyed() || !a->object()) continue;
    a->Advance(dt);
  }
}

}  // namespace engine

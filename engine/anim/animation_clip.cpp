/*
 * Turns a clip's keyframes into values by easing between the two keys around a time, which relies
 * on the ascending order that Finish establishes.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

Vec3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return Vec3(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than t. The early returns above rule out both ends, so next
  // and next - 1 exist, and of several keys at the same time the last one starts the stretch.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0 ? ApplyEase(a.ease, (t - a.time) / span) : 1.0f;
  return a.value + (b.value - a.value) * f;
}

void AnimationClip::Finish() {
  float end = length;
  for (AnimationTrack& tr : tracks) {
    std::stable_sort(tr.keys.begin(), tr.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!tr.keys.empty()) end = std::max(end, tr.keys.back().time);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  if (!events.empty()) end = std::max(end, events.back().time);
  length = end;
}

}  // namespace engine

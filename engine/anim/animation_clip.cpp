#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Vec3 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return Vec3(0.0f);
  // A time that is no number (a speed gone wrong) holds the first pose instead of searching past
  // the last key.
  if (!(t > keys.front().time)) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
  return Between(size_t(next - keys.begin()) - 1, t);
}

Vec3 AnimationTrack::Between(size_t i, float t) const {
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  const float span = b.time - a.time;
  const float f = span > 0 ? ApplyEase(a.ease, (t - a.time) / span) : 1.0f;
  return a.value + (b.value - a.value) * f;
}

namespace {

// a + (b - a) * f is a itself for every finite f when a and b are the same finite numbers,
// none of them -0 (which the addition would turn into +0).
bool Still(float a, float b) {
  return SameBits(a, b) && std::isfinite(a) && !(a == 0.0f && std::signbit(a));
}
bool Still(const Keyframe& a, const Keyframe& b) {
  // A finite span keeps (time - a.time) / span finite, and so the eased share.
  return std::isfinite(b.time - a.time) && Still(a.value.x, b.value.x) &&
         Still(a.value.y, b.value.y) && Still(a.value.z, b.value.z);
}

}  // namespace

Vec3 AnimationTrack::SampleMoving(float t, TrackCursor& c) const {
  if (t > c.after && t < c.before) return c.still ? c.value : Between(c.key, t);
  // Times on a key, and the first time in a new stretch, take the plain way; the stretch is
  // then open at both ends, so that inside it the keys found are those Sample finds.
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (keys.empty() || !(t == t)) {
    c = TrackCursor{};
  } else if (t < keys.front().time) {
    c = TrackCursor{-kInf, keys.front().time, 0, true, keys.front().value};
  } else if (t > keys.back().time) {
    c = TrackCursor{keys.back().time, kInf, 0, true, keys.back().value};
  } else if (t > keys.front().time && t < keys.back().time) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float x, const Keyframe& k) { return x < k.time; });
    const size_t i = size_t(next - keys.begin()) - 1;
    c = TrackCursor{keys[i].time, keys[i + 1].time, i, Still(keys[i], keys[i + 1]),
                    keys[i].value};
  } else {
    c = TrackCursor{};
  }
  return Sample(t);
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

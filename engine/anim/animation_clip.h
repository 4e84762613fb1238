#pragma once
// An animation clip: tracks that move properties of the animator's object or of named
// descendants over time, and events that call named methods at given times.
//
// A track's target is "" for the animator's own object, a name for the first descendant with
// that name (depth first), or a path "Arm/Hand" resolved child by child. Properties: local
// position, local rotation (Euler degrees), local scale, alpha (every component of the target
// that implements AnimatedAlpha: UI images and labels) and active (on when the value > 0.5).
// Each keyframe's ease shapes the stretch up to the next keyframe; before the first key the
// first value holds, after the last the last.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/math.h"

namespace engine {

enum class TrackProperty { Position, Rotation, Scale, Alpha, Active };

struct Keyframe {
  float time = 0.0f;
  Vec3 value{0.0f};  // alpha and active use x
  Ease ease = Ease::Linear;
};

// What a track's sampling remembers from one time to the next (one per animated track): the
// stretch of time between two keys, or before the first or after the last, that the last time
// fell in, and whether the value holds still over all of it. Times inside that stretch skip
// the search for their keys, and a still stretch returns its value as it stands.
struct TrackCursor {
  float after = 0.0f;   // the stretch is the times strictly between these two
  float before = 0.0f;  // (empty: nothing remembered yet)
  size_t key = 0;       // the key that opens the stretch
  bool still = false;
  Vec3 value{0.0f};     // the value over a still stretch
};

struct AnimationTrack {
  std::string target;
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // ascending time

  Vec3 Sample(float time) const;
  // The same value as Sample(time), to the bit; `cursor` carries what one call learnt about
  // the keys around `time` to the next.
  Vec3 Sample(float time, TrackCursor& cursor) const {
    if (cursor.still && time > cursor.after && time < cursor.before) return cursor.value;
    return SampleMoving(time, cursor);
  }

 private:
  // Sample(time, cursor) past a still stretch.
  Vec3 SampleMoving(float time, TrackCursor& cursor) const;
  // The value at `time` between keys[i] and keys[i + 1].
  Vec3 Between(size_t i, float time) const;
};

struct ClipEvent {
  float time = 0.0f;
  std::string method;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds; at least the last key or event
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<ClipEvent> events;  // ascending time

  // Sorts keys and events and makes `length` cover them.
  void Finish();
};

}  // namespace engine

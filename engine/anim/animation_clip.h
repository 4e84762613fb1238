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

struct AnimationTrack {
  std::string target;
  TrackProperty property = TrackProperty::Position;
  std::vector<Keyframe> keys;  // ascending time

  Vec3 Sample(float time) const;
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

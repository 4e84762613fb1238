#pragma once
// What the cleaner and the lion share in moving themselves over the navigation surface: when
// their agent counts as arrived, its speed, their animation flags, and the step at the end of
// each wander or prowl leg (stand out a wait, then set off on a new leg).
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AnimPlayer;
class NavAgent;
}  // namespace engine

// An agent counts as arrived when its remaining distance along its path is below this.
inline constexpr float kArrived = 0.1f;
// A path whose last corner is this close to its target reaches it.
inline constexpr float kReachable = 0.1f;

// True without an agent: a character that cannot walk is where it is going.
bool Arrived(const engine::Ref<engine::NavAgent>& agent);
void SetSpeed(const engine::Ref<engine::NavAgent>& agent, float speed);
void SetFlag(const engine::Ref<engine::AnimPlayer>& anim, const char* name, bool value);

// The legs a character wanders in: each runs `length` units along a random world axis at
// `speed`, and the character stands `wait` seconds at its end.
struct LegPlan {
  float length;
  float speed;
  float wait;
};

// At the end of a leg (the agent has arrived): while `waitLeft` is above 0 the character stands
// (speed 0) and the wait counts down by the frame time; once it has run out, a new leg starts
// from `from`: `goal` becomes its end, the wait is full again and the agent walks at the plan's
// speed. Returns whether the character stood. The caller aims the agent at `goal`.
bool WaitThenLeg(const engine::Ref<engine::NavAgent>& agent, engine::Vec3 from,
                 const LegPlan& plan, float& waitLeft, engine::Vec3& goal);

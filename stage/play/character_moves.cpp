/*
 * Small steps for characters whose agent or animation reference may be empty: each helper looks
 * the reference up on every call and skips the component's call when there is none.
 */
#include "stage/play/character_moves.h"

#include "engine/anim/anim_player.h"
#include "engine/core/time.h"
#include "engine/nav/nav_agent.h"
#include "stage/play/grid_step.h"

bool Arrived(const engine::Ref<engine::NavAgent>& agent) {
  auto* a = agent.get();
  return !a || a->distanceLeft() < kArrived;
}

void SetSpeed(const engine::Ref<engine::NavAgent>& agent, float speed) {
  if (auto* a = agent.get()) a->SetSpeed(speed);
}

void SetFlag(const engine::Ref<engine::AnimPlayer>& anim, const char* name, bool value) {
  if (auto* a = anim.get()) a->SetFlag(name, value);
}

bool WaitThenLeg(const engine::Ref<engine::NavAgent>& agent, engine::Vec3 from,
                 const LegPlan& plan, float& waitLeft, engine::Vec3& goal) {
  // The call that uses up the wait still stands: with 0.01 s left and a 0.02 s frame it ends at
  // -0.01, and the next call starts the leg.
  if (waitLeft > 0.0f) {
    waitLeft -= engine::Time::Delta();
    SetSpeed(agent, 0.0f);
    return true;
  }
  goal = from + plan.length * RandomAxisStep();
  waitLeft = plan.wait;
  SetSpeed(agent, plan.speed);
  return false;
}

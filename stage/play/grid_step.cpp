/*
 * Builds a unit step from two random draws; Range(0, 2) yields 0 or 1, never 2.
 */
#include "stage/play/grid_step.h"

#include "engine/core/random.h"

engine::Vec3 RandomAxisStep() {
  int axis = engine::Random::Range(0, 2);
  int s = engine::Random::Range(0, 2);
  float sign = s == 1 ? 1.0f : -1.0f;
  if (axis == 1) return {sign, 0.0f, 0.0f};
  return {0.0f, 0.0f, sign};
}

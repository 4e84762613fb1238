#pragma once
// Small pieces of grid arithmetic that the stones, the cleaner and the lion share.
//
// Every move in a room runs along one world axis, so each direction below is one of +X, -X, +Z
// or -Z. They are written as exact unit vectors: cos and sin of the quarter angles they stand
// for would leave rounding dust (about 1e-8) on the other axis.
#include "engine/core/math.h"

// Positions closer than this count as the same point.
inline constexpr float kSamePositionEpsilon = 0.00001f;

inline bool SamePosition(engine::Vec3 a, engine::Vec3 b) {
  return glm::distance(a, b) < kSamePositionEpsilon;
}

// X and Z rounded to whole numbers (halves to even), Y kept.
inline engine::Vec3 SnapToGrid(engine::Vec3 p) {
  return {engine::RoundHalfEven(p.x), p.y, engine::RoundHalfEven(p.z)};
}

// `from` moved towards `to` by at most `maxStep`; lands exactly on `to` when it is that close.
inline engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  engine::Vec3 d = to - from;
  float len = glm::length(d);
  if (len <= maxStep || len == 0.0f) return to;
  return from + d / len * maxStep;
}

// The axis along which (dx, dz) is longer, pointing the way of its sign: |dx| > |dz| gives +X
// or -X, anything else +Z or -Z; a zero on that axis (both zero) gives +X, as atan2(0, 0) = 0.
inline engine::Vec3 DominantAxis(float dx, float dz) {
  if (std::fabs(dx) > std::fabs(dz)) return {dx > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f};
  if (dz == 0.0f) return {1.0f, 0.0f, 0.0f};
  return {0.0f, 0.0f, dz > 0.0f ? 1.0f : -1.0f};
}

// A random axis step for a wander leg: first draw which axis (1: X, 0: Z), then the sign
// (1: plus, 0: minus); each of the four directions comes with probability one quarter.
engine::Vec3 RandomAxisStep();

// Unit vector of `v`, or zero for a vector too short to have a direction.
inline engine::Vec3 SafeNormalize(engine::Vec3 v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : engine::Vec3(0.0f);
}

/*
 * Converts between Euler angles and quaternions and builds facing rotations, all in the Y-X-Z
 * matrix order, so that EulerFromQuat can read angles straight from matrix entries.
 */
#include "engine/core/math.h"

namespace engine {

Quat QuatFromEuler(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  // Z applied first, then X, then Y: q = qy * qx * qz.
  return qy * qx * qz;
}

float WrapDegrees(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative angle such as -0.000001 rounds to exactly 360 after the addition, and becomes
  // 0 here.
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

Vec3 EulerFromQuat(Quat q) {
  // Rotation matrix of qy*qx*qz; decompose for the Y-X-Z order.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float clamped = std::fmax(-1.0f, std::fmin(1.0f, sx));
  x = std::asin(clamped);
  if (std::fabs(clamped) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 the Y and Z turns share an axis, so Y takes the whole turn: (90, 30, 10) comes
    // back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vec3(WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
              WrapDegrees(glm::degrees(z)));
}

Quat QuatFacing(Vec3 dir, Vec3 up) {
  if (glm::length(dir) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(dir);
  Vec3 r = glm::cross(up, f);
  // With up parallel to dir the cross product vanishes; +Z stands in, then +X if dir lies along Z
  // too.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine

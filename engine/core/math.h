#pragma once
// The engine's math vocabulary: GLM types plus the few conventions every layer shares.
//
// Axes: +X right, +Y up, +Z away from the viewer. Euler angles are in degrees and are applied
// Z first, then X, then Y (so a camera's pitch about X happens in its own yawed frame).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0, 0, 1};  // unit length
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Whether two values hold the very same bits: what a write skipped as changing nothing must ask
// (== calls -0 and +0 the same and a NaN unlike itself). memcmp rather than std::bit_cast, which
// the web build's C++ library lacks; the GLM vectors and quaternions have no padding.
template <typename T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(Quat) == 4 * sizeof(float));

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float RoundHalfEven(float v) { return std::nearbyint(v); }

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat QuatFromEuler(Vec3 degrees);
// Inverse of QuatFromEuler; each angle in [0, 360).
Vec3 EulerFromQuat(Quat q);
// Rotation whose forward (+Z) points along `dir` and whose up is as close to `up` as possible.
Quat QuatFacing(Vec3 dir, Vec3 up = Vec3(0, 1, 0));
// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float deg);

}  // namespace engine

#pragma once
// A perspective camera looking along its object's forward axis (+Z local), x right, y up.
// The viewport is always the 9:16 reference layout (1080 x 1920 pixels, origin bottom left,
// y up), so the projections below are pure math and work without a window.
//
// Which camera draws: the active camera with the highest depth (ties: the one created first).
// Camera::Primary() is the active camera whose object is tagged "MainView"; the opening adds a
// camera of higher depth that draws instead of the main one until it is removed.
#include <cmath>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  static constexpr float kAspect = kReferenceWidth / kReferenceHeight;

  // Joins its scene's cameras.
  void OnAttached() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  float depth = 0.0f;
  // Filled behind the scene when there is no sky material: a clear daytime blue that white
  // labels still read on.
  Color background{0.42f, 0.66f, 0.9f, 1};

  // The active camera tagged "MainView" in the current engine's scene, or nullptr.
  static Camera* Primary();
  // The camera that draws this frame in the current engine's scene, or nullptr.
  static Camera* Current();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // Ray from the camera through a point of the reference layout.
  Ray RayThroughScreen(Vec2 screen) const;
  // Reference-layout position of a world point; z is the distance in front of the camera
  // (negative behind it). Inline: the hint's caption projects eight corners a character.
  Vec3 ProjectToScreen(Vec3 world) const {
    const Vec4 view = KeptView() * Vec4(world, 1.0f);
    const float t = HalfTan();
    const float z = view.z;
    const float w = std::fabs(z) < 1e-6f ? 1e-6f : z;
    const float ndcX = view.x / (w * t * kAspect);
    const float ndcY = view.y / (w * t);
    return Vec3((ndcX + 1.0f) * 0.5f * kReferenceWidth, (ndcY + 1.0f) * 0.5f * kReferenceHeight,
                z);
  }

 private:
  // The view matrix and the projection's factors are asked for many times a frame (every label
  // over the world, the hint's caption): they are worked out again only when what they are made
  // of has changed, the object's placement (its transform version) or the settings.
  struct Kept {
    unsigned long long viewVersion = ~0ull;
    Mat4 view{1.0f};
    float tanFieldOfView = 0.0f;  // the field of view that halfTan is the tangent of half of
    float halfTan = 0.0f;
    bool tanKept = false;
    float projFieldOfView = 0.0f, projNear = 0.0f, projFar = 0.0f;
    Mat4 projection{1.0f};
    bool projectionKept = false;
  };
  // The view as kept, worked out again first if the object has moved since.
  const Mat4& KeptView() const;
  float HalfTan() const {
    if (!kept_.tanKept || kept_.tanFieldOfView != fieldOfView) KeepHalfTan();
    return kept_.halfTan;
  }
  void KeepHalfTan() const;
  mutable Kept kept_;
};

}  // namespace engine

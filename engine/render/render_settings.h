#pragma once
// Scene-wide rendering settings: the sky material (drawn as a gradient behind everything) and
// the one directional light with its ambient term. The current engine's scene keeps them, so a
// new scene starts from the defaults; without a scene the getters give the defaults.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

class RenderSettings {
 public:
  static void SetSky(std::shared_ptr<Material> sky);
  static const std::shared_ptr<Material>& Sky();

  // Direction the light travels (towards the ground), world space.
  static void SetLightDirection(Vec3 dir);
  static Vec3 LightDirection();
  static void SetLightColor(Color c);
  static Color LightColor();
  static void SetAmbient(Color c);
  static Color Ambient();

  // Back to the defaults (no sky, a soft light from above the viewer's right shoulder).
  static void Reset();
};

}  // namespace engine

#pragma once
// A surface description: base colour, optional texture, and how light treats it. A material
// used as the scene's sky (RenderSettings::SetSky) is drawn as a vertical gradient from
// `skyBottom` at the bottom of the screen through `color` at the horizon to `skyTop`.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/picture.h"

namespace engine {

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  // Multiplied with `color` and the mesh's vertex colours; uvs come from the mesh.
  std::shared_ptr<Picture> texture;
  // Unlit materials ignore the light (signs, effects); emissive light is added after lighting.
  bool unlit = false;
  Color emissive{0, 0, 0, 1};
  // Alpha blending for colours with alpha below 1; drawn after the opaque objects.
  bool transparent = false;

  // Sky gradient (only read when the material is the sky).
  Color skyTop{0.35f, 0.6f, 0.95f, 1};
  Color skyBottom{0.85f, 0.92f, 1.0f, 1};
  // Screen height of the horizon band, 0 = bottom of the screen, 1 = top.
  float horizon = 0.4f;

  Material() = default;
  Material(std::string n, Color c) : name(std::move(n)), color(c) {}
};

}  // namespace engine

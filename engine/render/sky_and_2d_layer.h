#pragma once
// The flat parts of a frame, both in reference-layout pixels through the 2D programs:
//   the sky: a vertical gradient (bottom, horizon, top colours of the sky material) drawn at
//     the far plane with the depth test on, after the opaque scene, so only pixels that no
//     object covers are shaded (a big saving on a software renderer);
//   the 2D layer: every Draw2D layer's triangles over the scene, batch by batch.
#include <GLES3/gl3.h>

#include <array>

#include "engine/render/draw2d.h"

namespace engine {

struct Material;
struct ShaderPrograms;
class TextureCache;

class SkyAnd2DLayer {
 public:
  void Init();
  void Destroy();
  // Each returns the draw calls it issued.
  int DrawSky(const Material& sky, const ShaderPrograms& programs);
  int Draw2DLayer(const ShaderPrograms& programs, TextureCache& textures, long long frame);
  // The sky's two bands, as DrawSky draws them.
  static std::array<Vertex2D, 12> SkyVertices(const Material& sky);

 private:
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine

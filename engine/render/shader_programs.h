#pragma once
// The renderer's shader programs. Each comes in two builds: with a texture, and a plain one for
// the many materials that have none (most props, the sky, untextured 2D), which saves a texture
// fetch per pixel on a software renderer. Lighting is per vertex: every face of our low-poly
// meshes is flat, so the fragment stage only multiplies.
//   scene: world-space vertices (position, normal, colour, uv), one directional light and
//          ambient, material colour, emissive and an unlit switch
//   2d:    reference-layout pixels (1080 x 1920) straight to clip space at a given depth
#include <GLES3/gl3.h>

namespace engine {

class ProgramCache;

struct SceneProgram {
  GLuint id = 0;
  GLint viewProj = -1, toLight = -1, lightColor = -1, ambient = -1, color = -1, emissive = -1,
        lit = -1, tex = -1;
};

struct Program2D {
  GLuint id = 0;
  GLint depth = -1, tex = -1;
};

struct ShaderPrograms {
  SceneProgram scenePlain, sceneTextured;
  Program2D plain2d, textured2d;

  // Builds all four through the cache (texture unit 0 bound to the samplers); false (logged) if
  // one fails.
  bool Make(ProgramCache& cache);
  void Destroy();
};

}  // namespace engine

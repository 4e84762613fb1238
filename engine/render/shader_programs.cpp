/*
 * Holds the GLSL sources and builds four programs from them, a plain and a textured one each for
 * the scene and for 2D. Make gets every program through the cache, looks up its uniform locations
 * and points the samplers at texture unit 0, which is why drawing code binds its textures there.
 * It leaves no program bound when it succeeds.
 */
#include "engine/render/shader_programs.h"

#include <string>

#include "engine/render/program_cache.h"

namespace engine {
namespace {

// The diffuse factor runs from 0.2 for faces turned away to 1.0 for faces towards the light; at a
// dot product of 0.5 it is 0.6. With uLit at 0 the light is plain white, so only colour and
// emissive count.
const char* kSceneVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uLit;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  // Half-wrapped diffuse keeps the shaded sides friendly instead of dark.
  float d = max(dot(normalize(aNormal), uToLight), 0.0) * 0.8 + 0.2;
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * d, uLit);
  vec4 base = aColor * uColor;
  vColor = vec4(base.rgb * light + uEmissive, base.a);
#ifdef TEXTURED
  vUv = aUv;
#endif
}
)";

const char* kSceneFS = R"(
precision mediump float;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTex;
#endif
out vec4 outColor;
void main() {
#ifdef TEXTURED
  outColor = vColor * texture(uTex, vUv);
#else
  outColor = vColor;
#endif
}
)";

// Maps x 0..1080 and y 0..1920 to -1..1, so (540, 960) is the centre and y grows upwards.
const char* k2dVS = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform float uDepth;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
  gl_Position = vec4(aPos.x / 540.0 - 1.0, aPos.y / 960.0 - 1.0, uDepth, 1.0);
  vColor = aColor;
#ifdef TEXTURED
  vUv = aUv;
#endif
}
)";

const char* k2dFS = kSceneFS;

// The version directive has to be the very first line of a GLSL ES 3.00 source, so the define goes
// between it and the body.
std::string Source(const char* body, bool textured) {
  return std::string("#version 300 es\n") + (textured ? "#define TEXTURED 1\n" : "") + body;
}

SceneProgram MakeSceneProgram(ProgramCache& cache, bool textured) {
  SceneProgram p;
  p.id = cache.Make(textured ? "scene (textured)" : "scene", Source(kSceneVS, textured),
                    Source(kSceneFS, textured));
  if (!p.id) return p;
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.toLight = glGetUniformLocation(p.id, "uToLight");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.color = glGetUniformLocation(p.id, "uColor");
  p.emissive = glGetUniformLocation(p.id, "uEmissive");
  p.lit = glGetUniformLocation(p.id, "uLit");
  // Gives -1 in the plain build, which has no such sampler.
  p.tex = glGetUniformLocation(p.id, "uTex");
  return p;
}

Program2D Make2DProgram(ProgramCache& cache, bool textured) {
  Program2D p;
  p.id = cache.Make(textured ? "2d (textured)" : "2d", Source(k2dVS, textured),
                    Source(k2dFS, textured));
  if (!p.id) return p;
  p.depth = glGetUniformLocation(p.id, "uDepth");
  p.tex = glGetUniformLocation(p.id, "uTex");
  glUseProgram(p.id);
  if (p.tex >= 0) glUniform1i(p.tex, 0);
  return p;
}

}  // namespace

bool ShaderPrograms::Make(ProgramCache& cache) {
  scenePlain = MakeSceneProgram(cache, false);
  sceneTextured = MakeSceneProgram(cache, true);
  plain2d = Make2DProgram(cache, false);
  textured2d = Make2DProgram(cache, true);
  if (!scenePlain.id || !sceneTextured.id || !plain2d.id || !textured2d.id) return false;
  glUseProgram(sceneTextured.id);
  glUniform1i(sceneTextured.tex, 0);
  glUseProgram(0);
  return true;
}

void ShaderPrograms::Destroy() {
  for (GLuint p : {scenePlain.id, sceneTextured.id, plain2d.id, textured2d.id})
    if (p) glDeleteProgram(p);
}

}  // namespace engine

#include "engine/render/render_system.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/gl_util.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/window.h"

namespace engine {
namespace {

// Scene vertices are already in world space: the CPU transforms each renderer's mesh, so all
// objects that share a material go out in one draw call.
struct Vertex3D {
  float pos[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

// Each shader comes in two builds: with a texture, and a plain one for the many materials that
// have none (most props, the sky, untextured 2D), which saves a texture fetch per pixel on a
// software renderer. Lighting is per vertex: every face of our low-poly meshes is flat, so the
// fragment stage only multiplies.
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

std::string Source(const char* body, bool textured) {
  return std::string("#version 300 es\n") + (textured ? "#define TEXTURED 1\n" : "") + body;
}

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A stable pseudo-random value in [0, 1) from two integers (particle look only).
float Hash(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / float(0x1000000);
}

struct Group {
  const Material* material;
  std::vector<Vertex3D> vertices;
  // Opaque groups are drawn in order of their nearest object, transparent ones farthest first.
  float sortDepth = 0.0f;
};

// One renderer seen from the camera: how far along the view its bounds reach.
struct Visible {
  const MeshRenderer* renderer;
  float centre;  // view depth of the bounds' centre
  float far;     // view depth of the bounds' farthest corner
};

struct SceneProgram {
  GLuint id = 0;
  GLint viewProj = -1, toLight = -1, lightColor = -1, ambient = -1, color = -1, emissive = -1,
        lit = -1, tex = -1;
};

struct Program2D {
  GLuint id = 0;
  GLint depth = -1, tex = -1;
};

bool Textured(const Material& m) {
  return m.texture && !m.texture->empty();
}

}  // namespace

struct RenderSystem::Impl {
  Window* window = nullptr;
  bool ok = false;
  SceneProgram scenePlain, sceneTextured;
  Program2D plain2d, textured2d;
  GLuint vao3d = 0, vbo3d = 0, vao2d = 0, vbo2d = 0;
  GLuint fbo = 0, colorRb = 0, depthRb = 0;
  int fbW = 0, fbH = 0;
  int forcedW = 0, forcedH = 0;
  bool drawn = false;
  int drawCalls = 0;
  long long frame = 0;

  struct Tex {
    GLuint id = 0;
    uint64_t version = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<uint64_t, Tex> textures;
  Picture white{1, 1, Color{1, 1, 1, 1}};
  Picture dot;  // soft round spot for shadows and particles
  Material defaultMaterial{"Default", Color{1, 1, 1, 1}};

  std::vector<Visible> visible;
  std::vector<Group> opaque, transparent;
  std::unordered_map<const Material*, size_t> opaqueIndex, transparentIndex;
  std::vector<Vertex3D> effects;  // blob shadows then particles, all with `dot`
  std::vector<Vertex3D> upload;

  bool Init();
  void Destroy();
  GLuint Texture(const Picture* p);
  void EnsureTarget(int w, int h);
  void Collect(Scene& scene, const Camera& cam);
  // Appends the renderer's opaque or its transparent parts to their material groups.
  void AddRenderer(const Visible& v, bool transparentParts);
  void AddShadow(const BlobShadow& s);
  void AddParticles(ParticleEffect& e, const Camera& cam, float dt);
  void Billboard(Vec3 c, Vec3 right, Vec3 up, float w, float h, Color col);
  void DrawSky(const Material& sky);
  // Opaque groups front to back, then the sky behind them, then shadows, particles and
  // transparent groups back to front.
  void Draw3D(const Camera& cam, const Material* sky);
  void Draw2DLayer();
  void Present();
  void PruneTextures();
};

namespace {

SceneProgram MakeSceneProgram(bool textured) {
  SceneProgram p;
  p.id = gl::MakeProgram(textured ? "scene (textured)" : "scene",
                         Source(kSceneVS, textured).c_str(), Source(kSceneFS, textured).c_str());
  if (!p.id) return p;
  p.viewProj = glGetUniformLocation(p.id, "uViewProj");
  p.toLight = glGetUniformLocation(p.id, "uToLight");
  p.lightColor = glGetUniformLocation(p.id, "uLightColor");
  p.ambient = glGetUniformLocation(p.id, "uAmbient");
  p.color = glGetUniformLocation(p.id, "uColor");
  p.emissive = glGetUniformLocation(p.id, "uEmissive");
  p.lit = glGetUniformLocation(p.id, "uLit");
  p.tex = glGetUniformLocation(p.id, "uTex");
  return p;
}

Program2D Make2DProgram(bool textured) {
  Program2D p;
  p.id = gl::MakeProgram(textured ? "2d (textured)" : "2d", Source(k2dVS, textured).c_str(),
                         Source(k2dFS, textured).c_str());
  if (!p.id) return p;
  p.depth = glGetUniformLocation(p.id, "uDepth");
  p.tex = glGetUniformLocation(p.id, "uTex");
  glUseProgram(p.id);
  if (p.tex >= 0) glUniform1i(p.tex, 0);
  return p;
}

}  // namespace

bool RenderSystem::Impl::Init() {
  scenePlain = MakeSceneProgram(false);
  sceneTextured = MakeSceneProgram(true);
  plain2d = Make2DProgram(false);
  textured2d = Make2DProgram(true);
  if (!scenePlain.id || !sceneTextured.id || !plain2d.id || !textured2d.id) return false;
  glUseProgram(sceneTextured.id);
  glUniform1i(sceneTextured.tex, 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vao3d);
  glGenBuffers(1, &vbo3d);
  glBindVertexArray(vao3d);
  glBindBuffer(GL_ARRAY_BUFFER, vbo3d);
  const GLsizei s3 = sizeof(Vertex3D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, s3, (void*)offsetof(Vertex3D, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, s3, (void*)offsetof(Vertex3D, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s3, (void*)offsetof(Vertex3D, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, s3, (void*)offsetof(Vertex3D, uv));

  glGenVertexArrays(1, &vao2d);
  glGenBuffers(1, &vbo2d);
  glBindVertexArray(vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, vbo2d);
  const GLsizei s2 = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s2, (void*)offsetof(Vertex2D, pos));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s2, (void*)offsetof(Vertex2D, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, s2, (void*)offsetof(Vertex2D, color));
  glBindVertexArray(0);

  dot = Picture(32, 32);
  dot.name = "soft dot";
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
      dot.Set(x, y, Color{1, 1, 1, a * a * (3 - 2 * a)});
    }
  return true;
}

void RenderSystem::Impl::Destroy() {
  for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
  textures.clear();
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (colorRb) glDeleteRenderbuffers(1, &colorRb);
  if (depthRb) glDeleteRenderbuffers(1, &depthRb);
  GLuint bufs[2] = {vbo3d, vbo2d};
  glDeleteBuffers(2, bufs);
  GLuint vaos[2] = {vao3d, vao2d};
  glDeleteVertexArrays(2, vaos);
  for (GLuint p : {scenePlain.id, sceneTextured.id, plain2d.id, textured2d.id})
    if (p) glDeleteProgram(p);
}

GLuint RenderSystem::Impl::Texture(const Picture* p) {
  if (!p) p = &white;
  Tex& t = textures[p->id];
  if (!t.id || t.version != p->version) {
    t.id = gl::UploadPicture(t.id, *p);
    t.version = p->version;
  }
  t.lastUsed = frame;
  return t.id;
}

void RenderSystem::Impl::PruneTextures() {
  // Pictures made per frame (texts) come and go; forget textures unused for two seconds.
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.lastUsed > 120) {
      glDeleteTextures(1, &it->second.id);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderSystem::Impl::EnsureTarget(int w, int h) {
  if (fbo && w == fbW && h == fbH) return;
  if (!fbo) glGenFramebuffers(1, &fbo);
  if (!colorRb) glGenRenderbuffers(1, &colorRb);
  if (!depthRb) glGenRenderbuffers(1, &depthRb);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("render: off-screen target ", w, " x ", h, " is incomplete");
  fbW = w;
  fbH = h;
  drawn = false;
}

void RenderSystem::Impl::AddRenderer(const Visible& v, bool transparentParts) {
  const MeshRenderer& r = *v.renderer;
  const Mesh& mesh = *r.mesh();
  const Mat4 m = r.object()->localToWorld();
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirrored object turns its faces inside out; swap the winding back.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  for (int p = 0; p < mesh.partCount(); ++p) {
    const Mesh::Part part = mesh.part(p);
    if (part.indexCount == 0) continue;
    const Material* mat = (p < int(r.materials().size()) && r.materials()[p])
                              ? r.materials()[p].get()
                              : &defaultMaterial;
    const bool clear = mat->transparent || mat->color.a < 1.0f;
    if (clear != transparentParts) continue;
    auto& groups = clear ? transparent : opaque;
    auto& index = clear ? transparentIndex : opaqueIndex;
    auto it = index.find(mat);
    if (it == index.end()) {
      it = index.emplace(mat, groups.size()).first;
      // Renderers arrive nearest first for opaque parts and farthest first for transparent
      // ones, so the first renderer of a group gives its place in the drawing order.
      groups.push_back(Group{mat, {}, clear ? v.far : v.centre});
    }
    Group& g = groups[it->second];
    const size_t base = g.vertices.size();
    g.vertices.resize(base + part.indexCount);
    Vertex3D* out = g.vertices.data() + base;
    for (uint32_t k = 0; k < part.indexCount; ++k) {
      uint32_t src = part.firstIndex + k;
      if (mirrored) src = part.firstIndex + (k / 3) * 3 + (2 - k % 3);
      const uint32_t i = mesh.indices[src];
      const Vec3 wp = Vec3(m * Vec4(mesh.positions[i], 1.0f));
      const Vec3 wn = nm * mesh.normals[i];
      const Color& c = mesh.colors[i];
      Vertex3D& o = out[k];
      o.pos[0] = wp.x, o.pos[1] = wp.y, o.pos[2] = wp.z;
      o.normal[0] = wn.x, o.normal[1] = wn.y, o.normal[2] = wn.z;
      o.color[0] = Byte(c.r), o.color[1] = Byte(c.g), o.color[2] = Byte(c.b),
      o.color[3] = Byte(c.a);
      o.uv[0] = mesh.uvs[i].x, o.uv[1] = mesh.uvs[i].y;
    }
  }
}

void RenderSystem::Impl::Billboard(Vec3 c, Vec3 right, Vec3 up, float w, float h, Color col) {
  const Vec3 rx = right * (w * 0.5f), uy = up * (h * 0.5f);
  const Vec3 p[4] = {c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy};
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const int order[6] = {0, 3, 2, 0, 2, 1};
  for (int k : order) {
    Vertex3D v{};
    v.pos[0] = p[k].x, v.pos[1] = p[k].y, v.pos[2] = p[k].z;
    v.normal[1] = 1.0f;
    v.color[0] = Byte(col.r), v.color[1] = Byte(col.g), v.color[2] = Byte(col.b);
    v.color[3] = Byte(col.a);
    v.uv[0] = uv[k][0], v.uv[1] = uv[k][1];
    effects.push_back(v);
  }
}

void RenderSystem::Impl::AddShadow(const BlobShadow& s) {
  const Vec3 p = s.object()->position();
  const float d = s.radius * 2.0f;
  Billboard(Vec3(p.x, p.y + s.lift, p.z), Vec3(1, 0, 0), Vec3(0, 0, 1), d, d,
            Color{0.05f, 0.05f, 0.12f, s.opacity});
}

void RenderSystem::Impl::AddParticles(ParticleEffect& e, const Camera& cam, float dt) {
  e.Advance(dt);
  if (e.age() < 0.0f || (!e.isPlaying() && e.fade() <= 0.0f)) return;
  const Quat cr = cam.object()->rotation();
  const Vec3 right = cr * Vec3(1, 0, 0), up = cr * Vec3(0, 1, 0);
  const Vec3 c = e.object()->position();
  const float s = e.size, t = e.age(), fade = e.fade();
  const uint32_t seed = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&e) >> 4);
  Color col = e.color;
  switch (e.kind()) {
    case ParticleKind::Sparkle:
      for (uint32_t i = 0; i < 10; ++i) {
        const float phase = Hash(seed, i * 4);
        const float life = std::fmod(t / std::max(0.1f, e.duration) + phase, 1.0f);
        const float a = Hash(seed, i * 4 + 1) * 6.2832f,
                    r = (0.3f + 0.6f * Hash(seed, i * 4 + 2)) * s;
        const Vec3 pos =
            c + Vec3(std::cos(a) * r, (0.2f + 0.9f * Hash(seed, i * 4 + 3)) * s + life * 0.3f * s,
                     std::sin(a) * r);
        const float k = std::sin(life * 3.1416f);
        col.a = e.color.a * k * fade;
        Billboard(pos, right, up, 0.28f * s * k, 0.28f * s * k, col);
        Billboard(pos, right, up, 0.07f * s, 0.5f * s * k, col);  // a twinkle cross
        Billboard(pos, right, up, 0.5f * s * k, 0.07f * s, col);
      }
      break;
    case ParticleKind::Flies:
      for (uint32_t i = 0; i < 4; ++i) {
        const float speed = 2.5f + 2.0f * Hash(seed, i * 3);
        const float a = t * speed + Hash(seed, i * 3 + 1) * 6.2832f;
        const float r = (0.25f + 0.3f * Hash(seed, i * 3 + 2)) * s;
        const Vec3 pos = c + Vec3(std::cos(a) * r, (0.5f + 0.15f * std::sin(a * 2.3f)) * s,
                                  std::sin(a * 1.3f) * r);
        col.a = e.color.a * fade;
        Billboard(pos, right, up, 0.12f * s, 0.1f * s, col);
        Color wing{0.9f, 0.95f, 1.0f, 0.6f * fade};
        Billboard(pos + up * 0.05f * s, right, up, 0.16f * s, 0.07f * s, wing);
      }
      break;
    case ParticleKind::CleanBurst: {
      const float u = std::clamp(t / std::max(0.1f, e.duration), 0.0f, 1.0f);
      for (uint32_t i = 0; i < 16; ++i) {
        const float a = (i + Hash(seed, i)) / 16.0f * 6.2832f;
        const float r = (0.2f + 1.1f * u) * s * (0.7f + 0.5f * Hash(seed, i + 50));
        const Vec3 pos =
            c + Vec3(std::cos(a) * r, (0.2f + 1.2f * u * Hash(seed, i + 90)) * s, std::sin(a) * r);
        col.a = e.color.a * (1.0f - u) * fade;
        const float d = (0.18f + 0.14f * Hash(seed, i + 20)) * s;
        Billboard(pos, right, up, d, d, col);
      }
      break;
    }
    case ParticleKind::Ray:
      for (uint32_t i = 0; i < 6; ++i) {
        const float a = i / 6.0f * 6.2832f + t * 0.6f;
        const Vec3 pos = c + Vec3(std::cos(a) * 0.45f * s, 1.1f * s, std::sin(a) * 0.45f * s);
        col.a = e.color.a * (0.5f + 0.5f * std::sin(t * 3.0f + i)) * fade;
        Billboard(pos, right, Vec3(0, 1, 0), 0.22f * s, 2.2f * s, col);
      }
      break;
  }
}

void RenderSystem::Impl::Collect(Scene& scene, const Camera& cam) {
  // Groups are rebuilt every frame: materials come and go with scenes and skins.
  opaque.clear();
  opaqueIndex.clear();
  transparent.clear();
  transparentIndex.clear();
  effects.clear();
  visible.clear();
  const Vec3 eye = cam.object()->position();
  const Vec3 forward = cam.object()->rotation() * Vec3(0, 0, 1);
  std::vector<const BlobShadow*> shadows;
  std::vector<ParticleEffect*> particles;
  scene.ForEachObject([&](SceneObject& o) {
    if (!o.activeInTree()) return;
    for (auto& comp : o.components()) {
      Component* c = comp.get();
      if (!c->IsLive()) continue;
      if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
        if (!r->visible || !r->mesh()) continue;
        const Mesh& mesh = *r->mesh();
        if (!mesh.Valid()) {
          log::Warn("render: mesh '", mesh.name, "' on '", o.name(),
                    "' has inconsistent arrays; skipped");
          continue;
        }
        const Mat4 m = o.localToWorld();
        Visible v{r, 0.0f, -1e30f};
        for (int k = 0; k < 8; ++k) {
          const Vec3 corner((k & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                            (k & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                            (k & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
          v.far = std::max(v.far, glm::dot(Vec3(m * Vec4(corner, 1.0f)) - eye, forward));
        }
        const Vec3 mid = Vec3(m * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        v.centre = glm::dot(mid - eye, forward);
        visible.push_back(v);
      } else if (auto* s = dynamic_cast<BlobShadow*>(c)) {
        shadows.push_back(s);
      } else if (auto* p = dynamic_cast<ParticleEffect*>(c)) {
        particles.push_back(p);
      }
    }
  });
  // Nearest first: a software renderer skips the shading of pixels that already hold something
  // nearer, so what stands in front (walls, stones, characters) goes before what it hides (the
  // floor). Ties keep the scene's order, so frames stay the same from run to run.
  std::stable_sort(visible.begin(), visible.end(),
                   [](const Visible& a, const Visible& b) { return a.centre < b.centre; });
  for (const Visible& v : visible) AddRenderer(v, false);
  std::stable_sort(visible.begin(), visible.end(),
                   [](const Visible& a, const Visible& b) { return a.far > b.far; });
  for (const Visible& v : visible) AddRenderer(v, true);
  // A group's place is its first (nearest) object; the floor, whose centre lies behind most of
  // what stands on it, comes late. Transparent groups: farthest first.
  std::stable_sort(opaque.begin(), opaque.end(),
                   [](const Group& a, const Group& b) { return a.sortDepth < b.sortDepth; });
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Group& a, const Group& b) { return a.sortDepth > b.sortDepth; });
  for (auto* s : shadows) AddShadow(*s);
  const float dt = Engine::Exists() ? Engine::Get().delta() : 1.0f / 60.0f;
  for (auto* p : particles) AddParticles(*p, cam, dt);
}

// Drawn after the opaque scene at the far plane with the depth test on, so only pixels that no
// object covers are shaded (a big saving on a software renderer).
void RenderSystem::Impl::DrawSky(const Material& sky) {
  const float hy = std::clamp(sky.horizon, 0.0f, 1.0f) * 1920.0f;
  const Color b = sky.skyBottom, m = sky.color, t = sky.skyTop;
  const Vertex2D v[12] = {
      {{0, 0}, {0, 0}, b},  {{1080, 0}, {0, 0}, b},    {{1080, hy}, {0, 0}, m},
      {{0, 0}, {0, 0}, b},  {{1080, hy}, {0, 0}, m},   {{0, hy}, {0, 0}, m},
      {{0, hy}, {0, 0}, m}, {{1080, hy}, {0, 0}, m},   {{1080, 1920}, {0, 0}, t},
      {{0, hy}, {0, 0}, m}, {{1080, 1920}, {0, 0}, t}, {{0, 1920}, {0, 0}, t}};
  glUseProgram(plain2d.id);
  glUniform1f(plain2d.depth, 1.0f);
  glBindVertexArray(vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, vbo2d);
  glBufferData(GL_ARRAY_BUFFER, sizeof(v), v, GL_STREAM_DRAW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, 12);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  ++drawCalls;
}

void RenderSystem::Impl::Draw3D(const Camera& cam, const Material* sky) {
  // One upload for everything: opaque groups, shadows and particles, transparent groups.
  upload.clear();
  std::vector<GLint> firsts;
  for (auto& g : opaque) {
    firsts.push_back(GLint(upload.size()));
    upload.insert(upload.end(), g.vertices.begin(), g.vertices.end());
  }
  const GLint effectsFirst = GLint(upload.size());
  upload.insert(upload.end(), effects.begin(), effects.end());
  for (auto& g : transparent) {
    firsts.push_back(GLint(upload.size()));
    upload.insert(upload.end(), g.vertices.begin(), g.vertices.end());
  }
  if (upload.empty()) {
    if (sky) DrawSky(*sky);
    return;
  }

  const Mat4 vp = cam.ViewProjection();
  const Vec3 toLight = -RenderSettings::LightDirection();
  const Color lc = RenderSettings::LightColor(), am = RenderSettings::Ambient();
  for (const SceneProgram* p : {&scenePlain, &sceneTextured}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->viewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform3f(p->toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(p->lightColor, lc.r, lc.g, lc.b);
    glUniform3f(p->ambient, am.r, am.g, am.b);
  }
  const SceneProgram* current = nullptr;
  auto use = [&](const SceneProgram& p) {
    if (current == &p) return;
    glUseProgram(p.id);
    current = &p;
  };
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao3d);
  glBindBuffer(GL_ARRAY_BUFFER, vbo3d);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload.size() * sizeof(Vertex3D)), upload.data(),
               GL_STREAM_DRAW);

  auto drawGroup = [&](const Group& g, GLint first) {
    const GLsizei count = GLsizei(g.vertices.size());
    if (count <= 0) return;
    const Material& mat = *g.material;
    const bool textured = Textured(mat);
    const SceneProgram& p = textured ? sceneTextured : scenePlain;
    use(p);
    glUniform4f(p.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
    glUniform3f(p.emissive, mat.emissive.r, mat.emissive.g, mat.emissive.b);
    glUniform1f(p.lit, mat.unlit ? 0.0f : 1.0f);
    if (textured) glBindTexture(GL_TEXTURE_2D, Texture(mat.texture.get()));
    glDrawArrays(GL_TRIANGLES, first, count);
    ++drawCalls;
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  size_t gi = 0;
  for (; gi < opaque.size(); ++gi) drawGroup(opaque[gi], firsts[gi]);
  if (sky) {
    DrawSky(*sky);
    current = nullptr;
    glBindVertexArray(vao3d);
    glBindBuffer(GL_ARRAY_BUFFER, vbo3d);
    glEnable(GL_DEPTH_TEST);
  }

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  if (!effects.empty()) {
    use(sceneTextured);
    glUniform4f(sceneTextured.color, 1, 1, 1, 1);
    glUniform3f(sceneTextured.emissive, 0, 0, 0);
    glUniform1f(sceneTextured.lit, 0.0f);
    glBindTexture(GL_TEXTURE_2D, Texture(&dot));
    glDrawArrays(GL_TRIANGLES, effectsFirst, GLsizei(effects.size()));
    ++drawCalls;
  }
  for (size_t t = 0; t < transparent.size(); ++t)
    drawGroup(transparent[t], firsts[opaque.size() + t]);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
}

void RenderSystem::Impl::Draw2DLayer() {
  Draw2D::CollectFrame();
  const auto& verts = Draw2D::Vertices();
  if (verts.empty()) return;
  glBindVertexArray(vao2d);
  glBindBuffer(GL_ARRAY_BUFFER, vbo2d);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex2D)), verts.data(),
               GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  GLuint current = 0;
  for (const auto& b : Draw2D::Batches()) {
    // Plain-colour batches skip the texture fetch.
    const bool textured = b.picture && !b.picture->empty();
    const Program2D& p = textured ? textured2d : plain2d;
    if (current != p.id) {
      glUseProgram(p.id);
      glUniform1f(p.depth, 0.0f);
      current = p.id;
    }
    if (textured) glBindTexture(GL_TEXTURE_2D, Texture(b.picture));
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++drawCalls;
  }
}

void RenderSystem::Impl::Present() {
  if (!window || window->offscreen()) {
    // Nothing swaps an offscreen window, so nothing would ever make the software renderer
    // work off its queue: frames pile up in memory (hundreds of MiB after a few hundred).
    glFinish();
    return;
  }
  const int w = window->width(), h = window->height();
  const Viewport v = FitReferenceViewport(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // GL's window origin is the bottom left; the viewport's y counts from the top.
  const int y0 = h - (v.y + v.height);
  glBlitFramebuffer(0, 0, fbW, fbH, v.x, y0, v.x + v.width, y0 + v.height, GL_COLOR_BUFFER_BIT,
                    (fbW == v.width && fbH == v.height) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

RenderSystem::RenderSystem(Window& window) : impl_(std::make_unique<Impl>()) {
  impl_->window = &window;
  impl_->ok = impl_->Init();
  if (!impl_->ok) log::Error("render: renderer could not start; frames stay empty");
}

RenderSystem::~RenderSystem() {
  if (impl_->ok) impl_->Destroy();
}

void RenderSystem::SetTargetSize(int w, int h) {
  impl_->forcedW = std::max(0, w);
  impl_->forcedH = std::max(0, h);
}

int RenderSystem::drawCalls() const {
  return impl_->drawCalls;
}

void RenderSystem::Render() {
  Impl& d = *impl_;
  if (!d.ok) return;
  ++d.frame;
  d.drawCalls = 0;
  int w = d.forcedW, h = d.forcedH;
  if (w <= 0 || h <= 0) {
    const Viewport v = d.window->viewport();
    w = v.width;
    h = v.height;
  }
  if (w <= 0 || h <= 0) return;  // minimised
  d.EnsureTarget(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
  glViewport(0, 0, w, h);

  const Camera* cam = Camera::Current();
  const Color bg = cam ? cam->background : Color{0, 0, 0, 1};
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glDepthMask(GL_TRUE);
  // A sky fills every pixel that no object covers, so the colour clear would be overwritten
  // everywhere; only the depth needs a fresh start.
  glClear(RenderSettings::Sky() ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  Scene* scene = engine().scene();
  if (cam && scene) {
    d.Collect(*scene, *cam);
    d.Draw3D(*cam, RenderSettings::Sky().get());
  } else if (const auto& sky = RenderSettings::Sky()) {
    d.DrawSky(*sky);
  }
  d.Draw2DLayer();
  d.Present();
  d.drawn = true;
  if (d.frame % 60 == 0) d.PruneTextures();
}

Picture RenderSystem::ReadFrame() {
  Impl& d = *impl_;
  if (!d.ok || !d.drawn) return Picture();
  Picture pic(d.fbW, d.fbH);
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(pic.rgba.size());
  glReadPixels(0, 0, d.fbW, d.fbH, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t stride = size_t(d.fbW) * 4;
  for (int y = 0; y < d.fbH; ++y)  // GL rows start at the bottom
    std::memcpy(&pic.rgba[size_t(y) * stride], &rows[size_t(d.fbH - 1 - y) * stride], stride);
  for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
  pic.name = "frame";
  return pic;
}

bool RenderSystem::Screenshot(const std::filesystem::path& file) {
  Picture pic = ReadFrame();
  if (pic.empty()) {
    log::Error("screenshot: no frame has been drawn yet; ", file.string(), " not written");
    return false;
  }
  return WritePng(file, pic);
}

}  // namespace engine

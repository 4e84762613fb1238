#pragma once
// Collect-and-batch: each frame, the scene's visible mesh renderers are transformed into world
// space on the CPU and appended to one vertex list per material, so all objects that share a
// material go out in one draw call. Opaque groups are ordered nearest first (a software
// renderer skips shading pixels that already hold something nearer), transparent groups
// farthest first; ties keep the scene's order, so frames repeat from run to run. Blob shadows
// and the particles of every effect become camera-facing quads of one soft dot.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine {

class Scene;
class Camera;
class MeshDrawer;
class BlobShadow;
class ParticleEffect;

struct Vertex3D {
  float pos[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

class SceneBatch {
 public:
  struct Group {
    const Material* material;
    std::vector<Vertex3D> vertices;
    // Opaque groups are drawn in order of their nearest object, transparent ones farthest
    // first.
    float sortDepth = 0.0f;
  };

  // Rebuilds every group from the scene as the camera sees it.
  void Collect(const Scene& scene, const Camera& cam);

  const std::vector<Group>& opaque() const { return opaque_; }
  const std::vector<Group>& transparent() const { return transparent_; }
  // Blob shadows, then particles: all drawn with the soft dot.
  const std::vector<Vertex3D>& effects() const { return effects_; }

 private:
  // One renderer seen from the camera: how far along the view its bounds reach.
  struct Visible {
    const MeshDrawer* renderer;
    float centre;  // view depth of the bounds' centre
    float far;     // view depth of the bounds' farthest corner
  };
  // Appends the renderer's opaque or its transparent parts to their material groups.
  void AddRenderer(const Visible& v, bool transparentParts);
  void AddShadow(const BlobShadow& s);
  void AddParticles(const ParticleEffect& e, const Camera& cam);
  void Billboard(Vec3 c, Vec3 right, Vec3 up, float w, float h, Color col);

  std::vector<Visible> visible_;
  std::vector<Group> opaque_, transparent_;
  std::unordered_map<const Material*, size_t> opaqueIndex_, transparentIndex_;
  std::vector<Vertex3D> effects_;
  Material defaultMaterial_{"Default", Color{1, 1, 1, 1}};  // parts without a material
};

}  // namespace engine

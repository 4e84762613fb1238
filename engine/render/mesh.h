#pragma once
// A triangle mesh in the object's local space, with per-vertex colours that multiply the
// material's colour. A mesh may be split into parts (sub-meshes): part 0 takes the renderer's
// main material, part i the renderer's material i, and a part without one draws with white
// (so its vertex colours show as they are). The art kit uses this to tint a character's
// clothes with a skin material while its face and tools keep their own colours.
//
// MeshBuilder makes low-poly shapes with flat faces:
//   MeshBuilder b;
//   b.SetColor({1, 0.8f, 0.2f, 1});
//   b.Box({0, 0.5f, 0}, {1, 1, 1});
//   b.NextPart();              // following shapes go into part 1
//   b.Sphere({0, 1.4f, 0}, 0.4f);
//   auto mesh = b.Build("Art/Example");
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Mesh {
  struct Part {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
  };
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  std::vector<Part> parts;  // empty = one part with every index
  Vec3 boundsMin{0.0f};
  Vec3 boundsMax{0.0f};

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int partCount() const { return parts.empty() ? 1 : static_cast<int>(parts.size()); }
  Part part(int i) const;
  // Recomputes the bounds from the positions.
  void UpdateBounds();
  // Whether every array has one entry per vertex and every index is in range.
  bool Valid() const;
};

class MeshBuilder {
 public:
  MeshBuilder();
  void SetColor(Color c) { color_ = c; }
  // Shapes added from now on are transformed by `m` (placed, turned, scaled).
  void SetTransform(const Mat4& m) { transform_ = m; }
  void ResetTransform() { transform_ = Mat4(1.0f); }
  // Starts the next part (sub-mesh).
  void NextPart();

  // A box centred on `center`; `bevel` > 0 cuts its edges for a rounded look.
  void Box(Vec3 center, Vec3 size, float bevel = 0.0f);
  // A sphere (low-poly: `rings` x `segments` facets).
  void Sphere(Vec3 center, float radius, int segments = 10, int rings = 6);
  // An upright cylinder from `base` with height `height` (a cone when topRadius is 0).
  void Cylinder(Vec3 base, float radius, float height, int segments = 12,
                float topRadius = -1.0f);
  // A flat disc facing up (+Y), centred on `center`.
  void Disc(Vec3 center, float radius, int segments = 16);
  // A flat polygon in the XZ plane (facing up), outline counter-clockwise seen from above.
  void Polygon(const std::vector<Vec2>& outlineXZ, float y);
  // A flat star prism facing -Z (the viewer), `points` tips.
  void Star(Vec3 center, float outer, float inner, float depth, int points = 5);
  // One triangle with its own flat normal.
  void Triangle(Vec3 a, Vec3 b, Vec3 c);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // a b c d around the face

  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  void AddVertex(Vec3 p, Vec3 n, Vec2 uv);
  Mesh mesh_;
  Color color_{1, 1, 1, 1};
  Mat4 transform_{1.0f};
  uint32_t partStart_ = 0;
};

}  // namespace engine

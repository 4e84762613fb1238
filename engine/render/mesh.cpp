/*
 * Answers range, bounds and validity questions about a mesh, and builds solid shapes out of flat
 * triangles. The shape methods work out corner points and a winding that faces the intended side,
 * then call Triangle or Quad; these find one normal per face and pass each corner to AddVertex,
 * which applies the current transform and colour and appends to the arrays. Corners are not shared
 * between triangles, which is what keeps the facets flat. NextPart cuts the index list into parts,
 * and Build copies the result out.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

Mesh::Part Mesh::part(int i) const {
  // Without parts the whole index list counts as a single part, whatever i is.
  if (parts.empty()) return Part{0, static_cast<uint32_t>(indices.size())};
  if (i < 0 || i >= static_cast<int>(parts.size())) return Part{};
  return parts[i];
}

void Mesh::UpdateBounds() {
  if (positions.empty()) {
    boundsMin = boundsMax = Vec3(0.0f);
    return;
  }
  // Starts from a real vertex: starting from zero would stretch the box of a distant mesh to the
  // origin.
  boundsMin = boundsMax = positions[0];
  for (const Vec3& p : positions) {
    boundsMin = glm::min(boundsMin, p);
    boundsMax = glm::max(boundsMax, p);
  }
}

bool Mesh::Valid() const {
  const size_t n = positions.size();
  if (normals.size() != n || colors.size() != n || uvs.size() != n) return false;
  if (indices.size() % 3 != 0) return false;
  for (uint32_t i : indices)
    if (i >= n) return false;
  // Summed as size_t, so where that is 64 bits wide a large start and count cannot wrap round and
  // pass the test.
  for (const Part& p : parts)
    if (static_cast<size_t>(p.firstIndex) + p.indexCount > indices.size()) return false;
  return true;
}

MeshBuilder::MeshBuilder() = default;

void MeshBuilder::AddVertex(Vec3 p, Vec3 n, Vec2 uv) {
  const Vec4 wp = transform_ * Vec4(p, 1.0f);
  // Normals go through the inverse transpose so squashed shapes keep correct facets.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(transform_)));
  Vec3 wn = nm * n;
  const float len = glm::length(wn);
  // A normal too short to normalise becomes straight up, which avoids a division by zero.
  wn = len > 1e-8f ? wn / len : Vec3(0, 1, 0);
  // Taken before the position is added, so it is the index of the vertex that follows.
  mesh_.indices.push_back(static_cast<uint32_t>(mesh_.positions.size()));
  mesh_.positions.push_back(Vec3(wp));
  mesh_.normals.push_back(wn);
  mesh_.colors.push_back(color_);
  mesh_.uvs.push_back(uv);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
  // Clockwise seen from the front in our left-handed frame: the normal is (b - a) x (c - a).
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // The length is twice the triangle's area. A degenerate triangle is dropped whole, so the index
  // count stays a multiple of three.
  if (len < 1e-10f) return;
  n /= len;
  AddVertex(a, n, {0, 1});
  AddVertex(b, n, {0, 0});
  AddVertex(c, n, {1, 0});
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Vec3 n = glm::cross(b - a, c - a);
  // When a, b and c lie on one line, the other half supplies the normal. One normal serves both
  // halves, so the four corners should lie in a plane.
  if (glm::length(n) < 1e-10f) n = glm::cross(c - a, d - a);
  const float len = glm::length(n);
  if (len < 1e-10f) return;
  n /= len;
  AddVertex(a, n, {0, 1});
  AddVertex(b, n, {0, 0});
  AddVertex(c, n, {1, 0});
  AddVertex(a, n, {0, 1});
  AddVertex(c, n, {1, 0});
  AddVertex(d, n, {1, 1});
}

void MeshBuilder::NextPart() {
  const auto end = static_cast<uint32_t>(mesh_.indices.size());
  // Covers what was added since the previous call: calls at 12 and then 30 indices record {0, 12}
  // and {12, 18}.
  mesh_.parts.push_back(Mesh::Part{partStart_, end - partStart_});
  partStart_ = end;
}

void MeshBuilder::Box(Vec3 c, Vec3 size, float bevel) {
  const Vec3 h = size * 0.5f;
  // Stays below the smallest half extent so that the main faces keep some area: a 2 x 1 x 4 box
  // allows at most 0.475.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
  // Corner of the box along signs s, pulled in by the bevel on the axes in `in`.
  auto corner = [&](Vec3 s, Vec3 in) { return c + s * (h - in * b); };
  // The six main faces, each inset by the bevel.
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float sign : {1.0f, -1.0f}) {
      const Vec3 n = axes[a] * sign;
      const Vec3 u = axes[(a + 1) % 3];
      const Vec3 v = axes[(a + 2) % 3];
      // Zero on the face's own axis: in a box of size 2 with bevel 0.1, the +x face stays at x = 1
      // from the centre and spans -0.9 to 0.9 on the other two axes.
      const Vec3 in = Vec3(1.0f) - axes[a];
      Vec3 p[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
      Vec3 q[4];
      for (int i = 0; i < 4; ++i) q[i] = corner(p[i], in);
      // Winding so the face looks outwards.
      if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), n) > 0)
        Quad(q[0], q[1], q[2], q[3]);
      else
        Quad(q[0], q[3], q[2], q[1]);
    }
  }
  // Unbevelled faces already meet, so the strips and corners would have no area.
  if (b <= 0.0f) return;
  // Edge strips between neighbouring faces, and corner triangles.
  for (int a = 0; a < 3; ++a) {
    // The faces along A and B meet in an edge that runs along E; three axes with four sign pairs
    // cover the box's 12 edges.
    const Vec3 A = axes[a], B = axes[(a + 1) % 3], E = axes[(a + 2) % 3];
    for (float sa : {1.0f, -1.0f})
      for (float sb : {1.0f, -1.0f}) {
        const Vec3 s0 = A * sa + B * sb - E, s1 = A * sa + B * sb + E;
        // p0 and p1 are corners of the A face, p2 and p3 of the B face, so the strip closes the
        // gap exactly.
        const Vec3 p0 = corner(s0, Vec3(1.0f) - A), p1 = corner(s1, Vec3(1.0f) - A);
        const Vec3 p2 = corner(s1, Vec3(1.0f) - B), p3 = corner(s0, Vec3(1.0f) - B);
        const Vec3 out = A * sa + B * sb;
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), out) > 0)
          Quad(p0, p1, p2, p3);
        else
          Quad(p0, p3, p2, p1);
      }
  }
  for (float sx : {1.0f, -1.0f})
    for (float sy : {1.0f, -1.0f})
      for (float sz : {1.0f, -1.0f}) {
        const Vec3 s(sx, sy, sz);
        // One corner from each of the three faces that meet here; the zero marks the axis left at
        // full extent.
        const Vec3 p0 = corner(s, {0, 1, 1}), p1 = corner(s, {1, 0, 1}), p2 = corner(s, {1, 1, 0});
        if (glm::dot(glm::cross(p1 - p0, p2 - p0), s) > 0)
          Triangle(p0, p1, p2);
        else
          Triangle(p0, p2, p1);
      }
}

void MeshBuilder::Sphere(Vec3 c, float r, int segments, int rings) {
  // The smallest counts that still enclose a volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  auto at = [&](int ring, int seg) {
    // Ring 0 is the pole at +y and the last ring the one at -y.
    const float th = kPi * ring / rings;
    const float ph = 2.0f * kPi * seg / segments;
    return c + r * Vec3(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const Vec3 a = at(i, j), b = at(i, j + 1), d = at(i + 1, j), e = at(i + 1, j + 1);
      // The direction from the centre to the middle of the cell, used to turn both triangles
      // outwards.
      const Vec3 mid = (a + b + d + e) * 0.25f - c;
      auto tri = [&](Vec3 p, Vec3 q, Vec3 s) {
        if (glm::dot(glm::cross(q - p, s - p), mid) > 0)
          Triangle(p, q, s);
        else
          Triangle(p, s, q);
      };
      // a and b coincide at the top pole, d and e at the bottom one, so those cells need one
      // triangle: 8 segments and 4 rings give 48.
      if (i > 0) tri(a, b, e);
      if (i < rings - 1) tri(a, e, d);
    }
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int segments, float top) {
  segments = std::max(3, segments);
  // A negative top means straight sides, while zero makes a cone.
  if (top < 0.0f) top = radius;
  const Vec3 up(0, height, 0);
  for (int j = 0; j < segments; ++j) {
    const float a0 = 2.0f * kPi * j / segments, a1 = 2.0f * kPi * (j + 1) / segments;
    const Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const Vec3 b0 = base + d0 * radius, b1 = base + d1 * radius;
    const Vec3 t0 = base + up + d0 * top, t1 = base + up + d1 * top;
    // Only the sign of the test uses this, so it can ignore the slope of the sides; Triangle
    // computes the real normal.
    const Vec3 out = (d0 + d1) * 0.5f;
    auto face = [&](Vec3 p, Vec3 q, Vec3 s, Vec3 n) {
      if (glm::dot(glm::cross(q - p, s - p), n) > 0)
        Triangle(p, q, s);
      else
        Triangle(p, s, q);
    };
    face(b0, b1, t1, out);
    // With top at 0, t0 and t1 are the same point, which leaves one side triangle per segment and
    // no lid.
    if (top > 0.0f) face(b0, t1, t0, out);
    if (top > 0.0f) face(base + up, t0, t1, Vec3(0, 1, 0));
    if (radius > 0.0f) face(base, b1, b0, Vec3(0, -1, 0));
  }
}

void MeshBuilder::Disc(Vec3 c, float radius, int segments) {
  segments = std::max(3, segments);
  for (int j = 0; j < segments; ++j) {
    const float a0 = 2.0f * kPi * j / segments, a1 = 2.0f * kPi * (j + 1) / segments;
    const Vec3 p0 = c + radius * Vec3(std::cos(a0), 0, std::sin(a0));
    const Vec3 p1 = c + radius * Vec3(std::cos(a1), 0, std::sin(a1));
    // Up-facing in a left-handed frame: c, p1, p0.
    Triangle(c, p1, p0);
  }
}

void MeshBuilder::Polygon(const std::vector<Vec2>& o, float y) {
  if (o.size() < 3) return;
  // The average of the corners is the hub of a fan, so the whole outline must be visible from it,
  // as it is for a convex one. Either direction of the outline works, since each triangle is
  // turned separately.
  Vec3 centre(0.0f);
  for (Vec2 p : o) centre += Vec3(p.x, y, p.y);
  centre /= static_cast<float>(o.size());
  for (size_t i = 0; i < o.size(); ++i) {
    const Vec2 a = o[i], b = o[(i + 1) % o.size()];
    const Vec3 pa(a.x, y, a.y), pb(b.x, y, b.y);
    // Facing up in our left-handed frame means (b - a) x (c - a) points to +Y.
    if (glm::cross(pa - centre, pb - centre).y > 0)
      Triangle(centre, pa, pb);
    else
      Triangle(centre, pb, pa);
  }
}

void MeshBuilder::Star(Vec3 c, float outer, float inner, float depth, int points) {
  points = std::max(3, points);
  const int n = points * 2;
  const Vec3 front = c + Vec3(0, 0, -depth * 0.5f);
  const Vec3 back = c + Vec3(0, 0, depth * 0.5f);
  auto rim = [&](int i, float z) {
    // Starts at the top and alternates outer and inner corners: 5 points give 10 corners, 36
    // degrees apart.
    const float a = kPi * 0.5f + 2.0f * kPi * i / n;
    const float r = (i % 2 == 0) ? outer : inner;
    return Vec3(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z + z);
  };
  for (int i = 0; i < n; ++i) {
    // Front and back are slightly domed so the star catches the light.
    const Vec3 f0 = rim(i, -depth * 0.2f), f1 = rim(i + 1, -depth * 0.2f);
    const Vec3 k0 = rim(i, depth * 0.2f), k1 = rim(i + 1, depth * 0.2f);
    auto face = [&](Vec3 p, Vec3 q, Vec3 s, Vec3 out) {
      if (glm::dot(glm::cross(q - p, s - p), out) > 0)
        Triangle(p, q, s);
      else
        Triangle(p, s, q);
    };
    face(front, f0, f1, Vec3(0, 0, -1));
    face(back, k0, k1, Vec3(0, 0, 1));
    // Points from the star's axis to the middle of this rim edge, so it serves both triangles of
    // the side wall.
    const Vec3 out = (f0 + f1) * 0.5f - Vec3(c.x, c.y, f0.z);
    face(f0, f1, k1, out);
    face(f0, k1, k0, out);
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  // A copy, so the builder keeps its contents and can go on adding after a Build.
  auto m = std::make_shared<Mesh>(mesh_);
  m->name = std::move(name);
  if (!m->parts.empty() || partStart_ > 0) {
    const auto end = static_cast<uint32_t>(m->indices.size());
    // Indices added since the last NextPart become the final part; when there are none, no empty
    // part is appended.
    if (end > partStart_ || m->parts.empty()) m->parts.push_back(Mesh::Part{partStart_, end - partStart_});
  }
  m->UpdateBounds();
  return m;
}

}  // namespace engine

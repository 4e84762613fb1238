/*
 * Turns the scene into triangle lists for one frame. Collect walks the live objects once, measures
 * each visible mesh's depth along the view, then runs AddRenderer twice over the sorted list, for
 * opaque parts and then for transparent ones. The first renderer to reach a material opens its
 * group and fixes the group's sort depth, so the order of these steps decides the drawing order.
 * Shadows and particles are set aside during the walk and become quads through Billboard at the
 * end. Groups hold bare material pointers, so they are good only while those materials live.
 */
#include "engine/render/scene_batch.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_drawer.h"
#include "engine/render/particle_effect.h"

namespace engine {
namespace {

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 + 0.5, so 128. The clamp
// comes first because converting a float outside the byte's range is undefined.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// The mesh must be set and valid, as its arrays are indexed here without bounds checks.
// Transparency is decided per part, so one renderer can add to both lists over the two passes.
void SceneBatch::AddRenderer(const Visible& v, bool transparentParts) {
  const MeshDrawer& r = *v.renderer;
  const Mesh& mesh = *r.mesh();
  const Mat4 m = r.object()->toWorld();
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling. The
  // results are not brought back to unit length here.
  const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirrored object turns its faces inside out; swap the winding back.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  for (int p = 0; p < mesh.partCount(); ++p) {
    const Mesh::Part part = mesh.part(p);
    if (part.indexCount == 0) continue;
    // A part beyond the end of the material list, or with an empty slot, falls back to the default
    // material, so all such parts share one group.
    const Material* mat = (p < int(r.materials().size()) && r.materials()[p])
                              ? r.materials()[p].get()
                              : &defaultMaterial_;
    const bool clear = mat->transparent || mat->color.a < 1.0f;
    if (clear != transparentParts) continue;
    auto& groups = clear ? transparent_ : opaque_;
    auto& index = clear ? transparentIndex_ : opaqueIndex_;
    // The map holds positions in the vector, not pointers, because push_back may move the groups.
    auto it = index.find(mat);
    if (it == index.end()) {
      it = index.emplace(mat, groups.size()).first;
      // Renderers arrive nearest first for opaque parts and farthest first for transparent
      // ones, so the first renderer of a group gives its place in the drawing order.
      groups.push_back(Group{mat, {}, clear ? v.far : v.centre});
    }
    Group& g = groups[it->second];
    const size_t base = g.vertices.size();
    // Indices are expanded: each one becomes a vertex of its own, so the group can be drawn
    // without an index buffer.
    g.vertices.resize(base + part.indexCount);
    Vertex3D* out = g.vertices.data() + base;
    for (uint32_t k = 0; k < part.indexCount; ++k) {
      uint32_t src = part.firstIndex + k;
      // Reverses the corners inside each triangle and keeps the triangles in order: k = 3, 4, 5
      // reads offsets 5, 4, 3.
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

// Appends a quad centred on c as two triangles. The corners in p run round the quad from lower
// left; right and up are expected at unit length, since w and h give the full size along them.
void SceneBatch::Billboard(Vec3 c, Vec3 right, Vec3 up, float w, float h, Color col) {
  const Vec3 rx = right * (w * 0.5f), uy = up * (h * 0.5f);
  const Vec3 p[4] = {c - rx - uy, c + rx - uy, c + rx + uy, c - rx + uy};
  const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // Both triangles share the diagonal from corner 0 to corner 2 and run the same way round, so
  // they face the same side.
  const int order[6] = {0, 3, 2, 0, 2, 1};
  for (int k : order) {
    Vertex3D v{};
    v.pos[0] = p[k].x, v.pos[1] = p[k].y, v.pos[2] = p[k].z;
    v.normal[1] = 1.0f;
    v.color[0] = Byte(col.r), v.color[1] = Byte(col.g), v.color[2] = Byte(col.b);
    v.color[3] = Byte(col.a);
    v.uv[0] = uv[k][0], v.uv[1] = uv[k][1];
    effects_.push_back(v);
  }
}

// The quad lies flat in the world's XZ plane, whatever the object's rotation, and lift raises it
// along y from the object's position.
void SceneBatch::AddShadow(const BlobShadow& s) {
  const Vec3 p = s.object()->position();
  const float d = s.radius * 2.0f;
  Billboard(Vec3(p.x, p.y + s.lift, p.z), Vec3(1, 0, 0), Vec3(0, 0, 1), d, d,
            Color{0.05f, 0.05f, 0.12f, s.opacity});
}

void SceneBatch::AddParticles(const ParticleEffect& e, const Camera& cam) {
  if (e.particles().empty() || !e.shape()) return;
  const Quat cr = cam.object()->rotation();
  // Quads built on the camera's own axes face it squarely, so these are worked out once for the
  // whole effect.
  const Vec3 right = cr * Vec3(1, 0, 0), up = cr * Vec3(0, 1, 0);
  const float s = e.size;
  for (const Particle& p : e.particles())
    for (const ParticleSprite& sprite : e.shape()->sprites) {
      // With sprite width 0.5, effect size 2, particle scale 1 and curve 0.5, the quad is 0.5
      // wide; without widthFollowsCurve it stays 1.
      const float w = sprite.size.x * s * p.scale * (sprite.widthFollowsCurve ? p.curve : 1.0f);
      const float h = sprite.size.y * s * p.scale * (sprite.heightFollowsCurve ? p.curve : 1.0f);
      Color col = e.color;
      col.a = p.alpha;
      // A tint replaces the effect's colour and also the particle's own alpha: its opacity then
      // follows the fade of the whole effect.
      if (sprite.tint) {
        col = *sprite.tint;
        col.a = sprite.tint->a * e.fade();
      }
      Billboard(p.position + up * (sprite.lift * s), right, sprite.upright ? Vec3(0, 1, 0) : up,
                w, h, col);
    }
}

void SceneBatch::Collect(const Scene& scene, const Camera& cam) {
  // Groups are rebuilt every frame: materials come and go with scenes and skins.
  opaque_.clear();
  // The index maps must be emptied together with their groups, or old positions would point into
  // the new lists.
  opaqueIndex_.clear();
  transparent_.clear();
  transparentIndex_.clear();
  effects_.clear();
  visible_.clear();
  const Vec3 eye = cam.object()->position();
  const Vec3 forward = cam.object()->rotation() * Vec3(0, 0, 1);
  std::vector<const BlobShadow*> shadows;
  std::vector<const ParticleEffect*> particles;
  scene.ForEachObject([&](SceneObject& o) {
    if (!o.liveInTree()) return;
    for (auto& comp : o.components()) {
      Component* c = comp.get();
      if (!c->IsLive()) continue;
      if (auto* r = SceneObject::ComponentAs<MeshDrawer>(c)) {
        if (!r->visible || !r->mesh()) continue;
        const Mesh& mesh = *r->mesh();
        // Checked before anything reads the mesh, because AddRenderer relies on it for every array
        // access.
        if (!mesh.Valid()) {
          log::Warn("render: mesh '", mesh.name, "' on '", o.name(),
                    "' has inconsistent arrays; skipped");
          continue;
        }
        const Mat4 m = o.toWorld();
        // The far depth starts far below any usual value so that the first corner replaces it,
        // even when the mesh lies behind the camera and its depths are negative.
        Visible v{r, 0.0f, -1e30f};
        // The three bits of k choose minimum or maximum for x, y and z: k = 5 takes maximum x,
        // minimum y and maximum z. All eight are needed, as rotation can make any of them the
        // farthest.
        for (int k = 0; k < 8; ++k) {
          const Vec3 corner((k & 1) ? mesh.boundsMax.x : mesh.boundsMin.x,
                            (k & 2) ? mesh.boundsMax.y : mesh.boundsMin.y,
                            (k & 4) ? mesh.boundsMax.z : mesh.boundsMin.z);
          // Depth is the distance along the view direction, not the straight distance to the eye,
          // so objects side by side at the same depth compare as equal.
          v.far = std::max(v.far, glm::dot(Vec3(m * Vec4(corner, 1.0f)) - eye, forward));
        }
        const Vec3 mid = Vec3(m * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
        v.centre = glm::dot(mid - eye, forward);
        visible_.push_back(v);
      } else if (auto* s = SceneObject::ComponentAs<BlobShadow>(c)) {
        shadows.push_back(s);
      } else if (auto* p = SceneObject::ComponentAs<ParticleEffect>(c)) {
        particles.push_back(p);
      }
    }
  });
  // Nearest first: a software renderer skips the shading of pixels that already hold something
  // nearer, so what stands in front (walls, stones, characters) goes before what it hides (the
  // floor). Ties keep the scene's order, so frames stay the same from run to run.
  std::stable_sort(visible_.begin(), visible_.end(),
                   [](const Visible& a, const Visible& b) { return a.centre < b.centre; });
  for (const Visible& v : visible_) AddRenderer(v, false);
  std::stable_sort(visible_.begin(), visible_.end(),
                   [](const Visible& a, const Visible& b) { return a.far > b.far; });
  for (const Visible& v : visible_) AddRenderer(v, true);
  // A group's place is its first (nearest) object; the floor, whose centre lies behind most of
  // what stands on it, comes late. Transparent groups: farthest first.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const Group& a, const Group& b) { return a.sortDepth < b.sortDepth; });
  // Sorting moves groups away from the positions kept in the index maps, so AddRenderer must not
  // run again until the next Collect has cleared both.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Group& a, const Group& b) { return a.sortDepth > b.sortDepth; });
  for (auto* s : shadows) AddShadow(*s);
  for (auto* p : particles) AddParticles(*p, cam);
}

}  // namespace engine

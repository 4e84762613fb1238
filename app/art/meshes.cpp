// Low-poly models from primitives. Colours are vertex colours; the renderer's main material
// multiplies part 0, so the cleaner's clothes (part 0, white) take the skin colour while its
// face and mop (part 1) keep theirs.
#include <cmath>

#include "app/art/art_kit.h"
#include "framework/art/made_ahead.h"
#include "engine/core/asset_store.h"
#include "stage/builder/floor_mesh.h"
#include "stage/builder/stage_file.h"

namespace art {
namespace {

using engine::Color;
using engine::Mat4;
using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265f;

Mat4 At(Vec3 p) {
  return glm::translate(Mat4(1.0f), p);
}

// Moves, turns or scales a finished mesh as a whole.
std::shared_ptr<engine::Mesh> Transformed(std::shared_ptr<engine::Mesh> m, const Mat4& t) {
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(t)));
  for (auto& p : m->positions) p = Vec3(t * engine::Vec4(p, 1.0f));
  for (auto& v : m->normals) v = glm::normalize(n * v);
  m->UpdateBounds();
  return m;
}

// The camera looks steeply down, so upright flat pick-ups lean back towards it.
Mat4 FaceTheCamera() {
  return glm::rotate(Mat4(1.0f), glm::radians(60.0f), Vec3(1, 0, 0));
}
Mat4 Turn(Vec3 p, float deg, Vec3 axis) {
  return glm::rotate(At(p), glm::radians(deg), axis);
}

void Eyes(MeshBuilder& b, Vec3 centre, float apart, float size) {
  b.SetColor({0.08f, 0.08f, 0.12f, 1});
  b.Sphere(centre + Vec3(-apart, 0, 0), size, 6, 4);
  b.Sphere(centre + Vec3(apart, 0, 0), size, 6, 4);
  b.SetColor({1, 1, 1, 1});
  b.Sphere(centre + Vec3(-apart + size * 0.3f, size * 0.35f, -size * 0.2f + size * 0.6f),
           size * 0.35f, 5, 3);
  b.Sphere(centre + Vec3(apart + size * 0.3f, size * 0.35f, -size * 0.2f + size * 0.6f),
           size * 0.35f, 5, 3);
}

std::shared_ptr<engine::Mesh> Stone() {
  MeshBuilder b;
  // A chunky rounded block filling most of a cell, its top a little lighter; centred on the
  // origin, which stands 1.5 above the floor.
  b.SetColor({0.9f, 0.9f, 0.9f, 1});
  b.Box({0, -0.25f, 0}, {2.7f, 2.5f, 2.7f}, 0.45f);
  b.SetColor({1, 1, 1, 1});
  b.Box({0, 1.02f, 0}, {2.1f, 0.12f, 2.1f}, 0.05f);
  // Two chips on the sides so stones read as rock, not crates.
  b.SetColor({0.7f, 0.68f, 0.74f, 1});
  b.Box({-0.95f, -0.5f, -1.36f}, {0.5f, 0.35f, 0.08f}, 0.03f);
  b.Box({1.0f, 0.2f, 1.36f}, {0.4f, 0.3f, 0.08f}, 0.03f);
  return b.Build("Art/Mesh/Stone");
}

std::shared_ptr<engine::Mesh> Cleaner() {
  MeshBuilder b;
  // Piece 0: clothes and cap, white so the skin material shows.
  b.SetColor({1, 1, 1, 1});
  b.Cylinder({0, 0.5f, 0}, 0.55f, 0.9f, 10, 0.45f);       // apron / body
  b.Sphere({0, 0.5f, 0}, 0.56f, 10, 5);                   // round bottom
  b.Sphere({0, 1.86f, -0.05f}, 0.5f, 10, 3);              // cap crown (the top half shows)
  b.Box({0, 2.0f, 0.42f}, {0.62f, 0.06f, 0.36f}, 0.02f);  // cap brim towards the front
  b.NextPart();
  // Piece 1: face, hands, shoes and the mop.
  b.SetColor({1.0f, 0.84f, 0.7f, 1});
  b.Sphere({0, 1.7f, 0}, 0.52f, 12, 7);
  b.Sphere({-0.62f, 1.0f, 0.15f}, 0.15f, 6, 4);
  b.Sphere({0.62f, 1.05f, 0.25f}, 0.15f, 6, 4);
  Eyes(b, {0, 1.75f, 0.46f}, 0.18f, 0.075f);
  b.SetColor({0.95f, 0.55f, 0.55f, 1});
  b.Sphere({-0.3f, 1.58f, 0.38f}, 0.07f, 5, 3);  // cheeks
  b.Sphere({0.3f, 1.58f, 0.38f}, 0.07f, 5, 3);
  b.SetColor({0.3f, 0.22f, 0.18f, 1});
  b.Box({-0.25f, 0.08f, 0.05f}, {0.3f, 0.16f, 0.45f}, 0.05f);  // shoes
  b.Box({0.25f, 0.08f, 0.05f}, {0.3f, 0.16f, 0.45f}, 0.05f);
  // Mop: a wooden handle leaning forward, a fluffy light-blue head on the floor.
  b.SetColor({0.72f, 0.5f, 0.28f, 1});
  b.SetTransform(Turn({0.72f, 0.05f, 0.7f}, -25.0f, {1, 0, 0}));
  b.Cylinder({0, 0, 0}, 0.06f, 2.0f, 6);
  b.ResetTransform();
  b.SetColor({0.6f, 0.88f, 1.0f, 1});
  b.Box({0.72f, 0.12f, 0.75f}, {0.75f, 0.22f, 0.35f}, 0.08f);
  return Transformed(b.Build("Art/Mesh/Cleaner"), glm::scale(Mat4(1.0f), Vec3(1.45f)));
}

std::shared_ptr<engine::Mesh> Lion() {
  MeshBuilder b;
  const Color body{1.0f, 0.72f, 0.28f, 1}, mane{0.78f, 0.36f, 0.12f, 1};
  b.SetColor(body);
  b.Box({0, 0.95f, -0.1f}, {1.1f, 0.85f, 2.0f}, 0.3f);  // body
  for (float x : {-0.35f, 0.35f})
    for (float z : {-0.8f, 0.6f}) b.Cylinder({x, 0, z}, 0.17f, 0.75f, 8);  // legs
  b.SetColor(Color{0.98f, 0.92f, 0.8f, 1});
  for (float x : {-0.35f, 0.35f})
    for (float z : {-0.8f, 0.6f}) b.Sphere({x, 0.08f, z + 0.05f}, 0.2f, 6, 3);  // paws
  // Mane: a ring of puffs around the head, then the head in front of it.
  b.SetColor(mane);
  for (int i = 0; i < 10; ++i) {
    const float a = 2 * kPi * i / 10;
    b.Sphere({std::cos(a) * 0.62f, 1.55f + std::sin(a) * 0.62f, 1.0f}, 0.32f, 7, 4);
  }
  b.Sphere({0, 1.55f, 0.85f}, 0.62f, 10, 6);
  b.SetColor(body);
  b.Sphere({0, 1.55f, 1.22f}, 0.5f, 10, 6);
  b.Sphere({-0.38f, 1.98f, 1.15f}, 0.14f, 6, 4);  // ears
  b.Sphere({0.38f, 1.98f, 1.15f}, 0.14f, 6, 4);
  b.SetColor({1.0f, 0.9f, 0.72f, 1});
  b.Sphere({0, 1.38f, 1.6f}, 0.25f, 8, 4);  // muzzle
  b.SetColor({0.35f, 0.18f, 0.12f, 1});
  b.Sphere({0, 1.5f, 1.8f}, 0.08f, 5, 3);  // nose
  Eyes(b, {0, 1.7f, 1.62f}, 0.2f, 0.075f);
  // Tail: a curve of segments ending in a dark tuft.
  b.SetColor(body);
  Vec3 p{0, 1.1f, -1.1f};
  for (int i = 0; i < 5; ++i) {
    const Vec3 q = p + Vec3(0.08f * i, 0.18f, -0.2f + 0.06f * i);
    b.Sphere((p + q) * 0.5f, 0.1f, 5, 3);
    p = q;
  }
  b.SetColor(mane);
  b.Sphere(p, 0.2f, 7, 4);
  return Transformed(b.Build("Art/Mesh/Lion"), glm::scale(Mat4(1.0f), Vec3(1.35f)));
}

// A flat, irregular stain on the floor.
void Stain(MeshBuilder& b, Vec3 c, float r, int seed, float y) {
  std::vector<Vec2> outline;
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * kPi * i / 12;
    const float k = 0.75f + 0.25f * std::sin(a * 3 + seed) * std::cos(a * 2 - seed * 0.7f);
    outline.push_back({c.x + std::cos(a) * r * k, c.z + std::sin(a) * r * k});
  }
  b.Polygon(outline, y);
}

std::shared_ptr<engine::Mesh> Dirt() {
  MeshBuilder b;
  b.SetColor({0.5f, 0.34f, 0.16f, 1});
  Stain(b, {0, 0, 0}, 1.3f, 1, 0.03f);
  b.SetColor({0.38f, 0.25f, 0.12f, 1});
  Stain(b, {0.35f, 0, 0.2f}, 0.55f, 4, 0.05f);
  Stain(b, {-0.45f, 0, -0.3f}, 0.4f, 7, 0.05f);
  b.SetColor({0.6f, 0.45f, 0.25f, 1});
  Stain(b, {-0.3f, 0, 0.5f}, 0.25f, 2, 0.06f);
  return b.Build("Art/Mesh/Dirt");
}

std::shared_ptr<engine::Mesh> DirtUnderStone() {
  // What shows of a spot while a stone covers it: smudges peeking out at the stone's sides.
  MeshBuilder b;
  b.SetColor({0.42f, 0.28f, 0.13f, 1});
  for (int i = 0; i < 6; ++i) {
    const float a = 2 * kPi * i / 6 + 0.4f;
    Stain(b, {std::cos(a) * 1.45f, 0, std::sin(a) * 1.45f}, 0.35f, i, 0.04f);
  }
  return b.Build("Art/Mesh/DirtUnderStone");
}

std::shared_ptr<engine::Mesh> Poop() {
  MeshBuilder b;
  b.SetColor({0.45f, 0.28f, 0.14f, 1});
  b.Cylinder({0, 0, 0}, 0.55f, 0.3f, 10, 0.45f);
  b.Cylinder({0, 0.3f, 0}, 0.42f, 0.28f, 10, 0.3f);
  b.Cylinder({0, 0.58f, 0}, 0.28f, 0.35f, 10, 0.0f);
  Eyes(b, {0, 0.45f, 0.36f}, 0.13f, 0.06f);
  return b.Build("Art/Mesh/Poop");
}

std::shared_ptr<engine::Mesh> Fly() {
  MeshBuilder b;
  b.SetColor({0.12f, 0.12f, 0.15f, 1});
  b.Sphere({0, 0, 0}, 0.14f, 6, 4);
  b.Sphere({0, 0, 0.14f}, 0.09f, 6, 4);
  b.SetColor({0.85f, 0.93f, 1.0f, 1});
  b.SetTransform(Turn({-0.14f, 0.1f, 0}, 25, {0, 0, 1}));
  b.Box({-0.1f, 0, 0}, {0.22f, 0.02f, 0.12f});
  b.SetTransform(Turn({0.14f, 0.1f, 0}, -25, {0, 0, 1}));
  b.Box({0.1f, 0, 0}, {0.22f, 0.02f, 0.12f});
  b.ResetTransform();
  b.SetColor({0.9f, 0.15f, 0.15f, 1});
  b.Sphere({-0.06f, 0.04f, 0.2f}, 0.035f, 4, 3);
  b.Sphere({0.06f, 0.04f, 0.2f}, 0.035f, 4, 3);
  return b.Build("Art/Mesh/Fly");
}

std::shared_ptr<engine::Mesh> Coin() {
  // Standing up, facing -Z (the viewer); it spins about Y. Origin at its centre.
  MeshBuilder b;
  b.SetTransform(Turn({0, 0, 0}, 90, {1, 0, 0}));
  b.SetColor({1.0f, 0.78f, 0.15f, 1});
  b.Cylinder({0, -0.1f, 0}, 0.8f, 0.2f, 16);
  b.SetColor({1.0f, 0.9f, 0.4f, 1});
  b.Cylinder({0, -0.13f, 0}, 0.5f, 0.26f, 16);
  b.ResetTransform();
  return Transformed(b.Build("Art/Mesh/Coin"), FaceTheCamera());
}

std::shared_ptr<engine::Mesh> StarMesh() {
  MeshBuilder b;
  b.SetColor({1.0f, 0.86f, 0.2f, 1});
  b.Star({0, 0, 0}, 0.85f, 0.38f, 0.35f);
  return Transformed(b.Build("Art/Mesh/Star"), FaceTheCamera());
}

std::shared_ptr<engine::Mesh> Exclamation() {
  MeshBuilder b;
  b.SetColor({1.0f, 0.25f, 0.2f, 1});
  b.Box({0, 0.85f, 0}, {0.32f, 1.0f, 0.32f}, 0.1f);
  b.Box({0, 0.0f, 0}, {0.34f, 0.34f, 0.34f}, 0.12f);
  return b.Build("Art/Mesh/Exclamation");
}

std::shared_ptr<engine::Mesh> Wall() {
  MeshBuilder b;
  // A 3 x 3 x 3 block centred on the origin, all in part 0 so the stage's wall material covers
  // it. The sides show the material's pattern a shade darker; the top is a cap in the
  // material's own colour: it faces the light and samples a small patch of the texture (inside
  // one brick or stone, away from the joints), so a run of pieces reads as a solid wall with a
  // lighter, calmer top whatever the stage's wall material is. One box, no separate cap piece,
  // so every pixel is drawn once.
  b.SetColor({0.86f, 0.86f, 0.86f, 1});
  b.Box({0, 0, 0}, {3.0f, 3.0f, 3.0f}, 0.08f);
  auto m = b.Build("Art/Mesh/Wall");
  for (size_t i = 0; i < m->positions.size(); ++i) {
    if (m->normals[i].y < 0.99f) continue;
    const Vec3 p = m->positions[i];
    m->colors[i] = Color{1, 1, 1, 1};
    m->uvs[i] = Vec2(5.0f + (p.x + 1.5f) / 3.0f * 4.0f, 5.0f + (p.z + 1.5f) / 3.0f * 4.0f) / 64.0f;
  }
  return m;
}

std::shared_ptr<engine::Mesh> Blood() {
  // The mark left when the lion catches the cleaner: a cartoon red splat with drops.
  MeshBuilder b;
  b.SetColor({0.85f, 0.1f, 0.12f, 1});
  Stain(b, {0, 0, 0}, 1.0f, 3, 0.07f);
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * i / 5 + 0.3f;
    b.Disc({std::cos(a) * 1.3f, 0.07f, std::sin(a) * 1.3f}, 0.16f, 8);
  }
  return b.Build("Art/Mesh/Blood");
}

}  // namespace

std::shared_ptr<engine::Mesh> MakeFloor(int cols, int rows) {
  cols = std::max(1, cols);
  rows = std::max(1, rows);
  MeshBuilder b;
  const float w = cols * 3.0f, d = rows * 3.0f;
  // The slab's four sides, a little darker than its top; there is no bottom (never seen) and
  // no second top under the cells, so each floor pixel is drawn once.
  b.SetColor({0.8f, 0.8f, 0.8f, 1});
  const float x0 = -w / 2, x1 = w / 2, z0 = -d / 2, z1 = d / 2, y0 = -0.5f, y1 = 0.0f;
  b.Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});  // front (-Z)
  b.Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1});  // back (+Z)
  b.Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0});  // left (-X)
  b.Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});  // right (+X)
  auto m = b.Build("Art/Mesh/Floor");
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const float x0 = -w / 2 + c * 3.0f, z0 = -d / 2 + r * 3.0f;
      const Vec3 p[4] = {{x0, 0, z0}, {x0, 0, z0 + 3}, {x0 + 3, 0, z0 + 3}, {x0 + 3, 0, z0}};
      const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
      const int order[6] = {0, 1, 2, 0, 2, 3};
      for (int k : order) {
        m->indices.push_back(uint32_t(m->positions.size()));
        m->positions.push_back(p[k]);
        m->normals.push_back({0, 1, 0});
        m->colors.push_back({1, 1, 1, 1});
        // Whole cells: the texture repeats once per cell.
        m->uvs.push_back(uv[k] + Vec2(float(c), float(r)));
      }
    }
  m->parts.clear();
  m->UpdateBounds();
  return m;
}

const std::vector<std::string>& MeshPaths() {
  static const std::vector<std::string> paths = {
      "Art/Mesh/Stone",          "Art/Mesh/Cleaner",     "Art/Mesh/Lion", "Art/Mesh/Dirt",
      "Art/Mesh/DirtUnderStone", "Art/Mesh/Poop",        "Art/Mesh/Fly",  "Art/Mesh/Coin",
      "Art/Mesh/Star",           "Art/Mesh/Exclamation", "Art/Mesh/Wall", "Art/Mesh/FloorTile",
      "Art/Mesh/Blood"};
  return paths;
}

void RegisterMeshes() {
  // Made by the art kit's workers (made_ahead.h), like the pictures, while the window opens.
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Stone", Stone);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Cleaner", Cleaner);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Lion", Lion);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Dirt", Dirt);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/DirtUnderStone", DirtUnderStone);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Poop", Poop);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Fly", Fly);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Coin", Coin);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Star", StarMesh);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Exclamation", Exclamation);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Wall", Wall);
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/FloorTile", [] {
    auto tile = MakeFloor(1, 1);
    tile->name = "Art/Mesh/FloorTile";
    return tile;
  });
  RegisterMadeAhead<engine::Mesh>("Art/Mesh/Blood", Blood);
  // A room's floor in every size a stage file may have, each made when a stage of that size
  // first loads.
  for (int cols = stagefile::kMinCells; cols <= stagefile::kMaxCells; ++cols)
    for (int rows = stagefile::kMinCells; rows <= stagefile::kMaxCells; ++rows)
      engine::AssetStore::RegisterMaker<engine::Mesh>(stagefile::FloorMeshPath(cols, rows),
                                                      [cols, rows] { return MakeFloor(cols, rows); });
}

}  // namespace art

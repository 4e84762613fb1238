// How a stage reads through the game's camera: wall pieces show their stage material on top
// (a lighter cap, not a plain white slab), and the pieces a player tracks (cleaner, lion,
// stones, dirt) differ in colour from each other and from every wall and floor they stand
// among.
#include <string>
#include <vector>

#include "app/art/art_kit.h"
#include "engine/core/asset_store.h"
#include "render/render_fixture.h"

using namespace render_test;

namespace {

float Distance(Color a, Color b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                   (a.b - b.b) * (a.b - b.b));
}
float Brightness(Color c) {
  return c.r + c.g + c.b;
}
// Hue and saturation without brightness: each channel's share of the sum.
Color Chroma(Color c) {
  const float s = std::max(1e-4f, Brightness(c));
  return {c.r / s, c.g / s, c.b / s, 1};
}
// Mean colour of a picture's pixels.
Color Mean(const Picture& p) {
  Color sum{0, 0, 0, 0};
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const Color c = p.At(x, y);
      sum.r += c.r, sum.g += c.g, sum.b += c.b;
    }
  const float n = float(std::max(1, p.width * p.height));
  return {sum.r / n, sum.g / n, sum.b / n, 1};
}

const char* const kWalls[] = {"Stage/Wall/Brick", "Stage/Wall/Hedge", "Stage/Wall/Stone",
                              "Stage/Wall/Plaster"};
const char* const kFloors[] = {"Stage/Floor/Wood", "Stage/Floor/Tiles", "Stage/Floor/Grass",
                               "Stage/Floor/Carpet"};

class StageLook : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    art::RegisterArtKit();
    camera_ = AddGameCamera();
    camera_->background = {0, 0, 0, 1};
  }
  SceneObject* Put(const std::string& mesh, std::shared_ptr<Mesh> m, const std::string& material,
                   Vec3 pos) {
    SceneObject* o = scene_->CreateObject(mesh);
    o->SetPosition(pos);
    o->Attach<MeshDrawer>(m ? m : AssetStore::Get<Mesh>(mesh),
                                  AssetStore::Get<Material>(material));
    return o;
  }
  Color At(const Picture& f, Vec3 world) {
    const Vec3 s = camera_->ProjectToScreen(world);
    return ColorAt(f, {s.x, s.y});
  }
  // Mean colour of what one object puts on screen (over the black background).
  Color Seen(const std::string& mesh, const std::string& material, Vec3 pos) {
    SceneObject* o = Put(mesh, nullptr, material, pos);
    const Picture f = Frame();
    scene_->Destroy(o);
    Color sum{0, 0, 0, 0};
    int count = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) {
        const Color p = f.At(x, y);
        if (Brightness(p) < 0.05f) continue;
        sum.r += p.r, sum.g += p.g, sum.b += p.b, ++count;
      }
    EXPECT_GT(count, 50) << mesh << " is not in view";
    return {sum.r / std::max(1, count), sum.g / std::max(1, count), sum.b / std::max(1, count), 1};
  }
  Camera* camera_ = nullptr;
};

TEST_F(StageLook, WallTopsShowTheirMaterialLighterThanTheSides) {
  for (const char* wall : kWalls) {
    SCOPED_TRACE(wall);
    SceneObject* o = Put("Art/Mesh/Wall", nullptr, wall, {0, 1.5f, 0});
    const Picture f = Frame();
    const Color top = At(f, {0, 3.0f, 0});
    const Color front = At(f, {0, 1.5f, -1.5f});
    const Color texture = Mean(*AssetStore::Get<Material>(wall)->texture);
    // Not a white slab: the top carries the material's own hue...
    EXPECT_GT(Distance(top, Color{1, 1, 1, 1}), 0.3f);
    EXPECT_LT(Distance(Chroma(top), Chroma(texture)), 0.06f);
    // ...and reads as the cap: brighter than the face below it.
    EXPECT_GT(Brightness(top), Brightness(front) + 0.15f);
    scene_->Destroy(o);
  }
}

TEST_F(StageLook, PlayPiecesStandApartFromEachOtherAndFromEveryRoom) {
  struct Piece {
    const char* name;
    const char* mesh;
    const char* material;
    Vec3 pos;
  };
  const Piece pieces[] = {{"cleaner", "Art/Mesh/Cleaner", "Player/Player1", {0, 0, 0}},
                          {"lion", "Art/Mesh/Lion", "Art/Material/Plain", {0, 0, 0}},
                          {"stone", "Art/Mesh/Stone", "Art/Material/Stone", {0, 0, 0}},
                          {"dirt", "Art/Mesh/Dirt", "Art/Material/Plain", {0, 0, 0}}};
  std::vector<Color> seen;
  for (const Piece& p : pieces) seen.push_back(Seen(p.mesh, p.material, p.pos));
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b)
      EXPECT_GT(Distance(seen[a], seen[b]), 0.2f) << pieces[a].name << " vs " << pieces[b].name;

  // The surroundings as the camera shows them: a wall piece's top, a floor cell.
  std::vector<std::pair<std::string, Color>> rooms;
  for (const char* wall : kWalls) {
    SceneObject* o = Put("Art/Mesh/Wall", nullptr, wall, {0, 1.5f, 0});
    rooms.push_back({wall, At(Frame(), {0, 3.0f, 0})});
    scene_->Destroy(o);
  }
  for (const char* floor : kFloors) {
    // Each quarter of a cell: patterned floors (the checked tiles) have more than one colour.
    SceneObject* o = Put("Art/Mesh/FloorTile", nullptr, floor, {0, 0, 0});
    const Picture f = Frame();
    for (Vec3 q : {Vec3(-0.75f, 0, -0.75f), Vec3(0.75f, 0, -0.75f), Vec3(-0.75f, 0, 0.75f),
                   Vec3(0.75f, 0, 0.75f)})
      rooms.push_back({floor, At(f, q)});
    scene_->Destroy(o);
  }
  for (size_t a = 0; a < seen.size(); ++a)
    for (const auto& [room, colour] : rooms)
      EXPECT_GT(Distance(seen[a], colour), 0.18f) << pieces[a].name << " on " << room;
}

}  // namespace

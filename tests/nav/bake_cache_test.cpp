// A bake of boxes and settings that were baked before reuses the stored layers: the surface is
// the one a fresh bake makes, a change to any input bakes afresh, and surfaces of the same input
// change and die independently of each other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/status.h"
#include "engine/nav/nav_bake_cache.h"
#include "engine/nav/nav_tile_mesh.h"

namespace {

using namespace engine;

// A 24 x 24 floor with a wall across its middle; the only way past it is the gap at x 6..12.
std::vector<NavBox> Room() {
  return {{{0, -0.5f, 0}, {24, 1, 24}, {}}, {{-3, 1.5f, 0}, {18, 3, 3}, {}}};
}
const Vec3 kFrom{-6, 0, -6}, kTo{-6, 0, 6};

std::unique_ptr<NavTileMesh> Baked(const std::vector<NavBox>& boxes,
                                   const NavBakeSettings& settings = {}) {
  auto mesh = std::make_unique<NavTileMesh>();
  const Status built = mesh->Build(boxes, settings);
  EXPECT_TRUE(built.ok()) << built.why();
  return mesh;
}

// The surface as every polygon edge in the mesh's own order.
std::vector<float> Edges(const NavTileMesh& mesh) {
  std::vector<float> out;
  mesh.ForEachEdge([&](Vec3 a, Vec3 b) { out.insert(out.end(), {a.x, a.y, a.z, b.x, b.y, b.z}); });
  return out;
}

std::vector<Vec3> PathOn(const NavTileMesh& mesh) {
  NavPath path;
  EXPECT_TRUE(mesh.query().FindPath(kFrom, kTo, path));
  return path.status == NavPathStatus::Complete ? path.corners : std::vector<Vec3>{};
}

TEST(NavBakeCache, TheSameInputGivesTheFreshSurfaceAndAnyChangeBakesAfresh) {
  NavBakeCache::Clear();
  const auto fresh = Baked(Room());
  const std::vector<float> roomEdges = Edges(*fresh);
  const auto again = Baked(Room());
  EXPECT_EQ(Edges(*again), roomEdges);
  EXPECT_EQ(PathOn(*again), PathOn(*fresh));

  struct Case {
    const char* change;
    std::vector<NavBox> boxes;
    NavBakeSettings settings;
  };
  std::vector<Case> cases(4, {"", Room(), {}});
  cases[0].change = "the wall a cell further";
  cases[0].boxes[1].center.x += 3;
  cases[1].change = "a box more";
  cases[1].boxes.push_back({{6, 0.5f, 6}, {3, 1, 3}, {}});
  cases[2].change = "a wider agent";
  cases[2].settings.agentRadius = 1.0f;
  cases[3].change = "a lower ceiling on walkable ground";
  cases[3].settings.maxWalkableHeight = 1.0f;  // the wall's top was walkable
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    NavBakeCache::Clear();
    Baked(Room());  // the room is stored
    const std::vector<float> changed = Edges(*Baked(c.boxes, c.settings));
    EXPECT_NE(changed, roomEdges);
    NavBakeCache::Clear();
    EXPECT_EQ(changed, Edges(*Baked(c.boxes, c.settings)));
  }
}

TEST(NavBakeCache, SurfacesOfTheSameInputChangeAndDieOnTheirOwn) {
  NavBakeCache::Clear();
  auto first = Baked(Room());
  const std::vector<Vec3> around = PathOn(*first);
  ASSERT_FALSE(around.empty());
  auto second = Baked(Room());

  // A stone in the gap cuts the first surface only.
  ASSERT_TRUE(first->AddObstacle({6, 0, -1.5f}, {12, 3, 1.5f}, nullptr));
  first->Update();
  EXPECT_TRUE(PathOn(*first).empty());
  EXPECT_EQ(PathOn(*second), around);
  // A surface baked after that starts from the uncut layers.
  auto third = Baked(Room());
  EXPECT_EQ(PathOn(*third), around);

  first.reset();
  EXPECT_EQ(PathOn(*second), around);
  ASSERT_TRUE(second->AddObstacle({6, 0, -1.5f}, {12, 3, 1.5f}, nullptr));
  second->Update();
  EXPECT_TRUE(PathOn(*second).empty());
  EXPECT_EQ(PathOn(*third), around);
}

TEST(NavBakeCache, AReusedBakeWarnsAsTheFirstDid) {
  NavBakeCache::Clear();
  std::vector<std::string> warnings;
  log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  // Six floors stacked over one tile: more height layers than a tile keeps.
  std::vector<NavBox> floors;
  for (int i = 0; i < 6; ++i) floors.push_back({{2, 3.0f * i - 0.25f, 2}, {4, 0.5f, 4}, {}});
  Baked(floors);
  Baked(floors);
  log::SetSink(nullptr);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], warnings[1]);
}

}  // namespace

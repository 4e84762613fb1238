// The tile mesh's limits speak up: ground stacked past the layers a tile can keep is reported,
// and the lowest floors stay walkable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/status.h"
#include "engine/nav/nav_tile_mesh.h"

namespace {

using namespace engine;

TEST(NavTileMesh, FloorsStackedPastTheLayerLimitOfATileAreReported) {
  std::vector<std::string> warnings;
  log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Warning) warnings.push_back(line);
  });
  auto floors = [](int n) {
    std::vector<NavBox> boxes;
    for (int i = 0; i < n; ++i) boxes.push_back({{2, 3.0f * i - 0.25f, 2}, {4, 0.5f, 4}, {}});
    return boxes;
  };
  NavTileMesh mesh;
  Status built = mesh.Build(floors(4), NavBakeSettings{});
  ASSERT_TRUE(built.ok()) << built.why();
  EXPECT_TRUE(warnings.empty());
  built = mesh.Build(floors(6), NavBakeSettings{});
  ASSERT_TRUE(built.ok()) << built.why();
  log::SetSink(nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("6 height layers"), std::string::npos) << warnings[0];
  // The kept layers are the lowest: the ground floor is walkable, the top one is not.
  Vec3 at;
  ASSERT_TRUE(mesh.query().FindNearest({2, 0, 2}, &at, nullptr));
  EXPECT_NEAR(at.y, 0.0f, 0.01f);
  ASSERT_TRUE(mesh.query().FindNearest({2, 15.5f, 2}, &at, nullptr));
  EXPECT_LT(at.y, 14.0f);
}

}  // namespace

namespace {

TEST(NavTileMesh, AnUpdateThatRunsOutOfStepsSaysSoAndTheNextOneFinishes) {
  std::vector<std::string> errors;
  log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  // A 48 x 48 floor: 6 x 6 tiles of 8 units; an obstacle over its middle touches four of them.
  NavTileMesh mesh;
  const Status built = mesh.Build({{{0, -0.5f, 0}, {48, 1, 48}, {}}}, NavBakeSettings{});
  ASSERT_TRUE(built.ok()) << built.why();
  Vec3 before;
  ASSERT_TRUE(mesh.query().FindNearest({0, 0, 0}, &before, nullptr));
  ASSERT_TRUE(mesh.AddObstacle({-1, 0, -1}, {1, 3, 1}, nullptr));
  mesh.Update(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("did not finish"), std::string::npos) << errors[0];
  EXPECT_TRUE(mesh.pending());
  EXPECT_GT(mesh.Update(), 0);
  EXPECT_FALSE(mesh.pending());
  EXPECT_EQ(errors.size(), 1u);
  log::SetSink(nullptr);
  // The obstacle is cut in: the middle is no longer walkable.
  Vec3 after;
  ASSERT_TRUE(mesh.query().FindNearest({0, 0, 0}, &after, nullptr));
  EXPECT_GT(glm::distance(after, Vec3(0, 0, 0)), 1.0f);
}

}  // namespace

namespace {

// Agents keep the polygon they stand on without asking Detour again while the tiles' version
// stays the same: every update that may have rebuilt a tile must move it, the rest of an
// unfinished one too.
TEST(NavTileMesh, ThePolygonsStayValidWhileTheTilesVersionStaysTheSame) {
  log::SetSink([](LogLevel, const std::string&) {});  // the unfinished update's error line
  NavTileMesh mesh;
  const Status built = mesh.Build({{{0, -0.5f, 0}, {48, 1, 48}, {}}}, NavBakeSettings{});
  ASSERT_TRUE(built.ok()) << built.why();
  Vec3 at;
  NavPolyRef middle = 0;
  ASSERT_TRUE(mesh.query().FindNearest({0, 0, 0}, &at, &middle));
  const uint64_t baked = mesh.tilesVersion();
  EXPECT_EQ(mesh.Update(), 0);
  EXPECT_EQ(mesh.tilesVersion(), baked) << "nothing waited";
  ASSERT_TRUE(mesh.AddObstacle({-1, 0, -1}, {1, 3, 1}, nullptr));
  EXPECT_EQ(mesh.tilesVersion(), baked) << "queued, nothing rebuilt yet";
  EXPECT_TRUE(mesh.query().IsValid(middle));
  mesh.Update(1);
  ASSERT_TRUE(mesh.pending());
  const uint64_t partly = mesh.tilesVersion();
  EXPECT_NE(partly, baked);
  mesh.Update();
  log::SetSink(nullptr);
  EXPECT_NE(mesh.tilesVersion(), partly) << "the rest of the unfinished update";
  EXPECT_FALSE(mesh.query().IsValid(middle)) << "its tile was rebuilt";
  // A new bake gives new polygons: the version moves on, never back to an earlier one.
  const uint64_t cut = mesh.tilesVersion();
  ASSERT_TRUE(mesh.Build({{{0, -0.5f, 0}, {48, 1, 48}, {}}}, NavBakeSettings{}).ok());
  EXPECT_GT(mesh.tilesVersion(), cut);
}

}  // namespace

namespace {

// A recording of the queries (the benchmark's floor replays it) marks each rebuild among them,
// so that every call is replayed on the mesh as it stood when it was asked.
TEST(NavTileMesh, ARecordingOfTheQueriesMarksWhereTheTilesWereRebuilt) {
  NavTileMesh mesh;
  ASSERT_TRUE(mesh.Build({{{0, -0.5f, 0}, {48, 1, 48}, {}}}, NavBakeSettings{}).ok());
  std::vector<NavQuery::Call> log;
  mesh.query().RecordCalls(&log);
  Vec3 at;
  ASSERT_TRUE(mesh.query().FindNearest({0, 0, 0}, &at, nullptr));
  ASSERT_TRUE(mesh.AddObstacle({-1, 0, -1}, {1, 3, 1}, nullptr));
  ASSERT_TRUE(mesh.query().FindNearest({0, 0, 0}, &at, nullptr));  // queued, not yet cut in
  EXPECT_GT(mesh.Update(), 0);
  EXPECT_EQ(mesh.Update(), 0);  // nothing waits: no rebuild to mark
  ASSERT_TRUE(mesh.query().FindNearest({0, 0, 0}, &at, nullptr));
  mesh.query().RecordCalls(nullptr);
  using Kind = NavQuery::Call::Kind;
  std::vector<Kind> kinds;
  for (const auto& c : log) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Nearest, Kind::Nearest, Kind::TilesChanged,
                                      Kind::Nearest}));
}

}  // namespace

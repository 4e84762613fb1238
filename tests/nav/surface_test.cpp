// What a bake collects, which surface is in force, failed bakes, settings, and the tile-cache
// glue (layer store and rebuild arena).
#include <cstring>

#include "engine/nav/tile_cache_glue.h"
#include "nav_fixture.h"

namespace nav_test {
namespace {

// Nine boxes stand ready to be collected and three may come back. Each of the others fails for one
// reason: it is a trigger, it moves, its object is off, it belongs to an obstacle, or it lies
// outside the stage's tree.
TEST_F(NavTest, TheBakeCollectsOnlyStaticSolidBoxesOfActiveObjectsThatAreNotObstacles) {
  NavSurface* s = Room({"...", "...", "..."}, /*bake=*/false);
  AddBox(stage, "Wall", {3, 1.5f, 3}, Vec3(3));
  AddBox(stage, "Trigger", {0, 1.5f, 3}, Vec3(3), BodyKind::Static, /*trigger=*/true);
  AddBox(stage, "Mover", {6, 1.5f, 3}, Vec3(3), BodyKind::Moving);
  AddBox(stage, "Off", {3, 1.5f, 0}, Vec3(3))->SetLive(false);
  SceneObject* stone = AddBox(stage, "Stone", {3, 1.5f, 6}, Vec3(3));
  stone->Attach<NavObstacle>();
  // A solid static box of its own, yet it must stay out because its parent is an obstacle. If it
  // were baked in, moving the stone would leave a hole in the ground behind.
  AddBox(stone, "StoneChild", {3, 1.5f, 6}, Vec3(3));
  AddBox(nullptr, "Elsewhere", {0, 1.5f, 0}, Vec3(3));  // not under the stage
  SceneObject* scaled = AddBox(stage, "Scaled", {0, 0.5f, 6}, Vec3(1));
  // The collected size has the object's scale in it: a box of 1 x 1 x 1 scaled by (2, 1, 2) comes
  // back as 2 x 1 x 2.
  scaled->SetScaleInParent({2, 1, 2});
  const std::vector<NavBox> boxes = s->CollectBoxes();
  ASSERT_EQ(boxes.size(), 3u);  // floor, wall, scaled
  // The indices rest on boxes coming back in the order they were made: floor, wall, scaled.
  EXPECT_EQ(boxes[1].center, Vec3(3, 1.5f, 3));
  EXPECT_EQ(boxes[2].size, Vec3(2, 1, 2));
}

TEST_F(NavTest, TheMostRecentlyBakedLiveSurfaceIsInForce) {
  NavSurface* first = Room({"...", "...", "..."});
  EXPECT_TRUE(first->isActive());
  SceneObject* other = scene().CreateObject("Other");
  // This floor spans x 25.5 to 34.5 with its top at y 0, so the first surface's ground is out of
  // reach of any query on it, and the other way round.
  AddBox(other, "Floor", {30, -0.5f, 0}, {9, 1, 9});
  NavSurface* second = other->Attach<NavSurface>();
  ASSERT_TRUE(second->Bake());
  EXPECT_TRUE(second->isActive());
  NavPath path;
  EXPECT_TRUE(Navigation::FindPath({29, 0, 0}, {31, 0, 0}, path));
  EXPECT_FALSE(Navigation::FindPath({1, 0, 1}, {4, 0, 4}, path)) << "far off the second";
  // Baking the first again makes it the one in force; destroying it hands back to the second.
  ASSERT_TRUE(first->Bake());
  EXPECT_TRUE(first->isActive());
  scene().Destroy(stage);
  Frames(1);
  EXPECT_EQ(Navigation::ActiveSurface(), second);
}

TEST_F(NavTest, AFailedBakeIsReportedAndKeepsThePreviousSurface) {
  NavSurface* s = Room({"...", "...", "..."});
  const uint64_t bake = s->bakeId();
  // Clearing here makes the single error below belong to the failed bake alone.
  errors.clear();
  EXPECT_FALSE(s->BakeBoxes({}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Stage'"), std::string::npos);
  EXPECT_NE(errors[0].find("keeping the previous surface"), std::string::npos);
  // An unchanged id shows that the old bake was never replaced, and the path below shows that it
  // still answers queries.
  EXPECT_EQ(s->bakeId(), bake);
  NavPath path;
  EXPECT_TRUE(Navigation::FindPath({1, 0, 1}, {4, 0, 4}, path));
}

TEST_F(NavTest, BadSettingsAreReportedByNameAndReplacedByDefaults) {
  struct Case {
    const char* key;
    std::function<void(NavBakeSettings&)> spoil;
  };
  // Each case spoils one field. NaN compares false with everything, so a check such as value <= 0
  // would let it through; a bound has to be written so that NaN fails it. The agentHeight of 0.1
  // is positive and finite, and still refused.
  const Case cases[] = {
      {"cellSize", [](NavBakeSettings& s) { s.cellSize = 0; }},
      {"cellHeight", [](NavBakeSettings& s) { s.cellHeight = NAN; }},
      {"agentRadius", [](NavBakeSettings& s) { s.agentRadius = -1; }},
      {"agentHeight", [](NavBakeSettings& s) { s.agentHeight = 0.1f; }},
      {"agentClimb", [](NavBakeSettings& s) { s.agentClimb = INFINITY; }},
      {"maxSlope", [](NavBakeSettings& s) { s.maxSlope = 120; }},
      {"tileSize", [](NavBakeSettings& s) { s.tileSize = 1000; }},
      {"maxObstacles", [](NavBakeSettings& s) { s.maxObstacles = 0; }},
  };
  const NavBakeSettings defaults;
  for (const Case& c : cases) {
    errors.clear();
    NavBakeSettings s;
    c.spoil(s);
    const NavBakeSettings fixed = s.Checked("Stage");
    ASSERT_EQ(errors.size(), 1u) << c.key;
    EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Stage'"), std::string::npos) << errors[0];
    // The whole struct is compared, so mending one field must leave the others at their defaults
    // too.
    EXPECT_EQ(std::memcmp(&fixed, &defaults, sizeof defaults), 0) << c.key;
  }
  // A surface with a spoilt setting still bakes, on the default.
  NavSurface* s = Room({"...", "...", "..."}, /*bake=*/false);
  s->settings.cellSize = -3;
  EXPECT_TRUE(s->Bake());
}

TEST_F(NavTest, AnObstacleBeyondTheCapacityIsReportedOnceAndTheRestStillCut) {
  NavSurface* s = Room({".....", ".....", "....."}, /*bake=*/false);
  s->settings.maxObstacles = 2;
  ASSERT_TRUE(s->Bake());
  // Four stones ask for two places, so two of them are turned away.
  for (int c = 0; c < 4; ++c) AddStone(Cell(c, 1));
  NavPath path;
  // Cleared after the stones are placed: the error is expected from the queries, and the second
  // query must not repeat it.
  errors.clear();
  Navigation::FindPath(Cell(0, 0), Cell(4, 0), path);
  Navigation::FindPath(Cell(0, 0), Cell(4, 0), path);
  EXPECT_EQ(s->obstacleCount(), 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("maxObstacles"), std::string::npos);
}

TEST(TileCacheGlue, TheLayerStoreCopiesAndRefusesBuffersThatAreTooSmall) {
  StoredLayerCompressor c;
  const unsigned char in[5] = {1, 2, 3, 4, 5};
  unsigned char mid[5] = {}, out[5] = {};
  int n = 0;
  // The bound for 5 bytes is passed as the room in mid, which holds just 5, so the store must not
  // claim to need more than its input.
  ASSERT_TRUE(dtStatusSucceed(c.compress(in, 5, mid, c.maxCompressedSize(5), &n)));
  ASSERT_TRUE(dtStatusSucceed(c.decompress(mid, n, out, 5, &n)));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(std::memcmp(in, out, 5), 0);
  // The detail flag is checked rather than plain failure, so a refusal for another reason would
  // not pass.
  EXPECT_TRUE(dtStatusDetail(c.compress(in, 5, mid, 4, &n), DT_BUFFER_TOO_SMALL));
  EXPECT_TRUE(dtStatusDetail(c.decompress(mid, 5, out, 4, &n), DT_BUFFER_TOO_SMALL));
}

TEST(TileCacheGlue, TheArenaHandsOutAlignedDisjointBlocksAndGrowsToTheLargestRebuild) {
  RebuildArena arena(256);
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  // The first three sizes take 165 of the 256 bytes and the 200 no longer fits, so overflow starts
  // in the middle of the list. A request for 0 bytes must still give a pointer.
  for (size_t size : {1u, 100u, 64u, 200u, 3000u, 0u, 17u}) {
    auto* p = static_cast<unsigned char*>(arena.alloc(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u);
    std::memset(p, 0xAB, size);
    blocks.push_back({p, size});
  }
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = i + 1; j < blocks.size(); ++j) {
      auto [a, na] = blocks[i];
      auto [b, nb] = blocks[j];
      // Blocks are half-open ranges, so one may begin exactly where another ends.
      EXPECT_TRUE(a + na <= b || b + nb <= a) << i << " overlaps " << j;
    }
  EXPECT_GT(arena.overflowBlocks(), 0u);
  // Pointers handed out before this must not be used after it, since the next rebuild gets the
  // same memory.
  arena.reset();
  EXPECT_EQ(arena.overflowBlocks(), 0u);
  // The sizes add up to 3382 bytes; asking for 3400 makes the arena count alignment padding as
  // well.
  EXPECT_GE(arena.capacity(), 3400u);
  // The same rebuild again fits in the one block.
  for (size_t size : {1u, 100u, 64u, 200u, 3000u, 0u, 17u}) arena.alloc(size);
  EXPECT_EQ(arena.overflowBlocks(), 0u);
}

}  // namespace
TEST_F(NavTest, GroundAboveTheWalkableHeightIsNeverProjectedOnto) {
  // A point just above a wall piece lands on the wall's top unless wall tops are left out.
  const Vec3 overWall = Cell(1, 1) + Vec3(0, 3.2f, 0);
  // The point is 0.2 above the wall's top at y 3. Unlimited, that top is the nearest ground; with
  // a limit of 0.5 it is dropped and the answer falls to the floor at y 0.
  for (const bool limited : {false, true}) {
    NavSurface* s = Room({"...", ".#.", "..."}, /*bake=*/false);
    if (limited) s->settings.maxWalkableHeight = 0.5f;
    ASSERT_TRUE(s->Bake());
    Vec3 p;
    ASSERT_TRUE(Navigation::NearestPoint(overWall, &p));
    if (limited)
      EXPECT_NEAR(p.y, 0.0f, 0.01f) << "only the floor is ground";
    else
      EXPECT_NEAR(p.y, 3.0f, 0.01f) << "the wall's top counts as ground by default";
    // The room and its surface go before the next pass lays another in the same place.
    scene().Destroy(stage);
    engine.Step(1.0f / 60);
  }
}

}  // namespace nav_test

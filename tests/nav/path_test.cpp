// Path queries on baked rooms: corners around walls, exact ends at reachable goals, partial
// paths when stones wall a goal in, and obstacles that follow their stones.
#include "nav_fixture.h"

namespace nav_test {
namespace {

// A wall in the middle column splits the room's middle rows; the way round is along row 1 or 4.
const std::vector<std::string> kSplitRoom = {
    "#####",  //
    "#...#",  //
    "#.#.#",  //
    "#.#.#",  //
    "#...#",  //
    "#####",  //
};

// A pocket at (2, 4) whose only way in is the cell (2, 3).
const std::vector<std::string> kPocketRoom = {
    "#####",  //
    "#...#",  //
    "#...#",  //
    "##.##",  //
    "##.##",  //
    "#####",  //
};

TEST_F(NavTest, APathGoesAroundAWallAndKeepsTheAgentRadiusFromIt) {
  Room(kSplitRoom);
  NavPath path;
  const Vec3 from = Cell(1, 2), to = Cell(3, 2);
  ASSERT_TRUE(Navigation::FindPath(from, to, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 4u);  // start, two corners round the wall end, goal
  EXPECT_LT(glm::distance(path.corners.front(), from), 0.01f);
  EXPECT_LT(glm::distance(path.corners.back(), to), 0.01f);
  EXPECT_TRUE(Reaches(path, to));
  // The straight line would cross the wall; the path keeps the radius (0.5) from both pieces.
  for (Vec3 wall : {Cell(2, 2), Cell(2, 3)}) EXPECT_GT(Clearance(path, wall), 0.45f);
  EXPECT_GT(path.Length(), glm::distance(from, to) + 2.0f);
  for (const Vec3& c : path.corners) EXPECT_NEAR(c.y, 0.0f, 1e-4f);
}

TEST_F(NavTest, AReachableGoalIsTheLastCornerExactly) {
  Room(kSplitRoom);
  struct Case {
    Vec3 from, to;
  };
  const Case cases[] = {
      {Cell(1, 1), Cell(3, 4)},                      // across the room, round the wall
      {Cell(1, 1), Cell(1, 1) + Vec3(0.3f, 0, 0)},   // a step away
      {Cell(1, 1), {3.7f, 0.0f, 4.2f}},              // off the grid
      {Cell(3, 3), Cell(3, 3) + Vec3(0.95f, 0, 0)},  // 0.55 from a wall face
      {{2.9f, 0.0f, 11.4f}, {9.4f, 0.0f, 2.61f}},    // corner to corner
  };
  for (const Case& c : cases) {
    NavPath path;
    ASSERT_TRUE(Navigation::FindPath(c.from, c.to, path)) << c.to.x << "," << c.to.z;
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(glm::distance(path.corners.back(), c.to), 0.01f) << c.to.x << "," << c.to.z;
  }
}

TEST_F(NavTest, AStoneThatWallsAGoalInEndsThePathShortUntilItMovesAway) {
  Room(kPocketRoom);
  const Vec3 from = Cell(1, 1), goal = Cell(2, 4);
  NavPath path;
  ASSERT_TRUE(Navigation::FindPath(from, goal, path));
  EXPECT_TRUE(Reaches(path, goal)) << "open pocket";

  SceneObject* stone = AddStone(Cell(2, 3));
  ASSERT_TRUE(Navigation::FindPath(from, goal, path));
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_FALSE(Reaches(path, goal));
  // It ends in front of the stone: the stone's cell and the radius round it stay free.
  EXPECT_GT(glm::distance(path.corners.back(), goal), 3.0f);
  EXPECT_GT(DistanceToCell(path.corners.back(), Cell(2, 3)), 0.45f);
  EXPECT_LT(glm::distance(path.corners.back(), Vec3(6, 0, 7)), 0.05f) << "nearest to the goal";

  // Slid away, the very next query gets through.
  stone->SetPosition(Cell(3, 2) + Vec3(0, 1.5f, 0));
  ASSERT_TRUE(Navigation::FindPath(from, goal, path));
  EXPECT_TRUE(Reaches(path, goal));
  EXPECT_GT(Clearance(path, Cell(3, 2)), 0.45f) << "the stone's new cell is avoided";

  // And back again: the pocket closes at once.
  stone->SetPosition(Cell(2, 3) + Vec3(0, 1.5f, 0));
  ASSERT_TRUE(Navigation::FindPath(from, goal, path));
  EXPECT_FALSE(Reaches(path, goal));
}

// A room with a walled-in cell beyond its far wall, nearer to a point past the room's edge than
// the edge itself is. Baked as stages are, with the tops of the walls left out.
const std::vector<std::string> kRoomOverACell = {
    "#########",  //
    "#.......#",  //
    "#.......#",  //
    "#.......#",  //
    "#########",  //
    "#.#######",  //
    "#########",  //
};

TEST_F(NavTest, AnUnreachableGoalEndsThePathAtTheReachablePointNearestToIt) {
  // The room's ground is x 2..22, z 2..10; the cell's x 2..4, z 14..16.
  Room(kRoomOverACell, false);
  surface->settings.maxWalkableHeight = 0.5f;
  ASSERT_TRUE(surface->Bake());
  struct Case {
    const char* what;
    Vec3 from, to, end;
  };
  const Case cases[] = {
      {"from the edge straight out: it stays", {8, 0, 10}, {8, 0, 16}, {8, 0, 10}},
      {"from the middle past the edge", {12, 0, 6}, {6, 0, 18}, {6, 0, 10}},
      {"the walled-in cell itself", {12, 0, 6}, Cell(1, 5), {3, 0, 10}},
  };
  for (const Case& c : cases) {
    NavPath path;
    ASSERT_TRUE(Navigation::FindPath(c.from, c.to, path)) << c.what;
    EXPECT_EQ(path.status, NavPathStatus::Partial) << c.what;
    EXPECT_LT(glm::distance(path.corners.back(), c.end), 0.05f)
        << c.what << ": ends at " << path.corners.back().x << "," << path.corners.back().z;
  }
}

// Partial paths asked again and again from the same ground, as the game asks them every frame:
// each must end where a first one would, whichever island it starts on and however the stones
// have changed the ground since the last.
TEST_F(NavTest, RepeatedPartialPathsFollowTheirStartAndTheStonesThatChangeTheGround) {
  Room(kRoomOverACell, false);
  surface->settings.maxWalkableHeight = 0.5f;
  ASSERT_TRUE(surface->Bake());
  // The room's ground is x 2..22, z 2..10; the cell's x 2..4, z 14..16.
  const Vec3 inRoom{12, 0, 6}, inCell = Cell(1, 5), farOut{30, 0, 30};
  SceneObject* stone = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    Vec3 from, to, end;
  };
  const Step steps[] = {
      {"from the room to the cell", [] {}, inRoom, inCell, {3, 0, 10}},
      // The room is the nearest ground there, and the end is the cell's corner nearest to it.
      {"from the cell to far past the room's corner", [] {}, inCell, farOut, {4, 0, 16}},
      {"from the room to the cell again", [] {}, inRoom, inCell, {3, 0, 10}},
      {"a stone in front of the cell", [&] { stone = AddStone(Cell(1, 3)); }, inRoom, inCell,
       {5, 0, 10}},
      {"the stone switched off", [&] { stone->SetLive(false); }, inRoom, inCell, {3, 0, 10}},
      {"the stone switched on", [&] { stone->SetLive(true); }, inRoom, inCell, {5, 0, 10}},
      {"the stone slid along the wall",
       [&] { stone->SetPosition(Cell(2, 3) + Vec3(0, 1.5f, 0)); }, inRoom, inCell, {3, 0, 10}},
      {"from the cell past the stone", [] {}, inCell, farOut, {4, 0, 16}},
  };
  for (const Step& s : steps) {
    s.act();
    for (int i = 0; i < 3; ++i) {
      NavPath path;
      ASSERT_TRUE(Navigation::FindPath(s.from, s.to, path)) << s.what;
      EXPECT_EQ(path.status, NavPathStatus::Partial) << s.what;
      EXPECT_LT(glm::distance(path.corners.back(), s.end), 0.05f)
          << s.what << ": ends at " << path.corners.back().x << "," << path.corners.back().z;
      Frames(1);
    }
  }
}

// Two walled-in cells below a room: a goal in the right one is out of reach from the room and
// from the left cell alike, and each path ends on the ground it starts from, in whatever order
// they are asked.
TEST_F(NavTest, TheSameUnreachableGoalFromTwoIslandsEndsOnEach) {
  Room(
      {
          "#########",  //
          "#.......#",  //
          "#.......#",  //
          "#.......#",  //
          "#########",  //
          "#.#####.#",  //
          "#########",  //
      },
      false);
  surface->settings.maxWalkableHeight = 0.5f;
  ASSERT_TRUE(surface->Bake());
  // The room's ground is x 2..22, z 2..10; the left cell's x 2..4, z 14..16.
  const Vec3 goal = Cell(7, 5);
  struct Ask {
    Vec3 from, end;
  };
  const Ask asks[] = {{{12, 0, 6}, {21, 0, 10}}, {Cell(1, 5), {4, 0, 15}}, {{12, 0, 6}, {21, 0, 10}}};
  for (const Ask& a : asks)
    for (int i = 0; i < 2; ++i) {
      NavPath path;
      ASSERT_TRUE(Navigation::FindPath(a.from, goal, path));
      EXPECT_EQ(path.status, NavPathStatus::Partial);
      EXPECT_LT(glm::distance(path.corners.back(), a.end), 0.05f)
          << "from " << a.from.x << "," << a.from.z << ": ends at " << path.corners.back().x
          << "," << path.corners.back().z;
    }
}

TEST_F(NavTest, AnAgentSentPastTheEdgeItStandsOnStaysPut) {
  Room(kRoomOverACell, false);
  surface->settings.maxWalkableHeight = 0.5f;
  ASSERT_TRUE(surface->Bake());
  const Vec3 at{8, 0, 10};
  SceneObject* o = AddAgent(at);
  NavAgent* agent = agents[0];
  ASSERT_TRUE(agent->SetGoal({8, 0, 16}));
  EXPECT_LT(agent->distanceLeft(), 0.1f) << "arrived where it stands";
  Frames(60);
  EXPECT_LT(glm::distance(o->position(), at), 0.02f)
      << "walked to " << o->position().x << "," << o->position().z;
}

TEST_F(NavTest, AGoalUnderAStoneIsUnreachableAndTheStoneCellIsAvoided) {
  Room(kSplitRoom);
  AddStone(Cell(1, 4));
  NavPath path;
  // The goal is the stone's own cell: the path ends outside it, clearly away from the goal.
  ASSERT_TRUE(Navigation::FindPath(Cell(3, 4), Cell(1, 4), path));
  EXPECT_FALSE(Reaches(path, Cell(1, 4)));
  EXPECT_GT(glm::distance(path.corners.back(), Cell(1, 4)), 1.5f);
  // The stone closes the bottom way round the wall, so the path takes the top one.
  ASSERT_TRUE(Navigation::FindPath(Cell(1, 3), Cell(3, 3), path));
  EXPECT_TRUE(Reaches(path, Cell(3, 3)));
  EXPECT_GT(Clearance(path, Cell(1, 4)), 0.45f);
  for (const Vec3& c : path.corners) EXPECT_LT(c.z, Cell(0, 3).z + 0.01f);
}

// One change made to a stone, and whether the goal can be reached after it.
struct StoneStep {
  const char* what;
  std::function<void()> act;
  bool reachable;
};

TEST_F(NavTest, ObstaclesGiveTheGroundBackWhenDeactivatedDisabledOrDestroyed) {
  Room(kPocketRoom);
  const Vec3 from = Cell(1, 1), goal = Cell(2, 4);
  NavPath path;
  SceneObject* stone = AddStone(Cell(2, 3));
  auto* obstacle = stone->Find<NavObstacle>();
  const StoneStep steps[] = {
      {"placed", [] {}, false},
      {"object deactivated", [&] { stone->SetLive(false); }, true},
      {"object active again", [&] { stone->SetLive(true); }, false},
      {"component disabled", [&] { obstacle->SetEnabled(false); }, true},
      {"component enabled", [&] { obstacle->SetEnabled(true); }, false},
      {"destroyed",
       [&] {
         scene().Destroy(stone);
         Frames(1);
       },
       true},
  };
  for (const StoneStep& s : steps) {
    s.act();
    ASSERT_TRUE(Navigation::FindPath(from, goal, path)) << s.what;
    EXPECT_EQ(Reaches(path, goal), s.reachable) << s.what;
  }
  EXPECT_EQ(surface->obstacleCount(), 0);
}

// Between two changes the stone stands still for a while, queries and frames going on: each
// change must still reach the very next query.
TEST_F(NavTest, AfterQuietQueriesEachChangeOfAStoneReachesTheNextQuery) {
  Room(kPocketRoom);
  const Vec3 from = Cell(1, 1), goal = Cell(2, 4);
  SceneObject* holder = scene().CreateObject("Holder");
  SceneObject* aside = scene().CreateObject("Aside");
  aside->SetPosition({3, 0, -3});
  SceneObject* stone = AddStone(Cell(2, 3));
  stone->SetParent(holder);
  auto* obstacle = stone->Find<NavObstacle>();
  AddAgent(Cell(1, 1));
  const Vec3 inDoor = Cell(2, 3) + Vec3(0, 1.5f, 0);
  SceneObject* second = nullptr;
  const StoneStep steps[] = {
      {"placed", [] {}, false},
      {"slid away", [&] { stone->SetPosition(Cell(3, 2) + Vec3(0, 1.5f, 0)); }, true},
      {"slid back", [&] { stone->SetPosition(inDoor); }, false},
      {"its holder moved", [&] { holder->SetPosition({3, 0, -3}); }, true},
      {"its holder moved back", [&] { holder->SetPosition({0, 0, 0}); }, false},
      {"its box flattened to a lid above the ground", [&] { obstacle->SetSize(Vec3(3, 0.2f, 3)); },
       true},
      {"its box whole again", [&] { obstacle->SetSize(Vec3(3)); }, false},
      {"its box's centre moved into the wall", [&] { obstacle->SetCenter(Vec3(3, 0, 0)); }, true},
      {"its box's centre back", [&] { obstacle->SetCenter(Vec3(0)); }, false},
      {"moved away, a second stone made in the door",
       [&] {
         stone->SetPosition(Cell(3, 2) + Vec3(0, 1.5f, 0));
         second = AddStone(Cell(2, 3));
       },
       false},
      {"the second one switched off", [&] { second->SetLive(false); }, true},
      {"the first one switched off, carried into the door and switched on",
       [&] {
         stone->SetLive(false);
         stone->SetPosition(inDoor);
         stone->SetLive(true);
       },
       false},
      {"put under a holder off to the side, keeping its place in its parent",
       [&] { stone->SetParent(aside, false); }, true},
      {"that holder moved to the door", [&] { aside->SetPosition({0, 0, 0}); }, false},
  };
  NavPath path;
  for (const StoneStep& s : steps) {
    for (int i = 0; i < 3; ++i) {
      Navigation::FindPath(from, goal, path);
      Frames(1);
    }
    s.act();
    ASSERT_TRUE(Navigation::FindPath(from, goal, path)) << s.what;
    EXPECT_EQ(Reaches(path, goal), s.reachable) << s.what;
  }
}

TEST_F(NavTest, AnObstacleWithABadSizeIsReportedAndCutsNothing) {
  Room(kPocketRoom);
  SceneObject* stone = AddStone(Cell(2, 3));
  stone->Find<NavObstacle>()->SetSize(Vec3(3, 0, 3));
  NavPath path;
  ASSERT_TRUE(Navigation::FindPath(Cell(1, 1), Cell(2, 4), path));
  EXPECT_TRUE(Reaches(path, Cell(2, 4)));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Stone0"), std::string::npos);
  EXPECT_NE(errors[0].find("size"), std::string::npos);
  // Mended, it cuts again.
  stone->Find<NavObstacle>()->SetSize(Vec3(3));
  ASSERT_TRUE(Navigation::FindPath(Cell(1, 1), Cell(2, 4), path));
  EXPECT_FALSE(Reaches(path, Cell(2, 4)));
}

TEST_F(NavTest, APointBelowTheFloorOrInsideAWallProjectsToTheNearestGround) {
  Room(kSplitRoom);
  NavPath path;
  // Three units under open floor: straight up.
  ASSERT_TRUE(Navigation::FindPath(Cell(1, 1), Cell(3, 1) + Vec3(0, -3, 0), path));
  EXPECT_LT(glm::distance(path.corners.back(), Cell(3, 1)), 0.01f);
  // In the middle of the wall piece (2, 2): the nearest walkable ground is 2 units away (half a
  // cell plus the radius), so the goal counts as unreachable.
  ASSERT_TRUE(Navigation::FindPath(Cell(1, 1), Cell(2, 2), path));
  EXPECT_NEAR(glm::distance(path.corners.back(), Cell(2, 2)), 2.0f, 0.3f);
  EXPECT_FALSE(Reaches(path, Cell(2, 2)));
  Vec3 p;
  ASSERT_TRUE(Navigation::NearestPoint(Cell(1, 4) + Vec3(0.2f, 1.0f, 0), &p));
  EXPECT_LT(glm::distance(p, Cell(1, 4) + Vec3(0.2f, 0, 0)), 0.01f);
}

TEST_F(NavTest, WithoutASurfaceThereIsNoPath) {
  NavPath path;
  path.corners = {Vec3(1.0f)};
  EXPECT_FALSE(Navigation::FindPath(Cell(0, 0), Cell(1, 0), path));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

}  // namespace
}  // namespace nav_test

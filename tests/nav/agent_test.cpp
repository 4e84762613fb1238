// Agents moving over baked rooms: arrival, stopping, walls and stones in the way, projected
// destinations, cheap repeated destinations, and code that moves the object.
#include <functional>

#include "nav_fixture.h"

namespace nav_test {
namespace {

const std::vector<std::string> kOpenRoom = {
    "#####",  //
    "#...#",  //
    "#...#",  //
    "#...#",  //
    "#####",  //
};

TEST_F(NavTest, AnAgentWalksToItsDestinationAtItsSpeedAndFacesWhereItGoes) {
  Room(kOpenRoom);
  SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
  NavAgent* a = agents[0];
  ASSERT_TRUE(a->SetGoal(Cell(3, 1)));
  EXPECT_NEAR(a->distanceLeft(), 6.0f, 0.01f);
  EXPECT_LT(glm::distance(a->pathEnd(), Cell(3, 1)), 0.01f);
  Frames(30);  // half a second at 3 units per second
  EXPECT_NEAR(o->position().x, Cell(1, 1).x + 1.5f, 0.01f);
  EXPECT_NEAR(a->distanceLeft(), 4.5f, 0.01f);
  Frames(95);  // a little over 2 s in all: 6 units walked, the quarter turn from +Z long done
  EXPECT_GT(glm::dot(o->forward(), Vec3(1, 0, 0)), 0.999f);
  EXPECT_LT(glm::distance(o->position(), Cell(3, 1)), 0.01f);
  EXPECT_LT(a->distanceLeft(), 0.01f);
  EXPECT_TRUE(a->hasPath());
  Frames(10);  // arrived agents stay put
  EXPECT_LT(glm::distance(o->position(), Cell(3, 1)), 0.01f);
}

TEST_F(NavTest, AccelerationStoppingDistanceAndTurningRateShapeTheWalk) {
  Room(kOpenRoom);
  SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
  NavAgent* a = agents[0];
  a->SetAcceleration(6.0f);  // full speed after half a second
  a->SetArriveWithin(1.0f);
  a->SetAngularSpeed(90.0f);
  ASSERT_TRUE(a->SetGoal(Cell(1, 3)));  // straight along +Z; facing +Z already
  o->SetRotation(QuatFromEuler({0, 90, 0}));   // now facing +X: a quarter turn to make
  Frames(30);
  // 0.5 s of constant acceleration covers 0.75 units (one frame's rounding either way).
  EXPECT_NEAR(o->position().z - Cell(1, 1).z, 0.75f, 0.06f);
  // 45 degrees turned of 90.
  EXPECT_NEAR(o->angles().y, 45.0f, 2.0f);
  Frames(180);
  EXPECT_NEAR(a->distanceLeft(), 1.0f, 0.01f);
  EXPECT_NEAR(o->angles().y, 0.0f, 0.5f);
}

// The agent remembers the heading it last read off its rotation; code that turns the object
// between steps must be taken up, not the remembered heading.
TEST_F(NavTest, AnAgentTurnsFromWhereCodeLastFacedIt) {
  struct Case {
    float facedBy;   // yaw code gives the object after the agent faces its motion (+X, 90)
    float expected;  // yaw after one more frame: 2 degrees (120 per second) back towards 90
  };
  for (const Case c : {Case{180.0f, 178.0f}, Case{100.0f, 98.0f}, Case{0.0f, 2.0f},
                       Case{90.0f, 90.0f}}) {
    SCOPED_TRACE(c.facedBy);
    engine.NewEmptyScene();
    agents.clear();
    Room(kOpenRoom);
    SceneObject* o = AddAgent(Cell(1, 1), 1.0f);
    ASSERT_TRUE(agents.back()->SetGoal(Cell(3, 1)));
    Frames(60);  // the quarter turn from +Z takes 0.75 s; the walk goes on for several seconds
    ASSERT_GT(glm::dot(o->forward(), Vec3(1, 0, 0)), 0.9999f);
    o->SetRotation(QuatFromEuler({0, c.facedBy, 0}));
    Frames(1);
    const float r = glm::radians(c.expected);
    EXPECT_GT(glm::dot(o->forward(), Vec3(std::sin(r), 0, std::cos(r))), 0.99999f);
  }
}

TEST_F(NavTest, SpeedZeroStopsAnAgentAtOnceWhereItStands) {
  Room(kOpenRoom);
  SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
  NavAgent* a = agents[0];
  ASSERT_TRUE(a->SetGoal(Cell(3, 3)));
  Frames(20);
  const Vec3 at = o->position();
  const float left = a->distanceLeft();
  a->SetSpeed(0.0f);
  Frames(30);
  EXPECT_EQ(o->position(), at);
  EXPECT_NEAR(a->distanceLeft(), left, 1e-4f);
  EXPECT_EQ(a->velocity(), Vec3(0.0f));
  a->SetSpeed(3.0f);
  Frames(200);
  EXPECT_LT(glm::distance(o->position(), Cell(3, 3)), 0.01f);
}

TEST_F(NavTest, AnAgentSentIntoAWallOrAWalledInGoalStopsThereAndCountsAsArrived) {
  Room({
      "#####",  //
      "#...#",  //
      "#...#",  //
      "##.##",  //
      "##.##",  //
      "#####",  //
  });
  AddStone(Cell(2, 3));
  struct Case {
    const char* what;
    Vec3 start, goal;
  };
  const Case cases[] = {
      {"a leg into the wall", Cell(3, 1), Cell(4, 1)},
      {"a pocket behind a stone", Cell(1, 1), Cell(2, 4)},
  };
  for (const Case& c : cases) {
    SceneObject* o = AddAgent(c.start, 3.0f);
    NavAgent* a = agents.back();
    a->SetGoal(c.goal);
    float closest = 1e9f;
    for (int i = 0; i < 240; ++i) {
      Frames(1);
      closest = std::min(closest, DistanceToCell(o->position(), Cell(2, 3)));
    }
    EXPECT_LT(a->distanceLeft(), 0.1f) << c.what;
    EXPECT_GT(glm::distance(o->position(), c.goal), 1.0f) << c.what;
    EXPECT_LT(glm::distance(a->pathEnd(), o->position()), 0.1f) << c.what;
    EXPECT_GT(closest, 0.45f) << c.what << ": never into the stone's cell";
    o->SetLive(false);
  }
}

TEST_F(NavTest, ALegAlongTheWalkableEdgeRunsItsFullLengthAcrossTileBorders) {
  // Walls all round: the walkable edge runs 0.5 inside their faces, at x = 2 and 16, z = 2 and
  // 10. Tiles are 8 units wide from x = -1.5, so legs along the edges cross the tile borders at
  // x = 6.5 and 14.5 (and z = 6.5 on the side edges).
  Room({"#######", "#.....#", "#.....#", "#.....#", "#######"});
  struct Case {
    const char* what;
    Vec3 start;
    Vec3 step;
  };
  const Case cases[] = {
      {"near edge, -X over a tile border", {8.025f, 0, 2.0f}, {-3, 0, 0}},
      {"near edge, +X over a tile border", {5.0f, 0, 2.0f}, {3, 0, 0}},
      {"far edge, -X over a tile border", {15.975f, 0, 10.0f}, {-3, 0, 0}},
      {"left edge, +Z over a tile border", {2.0f, 0, 4.975f}, {0, 0, 3}},
      {"right edge, -Z over a tile border", {16.0f, 0, 8.0f}, {0, 0, -3}},
      {"a corner, +X", {2.0f, 0, 2.0f}, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    SceneObject* o = AddAgent(c.start, 2.0f);
    NavAgent* a = agents.back();
    a->SetGoal(c.start + c.step);
    Frames(150);
    EXPECT_LT(glm::distance(o->position(), c.start + c.step), 0.01f) << c.what;
    EXPECT_LT(a->distanceLeft(), 0.01f) << c.what;
    o->SetLive(false);
  }
}

TEST_F(NavTest, ADestinationBelowTheFloorIsProjectedOntoIt) {
  Room(kOpenRoom);
  SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
  NavAgent* a = agents[0];
  // A bump sends the goal three units straight down: the agent stays where it is.
  ASSERT_TRUE(a->SetGoal(o->position() - Vec3(0, 3, 0)));
  EXPECT_LT(a->distanceLeft(), 0.01f);
  // Three units below another cell: it walks there and stands on the floor.
  ASSERT_TRUE(a->SetGoal(Cell(3, 2) - Vec3(0, 3, 0)));
  EXPECT_LT(glm::distance(a->pathEnd(), Cell(3, 2)), 0.01f);
  Frames(180);
  EXPECT_LT(glm::distance(o->position(), Cell(3, 2)), 0.01f);
}

TEST_F(NavTest, SettingTheSameDestinationAgainKeepsThePathUntilAStoneMoves) {
  Room(kOpenRoom);
  AddAgent(Cell(1, 1), 3.0f);
  NavAgent* a = agents[0];
  ASSERT_TRUE(a->SetGoal(Cell(3, 3)));
  const std::vector<Vec3> first = a->path().corners;
  Frames(10);
  // A new query would start where the agent now is; the same destination keeps the old path.
  ASSERT_TRUE(a->SetGoal(Cell(3, 3)));
  EXPECT_EQ(a->path().corners, first);
  // A stone put down elsewhere changes the walkable area: the path is computed again, from
  // the agent's place, and goes round the stone.
  AddStone(Cell(2, 2));
  ASSERT_TRUE(a->SetGoal(Cell(3, 3)));
  EXPECT_NE(a->path().corners.front(), first.front());
  EXPECT_LT(glm::distance(a->path().corners.front(), agents[0]->object()->position()), 0.01f);
  EXPECT_GT(Clearance(a->path(), Cell(2, 2)), 0.45f);
}

TEST_F(NavTest, AStoneThatCutsAWalkingAgentsPathSendsItRound) {
  Room({
      "#######",  //
      "#.....#",  //
      "#.....#",  //
      "#######",  //
  });
  SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
  agents[0]->SetGoal(Cell(5, 1));
  Frames(20);
  AddStone(Cell(3, 1));  // put down on its way, no new destination given
  float closest = 1e9f;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    closest = std::min(closest, DistanceToCell(o->position(), Cell(3, 1)));
  }
  EXPECT_LT(glm::distance(o->position(), Cell(5, 1)), 0.01f);
  EXPECT_GT(closest, 0.45f);
}

TEST_F(NavTest, AnObjectMovedByCodeIsTakenUpFromItsNewPlace) {
  Room(kOpenRoom);
  SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
  NavAgent* a = agents[0];
  ASSERT_TRUE(a->SetGoal(Cell(3, 1)));
  Frames(10);
  o->SetPosition(Cell(1, 3) + Vec3(0, 0.4f, 0));  // a little above the floor, too
  Frames(1);
  EXPECT_NEAR(o->position().y, 0.0f, 1e-4f) << "back on the surface";
  EXPECT_GT(a->distanceLeft(), 6.0f) << "from the new place, not the old path";
  Frames(240);
  EXPECT_LT(glm::distance(o->position(), Cell(3, 1)), 0.01f);
}

// An agent at rest reads its object's place again only once something has changed it: each
// way code can move the object after quiet frames must be taken up, not undone.
TEST_F(NavTest, AnAgentAtRestTakesUpEachWayCodeMovesItsObject) {
  struct Case {
    const char* what;
    std::function<void(SceneObject* agent, SceneObject* carrier)> move;
  };
  const Case cases[] = {
      {"the object set elsewhere",
       [](SceneObject* o, SceneObject*) { o->SetPosition(Cell(3, 3) + Vec3(0, 0.4f, 0)); }},
      {"the object's parent moved",
       [](SceneObject*, SceneObject* c) { c->SetPosition(c->position() + Vec3(6, 0.4f, 6)); }},
      {"the object put under another parent, at its old place there",
       [](SceneObject* o, SceneObject* c) {
         SceneObject* other = c->scene()->CreateObject("Other");
         other->SetPosition(Vec3(6, 0.4f, 6));
         o->SetParent(other, false);
       }},
  };
  Room(kOpenRoom);
  for (const Case& c : cases) {
    SceneObject* carrier = scene().CreateObject("Carrier");
    SceneObject* o = AddAgent(Cell(1, 1), 3.0f);
    o->SetParent(carrier);
    NavAgent* a = agents.back();
    Frames(10);  // at rest, without a destination
    c.move(o, carrier);
    const Vec3 moved = o->position();
    Frames(3);
    EXPECT_LT(glm::distance(o->position(), Vec3(moved.x, 0.0f, moved.z)), 1e-3f)
        << c.what << ": stands at " << o->position().x << "," << o->position().y << ","
        << o->position().z;
    ASSERT_TRUE(a->SetGoal(Cell(1, 1))) << c.what;
    EXPECT_NEAR(a->distanceLeft(), 6.0f * std::sqrt(2.0f), 0.05f)
        << c.what << ": the path starts at the new place";
  }
}

TEST_F(NavTest, BadAgentSettingsAreReportedAndKeepTheirValue) {
  Room(kOpenRoom);
  AddAgent(Cell(1, 1), 2.0f);
  NavAgent* a = agents[0];
  errors.clear();
  a->SetSpeed(-1.0f);
  a->SetAcceleration(NAN);
  a->SetGoal(Vec3(INFINITY, 0, 0));
  EXPECT_EQ(a->speed(), 2.0f);
  EXPECT_EQ(a->acceleration(), 0.0f);
  EXPECT_FALSE(a->hasGoal());
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("speed"), std::string::npos);
  EXPECT_NE(errors[0].find("Agent0"), std::string::npos);
  EXPECT_NE(errors[2].find("destination"), std::string::npos);
}

}  // namespace
}  // namespace nav_test

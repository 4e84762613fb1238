// The collision layers of a built stage: the floor and the walls are never tested against the
// stones and characters, and rays still stop at them.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast.h"
#include "stage/builder/stage_builder.h"
#include "stage/builder/stage_file.h"

namespace {

using engine::Vec3;

// A stone against the left wall, the cleaner and the lion far apart on the open floor.
const char* kRoom = R"({"sky": "Stage/Sky/Noon", "floor": "Stage/Floor/Wood",
 "wall": "Stage/Wall/Brick", "grid": ["#######", "#S...L#", "#.....#", "#P....#", "#######"]})";

struct StageLayersTest : ::testing::Test {
  engine::Engine eng;
  engine::PhysicsWorld* world = eng.AddSystem<engine::PhysicsWorld>();
  engine::Scene* scene = &eng.NewEmptyScene("GameMain");
  engine::SceneObject* root = nullptr;
  void SetUp() override {
    engine::log::SetMinLevel(engine::LogLevel::Error);
    auto parsed = stagefile::Parse(kRoom, "room");
    ASSERT_TRUE(parsed.stage) << parsed.error;
    root = scene->Instantiate(*stagefile::BuildStageTemplate(*parsed.stage));
  }
  void TearDown() override { engine::log::SetMinLevel(engine::LogLevel::Info); }
};

TEST_F(StageLayersTest, TheFloorAndTheWallsAreTestedAgainstNothing) {
  // Every collider rests on the floor and the stone's box reaches to the wall: without the
  // layers each of them is a pair the narrow phase works through at every step.
  for (int step = 0; step < 10; ++step) {
    world->FixedStep(0.02f);
    EXPECT_EQ(world->candidatePairCount(), 0u) << "step " << step;
  }
}

TEST_F(StageLayersTest, RaysStillStopAtTheWallsAndTheFloor) {
  engine::SceneObject* stone = root->FindChild("Stone1");
  ASSERT_NE(stone, nullptr);
  engine::RayOptions leaveOutStone;
  leaveOutStone.exclude = stone;
  engine::RayHit hit;
  ASSERT_TRUE(engine::Physics::CastRay({stone->position(), {-1, 0, 0}}, 3.0f, hit, leaveOutStone));
  EXPECT_EQ(hit.object->parent()->name(), "Wall");
  ASSERT_TRUE(engine::Physics::CastRay({{0, 5, 0}, {0, -1, 0}}, 10.0f, hit));
  EXPECT_EQ(hit.object->name(), "Floor");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

}  // namespace

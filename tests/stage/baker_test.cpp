// Stage dressing and the bake: materials go to the floor and the wall's direct children only,
// the sky is set, and the surface is ready before the first frame's path queries.
#include "engine/nav/navigation.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

class BakerTest : public StageTest {};

TEST_F(BakerTest, DressingPaintsTheFloorAndEachDirectWallPieceAndSetsTheSky) {
  Build({"#####", "#...#", "#####"});
  auto sky = std::make_shared<Material>("sky", Color{0, 0, 1, 1});
  auto floor = std::make_shared<Material>("floor", Color{0, 1, 0, 1});
  auto wall = std::make_shared<Material>("wall", Color{1, 0, 0, 1});
  auto keep = std::make_shared<Material>("keep", Color{1, 1, 0, 1});
  SceneObject* nested = scene().CreateObject("Trim", room.walls->ChildAt(0));
  nested->Attach<MeshDrawer>()->SetMaterial(keep);
  auto* baker = room.stage->Find<NavMeshBaker>();
  baker->matSky = sky;
  baker->matFloor = floor;
  baker->matWall = wall;
  Frames(1);
  EXPECT_EQ(RenderSettings::Sky(), sky);
  EXPECT_EQ(room.floor->Find<MeshDrawer>()->material(), floor);
  ASSERT_EQ(room.walls->childCount(), 12);
  for (int i = 0; i < room.walls->childCount(); ++i)
    EXPECT_EQ(room.walls->ChildAt(i)->Find<MeshDrawer>()->material(), wall) << i;
  EXPECT_EQ(nested->Find<MeshDrawer>()->material(), keep);
}

TEST_F(BakerTest, AWallWithoutPiecesStillGetsTheFloorAndSky) {
  Build({"...", ".C.", "..."});
  auto* baker = room.stage->Find<NavMeshBaker>();
  baker->matSky = std::make_shared<Material>("sky", Color{0, 0, 1, 1});
  baker->matFloor = std::make_shared<Material>("floor", Color{0, 1, 0, 1});
  Frames(1);
  EXPECT_EQ(RenderSettings::Sky(), baker->matSky);
  EXPECT_EQ(room.floor->Find<MeshDrawer>()->material(), baker->matFloor);
}

TEST_F(BakerTest, EachStageInstanceIsBakedAtCreationSoTheFirstFramesPathsWork) {
  Build({".......", ".......", ".D.C...", ".......", "......."});
  auto* surface = room.stage->Find<NavSurface>();
  EXPECT_TRUE(surface->baked()) << "baked before any frame ran";
  EXPECT_TRUE(surface->isActive());
  Frames(1);
  EXPECT_EQ(room.human()->_posGoal, room.spots[0]->position()) << "the spot was found at once";

  // A second instance bakes its own surface, which stays in force once the first is gone.
  Room first = room;
  room = Room{};
  Build({".......", ".......", ".D.C...", ".......", "......."});
  auto* second = room.stage->Find<NavSurface>();
  EXPECT_NE(second, surface);
  EXPECT_TRUE(second->baked());
  scene().Destroy(first.stage);
  Frames(1);
  EXPECT_EQ(Navigation::ActiveSurface(), second);
}

}  // namespace
}  // namespace stage_test

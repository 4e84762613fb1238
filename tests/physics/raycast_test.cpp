// Ray casts: closest hit, misses, trigger volumes, the caster left out, length limits, layers,
// shapes under their objects' placement, and bad rays.
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Starts at the origin with unit length, so the expected distance to an unturned box on the axis
// is its centre's z minus half its depth.
const Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, HitsTheClosestSolidAndNamesItsColliderAndObject) {
  Box("Far", {0, 0, 20}, {2, 2, 2}, BodyKind::Static);
  auto* near = Box("Near", {0, 0, 10}, {2, 2, 2}, BodyKind::Moving);
  RayHit hit;
  ASSERT_TRUE(Physics::CastRay(kAlongZ, Physics::kUnlimited, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.object, near->object());
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(RaycastTest, MissesWhatIsBesideBehindOrGone) {
  Box("Ahead", {0, 0, 10}, {2, 2, 2}, BodyKind::Static);
  auto* hidden = Box("Hidden", {0, 5, 0}, {2, 2, 2}, BodyKind::Static);
  hidden->object()->SetLive(false);
  auto* doomed = Box("Doomed", {0, -5, 0}, {2, 2, 2}, BodyKind::Static);
  scene().Destroy(doomed->object());
  const Ray misses[] = {
      {{0, 0, 0}, {0, 0, -1}},  // away from everything
      {{5, 0, 0}, {0, 0, 1}},   // beside it
      {{0, 0, 0}, {0, 1, 0}},   // at an inactive object
      {{0, 0, 0}, {0, -1, 0}},  // at one whose destruction was asked for
  };
  for (const Ray& r : misses) {
    RayHit hit;
    hit.distance = 123;
    EXPECT_FALSE(Physics::CastRay(r, Physics::kUnlimited, hit)) << r.direction.x << r.direction.y;
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.distance, 0.0f);
  }
}

TEST_F(RaycastTest, PassesThroughTriggerVolumes) {
  Box("Dirt", {0, 0, 5}, {4, 4, 4}, BodyKind::Static, true);
  auto* wall = Box("Wall", {0, 0, 10}, {2, 2, 2}, BodyKind::Static);
  RayHit hit;
  ASSERT_TRUE(Physics::CastRay(kAlongZ, Physics::kUnlimited, hit));
  EXPECT_EQ(hit.collider, wall);
  // A ray that meets only a trigger hits nothing.
  EXPECT_FALSE(Physics::CastRay(kAlongZ, 8.0f, hit));
}

TEST_F(RaycastTest, LeavesOutTheCasterAndItsChildrenAndNeverSeesWhatItStartsIn) {
  // A stone with a child collider; the block ray starts at its centre.
  auto* stone = Box("Stone", {0, 0, 0}, {2, 2, 2}, BodyKind::Moving);
  Box("Cap", {0, 0, 1.5f}, {1, 1, 1}, BodyKind::Moving, false, stone->object());
  auto* next = Box("Next", {0, 0, 3}, {2, 2, 2}, BodyKind::Moving);
  RayHit hit;
  RayOptions skipStone;
  skipStone.exclude = stone->object();
  ASSERT_TRUE(Physics::CastRay(kAlongZ, 3.0f, hit, skipStone));
  EXPECT_EQ(hit.collider, next);
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  // Without the option the child in front of the centre is hit; the stone itself, which the
  // ray starts in, is not.
  ASSERT_TRUE(Physics::CastRay(kAlongZ, 3.0f, hit));
  EXPECT_EQ(hit.object->name(), "Cap");
  EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
  // Leaving out the next stone leaves the one it belongs to alone.
  RayOptions skipNext;
  skipNext.exclude = next->object();
  ASSERT_TRUE(Physics::CastRay(kAlongZ, 3.0f, hit, skipNext));
  EXPECT_EQ(hit.object->name(), "Cap");
}

TEST_F(RaycastTest, StopsAtItsLength) {
  Box("Wall", {0, 0, 10}, {2, 2, 2}, BodyKind::Static);  // surface at 9
  const std::pair<float, bool> cases[] = {
      {0.0f, false}, {8.9f, false}, {9.1f, true}, {1e6f, true}, {Physics::kUnlimited, true}};
  for (auto [length, hits] : cases) {
    RayHit hit;
    EXPECT_EQ(Physics::CastRay(kAlongZ, length, hit), hits) << length;
  }
  // Unlimited also reaches far from where the world's colliders are.
  RayHit hit;
  ASSERT_TRUE(Physics::CastRay({{0, 0, -500}, {0, 0, 1}}, Physics::kUnlimited, hit));
  EXPECT_NEAR(hit.distance, 509.0f, 1e-2f);
}

TEST_F(RaycastTest, ConsidersOnlyTheLayersOfItsMask) {
  auto* near = Box("Near", {0, 0, 5}, {2, 2, 2}, BodyKind::Static);
  near->SetLayer(1u << 3);
  Box("Far", {0, 0, 10}, {2, 2, 2}, BodyKind::Static);
  RayHit hit;
  RayOptions notNear;
  notNear.layers = ~(1u << 3);
  ASSERT_TRUE(Physics::CastRay(kAlongZ, Physics::kUnlimited, hit, notNear));
  EXPECT_EQ(hit.object->name(), "Far");
  ASSERT_TRUE(Physics::CastRay(kAlongZ, Physics::kUnlimited, hit));
  EXPECT_EQ(hit.object->name(), "Near");
}

TEST_F(RaycastTest, ShapesFollowTheirObjectsPlacementCentreAndScale) {
  struct Case {
    const char* what;
    std::function<void()> build;
    Ray ray;
    float distance;
  };
  const Case cases[] = {
      {"sphere",
       [&] {
         Ball("S", {0, 0, 10}, 1.0f, BodyKind::Static);
       },
       kAlongZ, 9.0f},
      {"capsule from above, caps included in the height",
       [&] {
         auto* o = scene().CreateObject("C");
         o->SetPositionInParent({0, 0, 0});
         auto* c = o->Attach<CapsuleVolume>();
         c->SetRadius(0.5f);
         c->SetHeight(3.0f);
       },
       {{0, 10, 0}, {0, -1, 0}},
       8.5f},
      {"box under a scaled parent, with a centre offset",
       [&] {
         auto* parent = scene().CreateObject("P");
         parent->SetScaleInParent({2, 2, 2});
         auto* b = Box("B", {0, 0, 5}, {1, 1, 1}, BodyKind::Static, false, parent);
         b->SetCenter({0, 0, -1});  // local; scaled to 2 world units
       },
       kAlongZ, 7.0f},
      {"box turned 30 degrees about Y",
       [&] {
         Box("R", {0, 0, 10}, {2, 2, 2}, BodyKind::Static)
             ->object()
             ->SetAnglesInParent({0, 30, 0});
       },
       kAlongZ, 10.0f - 1.0f / std::cos(glm::radians(30.0f))},
  };
  for (const Case& c : cases) {
    engine.NewEmptyScene();
    c.build();
    RayHit hit;
    ASSERT_TRUE(Physics::CastRay(c.ray, Physics::kUnlimited, hit)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
  }
}

TEST_F(RaycastTest, SeesAnObjectWhereItWasMovedWithoutWaitingForAStep) {
  auto* stone = Box("Stone", {0, 0, 10}, {2, 2, 2}, BodyKind::Moving);
  Step();
  stone->object()->SetPosition({0, 0, 4});
  RayHit hit;
  ASSERT_TRUE(Physics::CastRay(kAlongZ, Physics::kUnlimited, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
}

TEST_F(RaycastTest, BadRaysAreRefusedWithALogLine) {
  Box("Wall", {0, 0, 10}, {2, 2, 2}, BodyKind::Static);
  const float nan = std::nanf("");
  const struct {
    Ray ray;
    float length;
    const char* logged;
  } cases[] = {
      {{{0, 0, 0}, {0, 0, 0}}, 10.0f, "direction"},
      {kAlongZ, nan, "maxDistance"},
      {kAlongZ, -1.0f, "maxDistance"},
      {{{nan, 0, 0}, {0, 0, 1}}, 10.0f, "origin"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    RayHit hit;
    EXPECT_FALSE(Physics::CastRay(c.ray, c.length, hit)) << c.logged;
    EXPECT_TRUE(log.Has(c.logged)) << c.logged;
  }
  // A direction that is not of unit length is still a direction.
  RayHit hit;
  ASSERT_TRUE(Physics::CastRay({{0, 0, 0}, {0, 0, 5}}, 20.0f, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
}

TEST(RaycastWithoutWorld, FindsNothing) {
  Engine engine;
  Scene& scene = engine.NewEmptyScene();
  LogCapture log;
  scene.CreateObject("Box")->Attach<BoxVolume>();
  RayHit hit;
  EXPECT_FALSE(Physics::CastRay(kAlongZ, Physics::kUnlimited, hit));
}

}  // namespace
}  // namespace physics_test

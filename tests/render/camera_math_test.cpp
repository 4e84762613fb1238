// Camera projections without a window: screen points and rays agree, and the game camera's
// centre ray looks along its forward axis.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

using namespace engine;

TEST(CameraMath, ScreenPointsAndRaysRoundTripForTheGameCamera) {
  Engine e;
  Scene& s = e.NewEmptyScene();
  SceneObject* o = s.CreateObject("cam");
  o->SetTag("MainView");
  o->SetPosition({0, 19.7f, -6.8f});
  o->SetAnglesInParent({71.875f, 0, 0});
  Camera* cam = o->Attach<Camera>();
  ASSERT_EQ(Camera::Primary(), cam);

  const Ray centre = cam->RayThroughScreen({540, 960});
  EXPECT_NEAR(glm::dot(centre.direction, o->forward()), 1.0f, 1e-5f);
  EXPECT_LT(centre.direction.y, -0.9f);

  const Vec3 points[] = {{0, 0, 0}, {3, 0, 0}, {-6, 1, 6}, {4.5f, 0, -3}, {0, 2, 9}};
  for (Vec3 p : points) {
    const Vec3 sp = cam->ProjectToScreen(p);
    EXPECT_GT(sp.z, 0.0f);
    const Ray r = cam->RayThroughScreen({sp.x, sp.y});
    // The point lies on the ray through its own screen position.
    const Vec3 d = p - r.origin;
    const float along = glm::dot(d, r.direction);
    EXPECT_NEAR(glm::length(d - along * r.direction), 0.0f, 1e-3f) << p.x << "," << p.z;
  }
  // Screen axes: +X right, +Z up the screen.
  EXPECT_GT(cam->ProjectToScreen({1, 0, 0}).x, cam->ProjectToScreen({0, 0, 0}).x);
  EXPECT_GT(cam->ProjectToScreen({0, 0, 1}).y, cam->ProjectToScreen({0, 0, 0}).y);
  // Behind the camera is negative depth.
  EXPECT_LT(cam->ProjectToScreen({0, 40, -30}).z, 0.0f);
}

TEST(CameraMath, MainNeedsTheTagAndAnActiveObject) {
  Engine e;
  Scene& s = e.NewEmptyScene();
  SceneObject* o = s.CreateObject("cam");
  Camera* cam = o->Attach<Camera>();
  EXPECT_EQ(Camera::Primary(), nullptr);
  EXPECT_EQ(Camera::Current(), cam);
  o->SetTag("MainView");
  EXPECT_EQ(Camera::Primary(), cam);
  o->SetLive(false);
  EXPECT_EQ(Camera::Primary(), nullptr);
  EXPECT_EQ(Camera::Current(), nullptr);
}

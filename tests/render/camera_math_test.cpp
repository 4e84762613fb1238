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

// The camera keeps its view and projection between calls: whatever they are made of that
// changes after a projection (its placement, its parent's, its settings) shows in the next one,
// exactly as a camera made afresh at the same place with the same settings projects.
TEST(CameraMath, KeptMatricesFollowEveryChangeOfWhatTheyAreMadeOf) {
  struct Case {
    const char* what;
    void (*change)(SceneObject& rig, SceneObject& cam, Camera& c);
  };
  const Case cases[] = {
      {"its position",
       [](SceneObject&, SceneObject& o, Camera&) {
         o.SetPositionInParent({1, 18, -4});
       }},
      {"its rotation",
       [](SceneObject&, SceneObject& o, Camera&) {
         o.SetAnglesInParent({60, 5, 0});
       }},
      {"its parent's position",
       [](SceneObject& rig, SceneObject&, Camera&) {
         rig.SetPositionInParent({2, 1, 0});
       }},
      {"its parent's rotation",
       [](SceneObject& rig, SceneObject&, Camera&) {
         rig.SetAnglesInParent({0, 12, 0});
       }},
      {"its parent", [](SceneObject&, SceneObject& o, Camera&) { o.SetParent(nullptr, false); }},
      {"its field of view", [](SceneObject&, SceneObject&, Camera& c) { c.fieldOfView = 45.0f; }},
      {"its near clip", [](SceneObject&, SceneObject&, Camera& c) { c.nearClip = 1.0f; }},
      {"its far clip", [](SceneObject&, SceneObject&, Camera& c) { c.farClip = 80.0f; }},
  };
  const Vec3 point{1.5f, 0.5f, 2.0f};
  for (const Case& k : cases) {
    Engine e;
    Scene& s = e.NewEmptyScene();
    SceneObject* rig = s.CreateObject("rig");
    rig->SetPositionInParent({0, 2, 0});
    SceneObject* o = s.CreateObject("cam", rig);
    o->SetPositionInParent({0, 19.7f, -6.8f});
    o->SetAnglesInParent({71.875f, 0, 0});
    Camera* cam = o->Attach<Camera>();
    cam->ProjectToScreen(point);
    const Mat4 viewProjBefore = cam->ViewProjection();
    cam->RayThroughScreen({300, 700});
    k.change(*rig, *o, *cam);

    SceneObject* fresh = s.CreateObject("fresh");
    fresh->SetPosition(o->position());
    fresh->SetRotation(o->rotation());
    Camera* ref = fresh->Attach<Camera>();
    ref->fieldOfView = cam->fieldOfView;
    ref->nearClip = cam->nearClip;
    ref->farClip = cam->farClip;
    // Within rounding: the fresh camera's rotation is the normalised copy of the other's.
    const auto near = [](auto a, auto b) {
      return glm::all(glm::lessThan(glm::abs(a - b), decltype(a)(1e-3f)));
    };
    EXPECT_TRUE(near(cam->ProjectToScreen(point), ref->ProjectToScreen(point))) << k.what;
    const Mat4 vp = cam->ViewProjection(), want = ref->ViewProjection();
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(near(vp[c], want[c])) << k.what << ", column " << c;
    EXPECT_FALSE(near(vp[0], viewProjBefore[0]) && near(vp[1], viewProjBefore[1]) &&
                 near(vp[2], viewProjBefore[2]) && near(vp[3], viewProjBefore[3]))
        << k.what << ": the case changed nothing";
    const Ray a = cam->RayThroughScreen({300, 700}), b = ref->RayThroughScreen({300, 700});
    EXPECT_TRUE(near(a.origin, b.origin)) << k.what;
    EXPECT_TRUE(near(a.direction, b.direction)) << k.what;
  }
}

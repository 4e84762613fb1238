#include "framework/automation/screen_points.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_box.h"

namespace {

class ScreenPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = &eng.NewEmptyScene("Fixture");
    // A camera at the origin looking along +Z.
    camera = scene->CreateObject("Viewpoint");
    camera->SetTag("MainView");
    camera->Attach<engine::Camera>();
  }
  engine::SceneObject* Place(const std::string& name, engine::Vec3 p) {
    engine::SceneObject* o = scene->CreateObject(name);
    o->SetPosition(p);
    return o;
  }

  engine::Engine eng;
  engine::Scene* scene = nullptr;
  engine::SceneObject* camera = nullptr;
};

}  // namespace

TEST_F(ScreenPointsTest, ObjectsProjectThroughTheMainCamera) {
  Place("Ahead", {0, 0, 10});
  Place("Right", {2, 0, 10});
  Place("Above", {0, 2, 10});
  auto ahead = automation::ObjectScreenPoint(scene, "Ahead");
  ASSERT_TRUE(ahead.point) << ahead.why;
  EXPECT_NEAR(ahead.point->x, 540.0f, 1e-3f);
  EXPECT_NEAR(ahead.point->y, 960.0f, 1e-3f);
  auto right = automation::ObjectScreenPoint(scene, "Right");
  ASSERT_TRUE(right.point);
  EXPECT_GT(right.point->x, 540.0f);
  EXPECT_NEAR(right.point->y, 960.0f, 1e-3f);
  auto above = automation::ObjectScreenPoint(scene, "Above");
  ASSERT_TRUE(above.point);
  EXPECT_GT(above.point->y, 960.0f);  // layout y grows upwards
}

TEST_F(ScreenPointsTest, MissingInactiveOrUnseenObjectsHaveNoPoint) {
  Place("Behind", {0, 0, -5});
  Place("Hidden", {0, 0, 10})->SetLive(false);
  struct Case {
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {"Nowhere", "no active object named 'Nowhere'"},
      {"Hidden", "no active object named 'Hidden'"},
      {"Behind", "'Behind' is behind the camera"},
  };
  for (const Case& c : cases) {
    auto sp = automation::ObjectScreenPoint(scene, c.name);
    EXPECT_FALSE(sp.point) << c.name;
    EXPECT_EQ(sp.why, c.why);
  }
  camera->SetTag("Untagged");
  Place("Ahead", {0, 0, 10});
  auto noCamera = automation::ObjectScreenPoint(scene, "Ahead");
  EXPECT_FALSE(noCamera.point);
  EXPECT_NE(noCamera.why.find("no main camera"), std::string::npos) << noCamera.why;
}

TEST_F(ScreenPointsTest, UIElementsAreFoundByNameAtTheirRectangleCentre) {
  // Same-named 3D object first: only an element with a rectangle counts.
  Place("BtnNext", {0, 0, 10});
  engine::SceneObject* hidden = scene->CreateObject("BtnNext");
  hidden->Attach<engine::UIBox>(engine::Vec2(0.5f), engine::Vec2(0.5f),
                                              engine::Vec2(0.5f), engine::Vec2(200, 100));
  hidden->SetLive(false);
  engine::SceneObject* btn = scene->CreateObject("BtnNext");
  auto* rect = btn->Attach<engine::UIBox>(engine::Vec2(0.5f), engine::Vec2(0.5f),
                                                        engine::Vec2(0.0f), engine::Vec2(200, 100));
  rect->SetAnchorOffset({100, -200});

  auto sp = automation::UIElementCenter(scene, "BtnNext");
  ASSERT_TRUE(sp.point) << sp.why;
  // Anchored to the layout's centre, pivot at the bottom left: the centre is half the size on.
  EXPECT_NEAR(sp.point->x, 540 + 100 + 100, 1e-3f);
  EXPECT_NEAR(sp.point->y, 960 - 200 + 50, 1e-3f);

  auto none = automation::UIElementCenter(scene, "BtnRetry");
  EXPECT_FALSE(none.point);
  EXPECT_EQ(none.why, "no active UI element named 'BtnRetry'");
  EXPECT_FALSE(automation::UIElementCenter(nullptr, "BtnNext").point);
}

// A panel opened in the last frame (by a button's pointer-up) is laid out only by the next
// frame: a click aimed at one of its buttons must see where that frame will place it.
TEST_F(ScreenPointsTest, AnElementJustShownIsFoundWhereTheLayoutPlacesIt) {
  engine::SceneObject* canvas = scene->CreateObject("Canvas");
  canvas->Attach<engine::UILayer>();
  engine::SceneObject* panel = scene->CreateObject("Panel", canvas);
  panel->Attach<engine::UIBox>(engine::Vec2(0.5f), engine::Vec2(0.5f),
                                             engine::Vec2(0.5f), engine::Vec2(600, 600));
  auto* grid = panel->Attach<engine::GridLayout>();
  grid->columns = 2;
  grid->fitHeight = false;
  for (const char* name : {"BtnA", "BtnB"})
    scene->CreateObject(name, panel)->Attach<engine::UIBox>();
  panel->SetLive(false);
  panel->SetLive(true);  // shown, no layout pass since

  auto sp = automation::UIElementCenter(scene, "BtnB");
  ASSERT_TRUE(sp.point) << sp.why;
  // The second cell of the first row: 20 padding, a 200 cell, 20 spacing, half a cell.
  const engine::UIRect box = panel->Find<engine::UIBox>()->worldRect();
  EXPECT_NEAR(sp.point->x, box.min.x + 20 + 200 + 20 + 100, 1e-3f);
  EXPECT_NEAR(sp.point->y, box.max.y - 20 - 100, 1e-3f);
}

// Anchoring: where elements land for anchors, pivots and sizes; the transform and the anchored
// position staying in step; and the canvas mapped into windows of different sizes.
#include "engine/core/scene_object.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

struct AnchorCase {
  const char* what;
  UIPlacement place;
  UIRect expected;  // in reference pixels
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.what; }

class Anchoring : public UITest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, ElementLandsWhereItsAnchorsPivotAndSizeSay) {
  const AnchorCase& c = GetParam();
  // A 600 x 400 panel whose lower-left corner sits at (100, 200).
  SceneObject* panel = CreateUIElement(*scene, "Panel", canvas,
                                       UIPlacement{{100, 200}, {600, 400}, {0, 0}, {0, 0}, {0, 0}});
  SceneObject* e = CreateUIElement(*scene, "E", panel, c.place);
  const UIRect r = e->Find<UIBox>()->worldRect();
  EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-3) << c.what;
  EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-3) << c.what;
  EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-3) << c.what;
  EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-3) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Anchoring,
    ::testing::Values(AnchorCase{"centred",
                                 {{0, 0}, {100, 50}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}},
                                 {{350, 375}, {450, 425}}},
                      AnchorCase{"centred, moved",
                                 {{-150, -100}, {100, 50}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}},
                                 {{200, 275}, {300, 325}}},
                      AnchorCase{"top right corner, pivot top right",
                                 {{-10, -20}, {100, 50}, {1, 1}, {1, 1}, {1, 1}},
                                 {{590, 530}, {690, 580}}},
                      AnchorCase{"bottom left, pivot centre",
                                 {{0, 0}, {100, 50}, {0, 0}, {0, 0}, {.5f, .5f}},
                                 {{50, 175}, {150, 225}}},
                      AnchorCase{"stretched with a 20 px inset",
                                 {{0, 0}, {-40, -40}, {0, 0}, {1, 1}, {.5f, .5f}},
                                 {{120, 220}, {680, 580}}},
                      AnchorCase{"stretched across the top band",
                                 {{0, 0}, {0, 100}, {0, 1}, {1, 1}, {.5f, 1}},
                                 {{100, 500}, {700, 600}}}));

TEST_F(UITest, WorldMovesAndAnchoredPositionStayInStep) {
  SceneObject* e = CreateUIElement(
      *scene, "E", canvas, UIPlacement{{-150, -200}, {100, 100}, {1, 1}, {1, 1}, {.5f, .5f}});
  auto* rt = e->Find<UIBox>();
  EXPECT_EQ(Vec2(e->position()), Vec2(1080 - 150, 1920 - 200));

  // Moving by world position (a coin flying to the HUD) shows in the anchored position.
  e->SetPosition({1000, 1800, 0});
  EXPECT_EQ(rt->anchorOffset(), Vec2(-80, -120));

  // Moving horizontally to x = 0 keeps the vertical place (a one-button message box).
  rt->SetAnchorOffset({0, rt->anchorOffset().y});
  EXPECT_EQ(Vec2(e->position()), Vec2(1080, 1800));

  // Changing the anchors keeps the anchored position, so the element follows the new anchor.
  rt->SetAnchors({0, 0}, {0, 0});
  EXPECT_EQ(rt->anchorOffset(), Vec2(0, -120));
  EXPECT_EQ(Vec2(e->position()), Vec2(0, -120));
}

TEST_F(UITest, ResizedParentCarriesItsAnchoredChildren) {
  SceneObject* panel = CreateUIElement(*scene, "Panel", canvas, {0, 0}, {400, 400});
  SceneObject* corner = CreateUIElement(*scene, "Corner", panel,
                                        UIPlacement{{-10, -10}, {50, 50}, {1, 1}, {1, 1}, {1, 1}});
  panel->Find<UIBox>()->SetSizeOffset({600, 800});
  Frame();  // the layout pass
  auto* rt = corner->Find<UIBox>();
  EXPECT_EQ(rt->anchorOffset(), Vec2(-10, -10));
  EXPECT_EQ(rt->worldRect().max, Vec2(540 + 300 - 10, 960 + 400 - 10));
}

// Scripts set their elements' anchored positions every frame: the place an element already has
// is not written again (its transform version stays), and every other ask still moves it.
TEST_F(UITest, AnAnchoredPositionAskedForAgainMovesTheElementOnlyWhenItsPlaceChanges) {
  struct Case {
    const char* what;
    void (*before)(SceneObject& panel, UIBox& box);
    Vec2 offset;
    bool moves;
    Vec2 center;
  };
  const Case cases[] = {
      {"the same offset", [](SceneObject&, UIBox&) {}, {20, -30}, false, {760, 1130}},
      {"another offset", [](SceneObject&, UIBox&) {}, {25, -30}, true, {765, 1130}},
      {"the same offset after the parent grew",
       [](SceneObject& panel, UIBox&) { panel.Find<UIBox>()->SetSizeOffset({600, 800}); },
       {20, -30}, true, {760 + 100, 1130 + 200}},
      {"the same offset after the element was moved by its world position",
       [](SceneObject&, UIBox& box) { box.object()->SetPosition({0, 0, 0}); }, {20, -30}, true,
       {760, 1130}},
  };
  for (const Case& c : cases) {
    // A 400 x 400 panel in the middle of the canvas; the element hangs on its top right corner.
    SceneObject* panel = CreateUIElement(*scene, "Panel", canvas, {0, 0}, {400, 400});
    SceneObject* e = CreateUIElement(*scene, "E", panel,
                                     UIPlacement{{20, -30}, {50, 50}, {1, 1}, {1, 1}, {.5f, .5f}});
    auto* box = e->Find<UIBox>();
    c.before(*panel, *box);
    const unsigned long long version = e->transformVersion();
    box->SetAnchorOffset(c.offset);
    EXPECT_EQ(e->transformVersion() != version, c.moves) << c.what;
    EXPECT_EQ(box->anchorOffset(), c.offset) << c.what;
    EXPECT_EQ(box->worldCenter(), c.center) << c.what;
    scene->Destroy(panel);
    Frame();
  }
}

TEST_F(UITest, TemplateRootKeepsItsPlacementWhenPutOnTheCanvasWithoutWorldPlacement) {
  // Built as a scene root, as a freshly instantiated message box is.
  SceneObject* box = scene->CreateObject("Box");
  box->Attach<UIBox>(Vec2(.5f), Vec2(.5f), Vec2(.5f), Vec2(800, 500));
  box->Find<UIBox>()->SetAnchorOffset({0, 100});
  box->SetParent(canvas, /*keepWorld=*/false);
  EXPECT_EQ(box->Find<UIBox>()->anchorOffset(), Vec2(0, 100));
  EXPECT_EQ(box->Find<UIBox>()->worldCenter(), Vec2(540, 1060));
}

TEST_F(UITest, ReparentedElementTakesItsPlaceInEachNewParent) {
  // A canvas-sized screen centred on the canvas (its own frame has the origin in the middle) and
  // a 600 x 400 panel whose lower-left corner sits at (100, 200).
  SceneObject* screen = CreateUIElement(*scene, "Screen", canvas, {0, 0}, {1080, 1920});
  SceneObject* panel = CreateUIElement(*scene, "Panel", canvas,
                                       UIPlacement{{100, 200}, {600, 400}, {0, 0}, {0, 0}, {0, 0}});
  // Built as a scene root, as a template's root is, a little off its centred anchors.
  SceneObject* e = scene->CreateObject("E");
  auto* rt = e->Attach<UIBox>(Vec2(.5f), Vec2(.5f), Vec2(.5f), Vec2(100, 100));
  rt->SetAnchorOffset({20, -30});

  e->SetParent(screen, /*keepWorld=*/false);
  EXPECT_EQ(rt->worldCenter(), Vec2(540 + 20, 960 - 30));
  e->SetParent(panel, /*keepWorld=*/false);
  EXPECT_EQ(rt->worldCenter(), Vec2(400 + 20, 400 - 30));
  EXPECT_EQ(rt->anchorOffset(), Vec2(20, -30));
  EXPECT_EQ(rt->size(), Vec2(100, 100));
  Frame();  // the layout pass leaves it there
  EXPECT_EQ(rt->worldCenter(), Vec2(400 + 20, 400 - 30));

  // Keeping the world placement keeps it on the screen; the anchored position follows.
  e->SetParent(canvas, /*keepWorld=*/true);
  EXPECT_EQ(rt->worldCenter(), Vec2(400 + 20, 400 - 30));
  EXPECT_EQ(rt->anchorOffset(), Vec2(420 - 540, 370 - 960));
}

TEST_F(UITest, CanvasScalesTheLayoutIntoWindowsOfTwoSizes) {
  // A 200 x 100 counter in the top-right corner, 20 px in from both edges.
  SceneObject* e = CreateUIElement(*scene, "UICoin", canvas,
                                   UIPlacement{{-20, -20}, {200, 100}, {1, 1}, {1, 1}, {1, 1}});
  const UIRect ref = e->Find<UIBox>()->worldRect();
  EXPECT_EQ(ref.min, Vec2(860, 1800));
  EXPECT_EQ(canvas->Find<UIBox>()->worldRect().max, Vec2(1080, 1920));

  struct Case {
    int w, h;
    UIRect window;  // top-left origin, y down
  };
  const Case cases[] = {
      {540, 960, {{430, 10}, {530, 60}}},  // half size, no bars
      {1920,
       1080,
       {{1140.1f, 11.3f}, {1252.7f, 67.6f}}},  // landscape: 608 px wide, bars at the sides
  };
  for (const Case& c : cases) {
    const UIRect w = UILayer::ToWindow(ref, c.w, c.h);
    EXPECT_NEAR(w.min.x, c.window.min.x, 1.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(w.min.y, c.window.min.y, 1.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(w.max.x, c.window.max.x, 1.5f) << c.w << "x" << c.h;
    EXPECT_NEAR(w.max.y, c.window.max.y, 1.5f) << c.w << "x" << c.h;
    // And back: a tap at the element's window centre lands on the element.
    const Vec2 back = UILayer::FromWindow(w.center(), c.w, c.h);
    EXPECT_TRUE(e->Find<UIBox>()->ContainsWorldPoint(back));
  }
  EXPECT_FLOAT_EQ(UILayer::ScaleFactor(540, 960), 0.5f);
}

}  // namespace

// The layout walks the UI only in frames after the scene's shape changed; whatever changed after
// a run of quiet frames still reaches the elements it moves, in the next frame.
#include <functional>
#include <ostream>

#include "engine/ui/grid_layout.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

struct LateChange {
  const char* what;
  // Builds the UI, which then settles over quiet frames.
  std::function<void(Scene&, SceneObject* canvas)> build;
  // The change, after the quiet frames (it may run frames of its own).
  std::function<void(Scene&, UITest&)> change;
  // The element to look at and where its rectangle's upper right corner must end up.
  const char* element;
  Vec2 corner;
};

void PrintTo(const LateChange& c, std::ostream* os) {
  *os << c.what;
}

class LayoutOnChange : public UITest, public ::testing::WithParamInterface<LateChange> {
 public:
  void Quiet() {
    for (int i = 0; i < 5; ++i) Frame();
  }
};

SceneObject* Named(Scene& s, const char* name) {
  SceneObject* found = nullptr;
  s.ForEachObject([&](SceneObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

// A 400 x 400 panel in the middle with a 50 x 50 element in its upper right corner, 10 in.
void PanelWithCorner(Scene& s, SceneObject* canvas) {
  SceneObject* panel = CreateUIElement(s, "Panel", canvas, {0, 0}, {400, 400});
  CreateUIElement(s, "Corner", panel, UIPlacement{{-10, -10}, {50, 50}, {1, 1}, {1, 1}, {1, 1}});
}

// A grid of 100 x 100 cells, 10 apart, no padding, with two entries.
void GridOfTwo(Scene& s, SceneObject* canvas) {
  SceneObject* g =
      CreateUIElement(s, "Grid", canvas, UIPlacement{{0, 0}, {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
  auto* grid = g->Attach<GridLayout>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  grid->paddingTopLeft = {0, 0};
  grid->fitHeight = false;
  CreateUIElement(s, "First", g, {0, 0}, {1, 1});
  CreateUIElement(s, "Second", g, {0, 0}, {1, 1});
}

// The same corner in a panel that fills a 400 x 400 outer panel (its size is the outer one's).
void CornerInStretchedPanel(Scene& s, SceneObject* canvas) {
  SceneObject* outer = CreateUIElement(s, "Outer", canvas, {0, 0}, {400, 400});
  SceneObject* panel =
      CreateUIElement(s, "Panel", outer, UIPlacement{{0, 0}, {0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}});
  CreateUIElement(s, "Corner", panel, UIPlacement{{-10, -10}, {50, 50}, {1, 1}, {1, 1}, {1, 1}});
  CreateUIElement(s, "Big", canvas, {0, 0}, {800, 1000});
}

TEST_P(LayoutOnChange, ReachesTheElementInTheNextFrame) {
  const LateChange& c = GetParam();
  c.build(*scene, canvas);
  Quiet();
  c.change(*scene, *this);
  Frame();
  SceneObject* e = Named(*scene, c.element);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Find<UIBox>()->worldRect().max, c.corner) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutOnChange,
    ::testing::Values(LateChange{"the parent resized",
                                 PanelWithCorner,
                                 [](Scene& s, UITest&) {
                                   Named(s, "Panel")->Find<UIBox>()->SetSizeOffset({600, 800});
                                 },
                                 "Corner",
                                 {540 + 300 - 10, 960 + 400 - 10}},
                      LateChange{"the parent resized while the element was hidden",
                                 PanelWithCorner,
                                 [](Scene& s, UITest& t) {
                                   Named(s, "Corner")->SetLive(false);
                                   static_cast<LayoutOnChange&>(t).Quiet();
                                   Named(s, "Panel")->Find<UIBox>()->SetSizeOffset({600, 800});
                                   static_cast<LayoutOnChange&>(t).Quiet();
                                   Named(s, "Corner")->SetLive(true);
                                 },
                                 "Corner",
                                 {540 + 300 - 10, 960 + 400 - 10}},
                      LateChange{"the parent's anchors moved",
                                 PanelWithCorner,
                                 [](Scene& s, UITest&) {
                                   // Anchored at the canvas's upper right corner now, still 400 x
                                   // 400.
                                   auto* panel = Named(s, "Panel")->Find<UIBox>();
                                   panel->SetAnchors({1, 1}, {1, 1});
                                   panel->SetPivot({1, 1});
                                   panel->SetAnchorOffset({0, 0});
                                 },
                                 "Corner",
                                 {1080 - 10, 1920 - 10}},
                      LateChange{"the grandparent resized, a stretched parent between",
                                 CornerInStretchedPanel,
                                 [](Scene& s, UITest&) {
                                   Named(s, "Outer")->Find<UIBox>()->SetSizeOffset({600, 800});
                                 },
                                 "Corner",
                                 {540 + 300 - 10, 960 + 400 - 10}},
                      LateChange{"the stretched parent's own margin",
                                 CornerInStretchedPanel,
                                 [](Scene& s, UITest&) {
                                   Named(s, "Panel")->Find<UIBox>()->SetSizeOffset({-100, -60});
                                 },
                                 "Corner",
                                 {540 + 150 - 10, 960 + 170 - 10}},
                      LateChange{"the stretched parent's anchors",
                                 CornerInStretchedPanel,
                                 [](Scene& s, UITest&) {
                                   // The right half of the outer panel.
                                   Named(s, "Panel")->Find<UIBox>()->SetAnchorLow({0.5f, 0});
                                 },
                                 "Corner",
                                 {540 + 200 - 10, 960 + 200 - 10}},
                      LateChange{
                          "the parent moved under a bigger panel",
                          CornerInStretchedPanel,
                          [](Scene& s, UITest&) {
                            Named(s, "Panel")->SetParent(Named(s, "Big"), /*keepWorld=*/false);
                          },
                          "Corner",
                          {540 + 400 - 10, 960 + 500 - 10}},
                      LateChange{"an entry added to a grid",
                                 GridOfTwo,
                                 [](Scene& s, UITest&) {
                                   CreateUIElement(s, "Third", Named(s, "Grid"), {0, 0}, {1, 1});
                                 },
                                 "Third",
                                 {320, 1920}},
                      LateChange{"a grid's first entry switched off",
                                 GridOfTwo,
                                 [](Scene& s, UITest&) { Named(s, "First")->SetLive(false); },
                                 "Second",
                                 {100, 1920}},
                      LateChange{"a grid's first entry destroyed",
                                 GridOfTwo,
                                 [](Scene& s, UITest&) { s.Destroy(Named(s, "First")); },
                                 "Second",
                                 {100, 1920}}));

}  // namespace

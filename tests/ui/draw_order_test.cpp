// What the UI hands to the 2D layer: hierarchy order with later siblings on top, nothing from
// inactive subtrees, rotation and scale of the elements, and scroll lists cutting their entries.
#include "engine/render/draw2d.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_tree.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

Color Tint(float r) {
  return Color{r, 0, 0, 1};
}

TEST_F(UITest, DrawsInHierarchyOrderAndSkipsInactiveSubtrees) {
  SceneObject* back = Box("Back", {0, 0}, {500, 500});
  SceneObject* child = Box("Child", {0, 0}, {100, 100}, back);
  SceneObject* front = Box("Front", {0, 0}, {300, 300});
  SceneObject* hidden = Box("Hidden", {0, 0}, {300, 300});
  back->Find<Image>()->color = Tint(0.1f);
  child->Find<Image>()->color = Tint(0.2f);
  front->Find<Image>()->color = Tint(0.3f);
  hidden->Find<Image>()->color = Tint(0.9f);
  hidden->SetLive(false);

  // Through the renderer's own 2D layer, as a frame would collect it.
  Draw2D::CollectFrame();
  std::vector<float> order;
  for (size_t i = 0; i < Draw2D::Vertices().size(); i += 6)
    order.push_back(Draw2D::Vertices()[i].color.r);
  EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f}));
  // One picture (none) throughout: a single batch.
  EXPECT_EQ(Draw2D::Batches().size(), 1u);
  Draw2D::Clear();
}

TEST_F(UITest, CanvasesDrawBySortOrderAndTheTopOneTakesThePress) {
  SceneObject* overlay = CreateUILayer(*scene, "Overlay");
  overlay->Find<UILayer>()->drawOrder = -1;  // created later, drawn first
  SceneObject* low = Box("Low", {0, 0}, {100, 100}, overlay);
  SceneObject* high = Box("High", {0, 0}, {100, 100});
  low->Find<Image>()->color = Tint(0.4f);
  high->Find<Image>()->color = Tint(0.6f);
  UIPainter p = Paint();
  ASSERT_EQ(p.vertices().size(), 12u);
  EXPECT_EQ(p.vertices().front().color.r, 0.4f);
  EXPECT_EQ(p.vertices().back().color.r, 0.6f);
  EXPECT_EQ(ui_tree::CastRay(*scene, Abs({0, 0})), high);
}

TEST_F(UITest, RotatedElementDrawsAndTakesPointersTurned) {
  // A long thin arrow turned a quarter turn stands upright.
  SceneObject* arrow = Box("ImgArrow", {0, 0}, {400, 40});
  arrow->SetAnglesInParent({0, 0, 90});
  UIPainter p = Paint();
  Vec2 mn(1e9f), mx(-1e9f);
  for (const Vertex2D& v : p.vertices()) {
    mn = glm::min(mn, v.pos);
    mx = glm::max(mx, v.pos);
  }
  EXPECT_NEAR(mx.x - mn.x, 40, 1e-3);
  EXPECT_NEAR(mx.y - mn.y, 400, 1e-3);
  auto* rt = arrow->Find<UIBox>();
  EXPECT_TRUE(rt->ContainsWorldPoint(Abs({0, 150})));
  EXPECT_FALSE(rt->ContainsWorldPoint(Abs({150, 0})));
}

TEST_F(UITest, ScrollListCutsEntriesToItsWindow) {
  SceneObject* view = Box("Scroll", {0, 0}, {400, 300});
  SceneObject* content = CreateUIElement(*scene, "Content", view,
                                         UIPlacement{{0, 0}, {0, 300}, {0, 1}, {1, 1}, {0, 1}});
  auto* grid = content->Attach<GridLayout>();
  grid->cellSize = {180, 180};
  grid->spacing = {0, 0};
  grid->paddingTopLeft = {20, 0};
  grid->paddingBottom = 0;
  auto* list = view->Attach<ScrollList>();
  list->content = content->ref();
  for (int i = 0; i < 6; ++i) Box("Item" + std::to_string(i), {0, 0}, {10, 10}, content);
  Frame();
  UIPainter p = Paint();
  const UIRect window = view->Find<UIBox>()->worldRect();
  float drawn = 0;
  for (size_t i = 0; i < p.vertices().size(); ++i) {
    EXPECT_TRUE(window.Contains(p.vertices()[i].pos)) << i;
  }
  drawn = UIPainter::Area(p.vertices());
  // The window itself, plus the first row and 120 of the second row's 180 pixels.
  EXPECT_NEAR(drawn, 400 * 300 + 2 * 180 * 180 + 2 * 180 * 120, 1.0f);
}

}  // namespace

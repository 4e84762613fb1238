// A scrolling list lays entries out in a grid in the order they are added and scrolls within
// bounds; labels placed in the world follow the main camera's projection.
#include "engine/render/camera.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_reactions.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text_label.h"
#include "engine/ui/world_label.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

class ListTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    view = Box("ScrollView", {0, 0}, {700, 500});
    content = CreateUIElement(*scene, "Content", view,
                              UIPlacement{{0, 0}, {0, 500}, {0, 1}, {1, 1}, {0, 1}});
    grid = content->Attach<GridLayout>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 20};
    grid->paddingTopLeft = {20, 20};
    grid->paddingBottom = 20;
    list = view->Attach<ScrollList>();
    list->content = content->ref();
  }
  SceneObject* Add(int i) {
    SceneObject* item = Box("ImgItemFrame" + std::to_string(i), {0, 0}, {10, 10}, content);
    item->Attach<PointerReactions>()->AddPointerUp([this, i] { picked.push_back(i); });
    return item;
  }
  SceneObject* view = nullptr;
  SceneObject* content = nullptr;
  GridLayout* grid = nullptr;
  ScrollList* list = nullptr;
  std::vector<int> picked;
};

TEST_F(ListTest, EntriesFillRowsInTheOrderTheyAreAdded) {
  std::vector<SceneObject*> items;
  for (int i = 0; i < 5; ++i) items.push_back(Add(i));
  Frame();
  // 700 px wide: three columns of 200 with 20 px gaps and insets.
  EXPECT_EQ(grid->ColumnCount(), 3);
  const Vec2 topLeft = view->Find<UIBox>()->worldRect().min + Vec2(0, 500);
  const Vec2 expected[] = {{20, -20}, {240, -20}, {460, -20}, {20, -240}, {240, -240}};
  for (int i = 0; i < 5; ++i) {
    const UIRect r = items[i]->Find<UIBox>()->worldRect();
    EXPECT_EQ(r.min.x - topLeft.x, expected[i].x) << i;
    EXPECT_EQ(r.max.y - topLeft.y, expected[i].y) << i;
    EXPECT_EQ(r.size(), Vec2(200, 200)) << i;
  }
  // The content grows to hold both rows.
  EXPECT_EQ(content->Find<UIBox>()->size().y, 20 + 200 + 20 + 200 + 20);
}

TEST_F(ListTest, DragScrollsWithinBoundsAndHiddenEntriesTakeNoPointers) {
  for (int i = 0; i < 9; ++i) Add(i);  // three rows: 680 px of content in a 500 px window
  Frame();
  EXPECT_EQ(list->maxScroll(), Vec2(0, 180));
  // The third row is below the window: a press there is the list's, not the entry's.
  const UIRect window = view->Find<UIBox>()->worldRect();
  const Vec2 thirdRow(window.min.x + 120, window.max.y - 560);
  Tap(thirdRow);
  EXPECT_TRUE(picked.empty());

  // Drag up by far more than the content allows: clamped at the bottom.
  const Vec2 start(window.center());
  Down(start);
  Move(start + Vec2(0, 100));
  Move(start + Vec2(0, 900));
  Up(start + Vec2(0, 900));
  EXPECT_EQ(list->scrollOffset(), Vec2(0, 180));
  // The drag began on entry 4, which hears its release as usual.
  EXPECT_EQ(picked, (std::vector<int>{4}));
  // Scrolled to the bottom, the third row's first entry sits 180 px higher and takes taps.
  Tap(thirdRow + Vec2(0, 180));
  EXPECT_EQ(picked, (std::vector<int>{4, 6}));
  list->SetScrollOffset({0, -50});
  EXPECT_EQ(list->scrollOffset(), Vec2(0, 0));
}

TEST_F(UITest, WorldLabelFollowsItsTargetThroughTheMainCamera) {
  SceneObject* camObj = scene->CreateObject("Viewpoint");
  camObj->SetTag("MainView");
  camObj->SetPosition({0, 10, -10});
  camObj->LookAt({0, 0, 0});
  auto* cam = camObj->Attach<Camera>();
  SceneObject* lion = scene->CreateObject("Lion");
  lion->SetPosition({2, 0, 1});

  SceneObject* label = CreateUIElement(*scene, "TxtLion", canvas, {0, 0}, {200, 60});
  label->Attach<TextLabel>("!");
  auto* wl = label->Attach<WorldLabel>();
  wl->SetTarget(lion);
  wl->screenOffset = {0, 40};
  Frame();
  const Vec3 s = cam->ProjectToScreen(lion->position());
  EXPECT_TRUE(wl->visible());
  EXPECT_NEAR(label->position().x, s.x, 1e-3);
  EXPECT_NEAR(label->position().y, s.y + 40, 1e-3);

  // Behind the camera, or with the target gone, it is not drawn.
  lion->SetPosition({0, 10, -20});
  Frame();
  EXPECT_FALSE(wl->visible());
  scene->Destroy(lion);
  Frame();
  Frame();
  EXPECT_FALSE(wl->visible());
}

// A label left alone keeps its place without being placed again; whatever its place is made of
// that changes after quiet frames moves it the next frame to where a label placed afresh goes.
TEST_F(UITest, WorldLabelFollowsEveryChangeAfterQuietFrames) {
  struct World {
    SceneObject* camRig;
    SceneObject* camObj;
    Camera* cam;
    SceneObject* lionRig;
    SceneObject* lion;
    SceneObject* holder;  // the label's parent
    SceneObject* label;
    WorldLabel* wl;
  };
  struct Case {
    const char* what;
    void (*change)(World& w);
    bool moves = true;  // false: it goes back to where it was in the world
  };
  const Case cases[] = {
      {"the target moves",
       [](World& w) {
         w.lion->SetPositionInParent({-2, 0, 3});
       }},
      {"the target's parent moves",
       [](World& w) {
         w.lionRig->SetPositionInParent({1, 0, 1});
       }},
      {"the camera moves",
       [](World& w) {
         w.camObj->SetPositionInParent({1, 9, -10});
       }},
      {"the camera turns",
       [](World& w) {
         w.camObj->SetAnglesInParent({40, 3, 0});
       }},
      {"the camera's parent moves",
       [](World& w) {
         w.camRig->SetPositionInParent({0, 2, 0});
       }},
      {"the field of view", [](World& w) { w.cam->fieldOfView = 40.0f; }},
      {"the world offset",
       [](World& w) {
         w.wl->worldOffset = {0, 1, 0};
       }},
      {"the screen offset",
       [](World& w) {
         w.wl->screenOffset = {10, -20};
       }},
      {"the label's parent moves",
       [](World& w) {
         w.holder->SetPositionInParent({30, 40, 0});
       },
       false},
      {"the label is moved by hand",
       [](World& w) {
         w.label->SetPosition({5, 5, 0});
       },
       false},
      {"another target", [](World& w) { w.wl->SetTarget(w.lionRig); }},
      {"no target, a world point",
       [](World& w) {
         w.wl->SetTarget(nullptr);
         w.wl->worldPosition = {3, 0, 2};
       }},
  };
  for (const Case& k : cases) {
    scene = &engine.NewEmptyScene();
    canvas = CreateUILayer(*scene);
    World w{};
    w.camRig = scene->CreateObject("CamRig");
    w.camObj = scene->CreateObject("Viewpoint", w.camRig);
    w.camObj->SetTag("MainView");
    w.camObj->SetPosition({0, 10, -10});
    w.camObj->LookAt({0, 0, 0});
    w.cam = w.camObj->Attach<Camera>();
    w.lionRig = scene->CreateObject("LionRig");
    w.lion = scene->CreateObject("Lion", w.lionRig);
    w.lion->SetPosition({2, 0, 1});
    w.holder = CreateUIElement(*scene, "Holder", canvas, {0, 0}, {10, 10});
    w.label = CreateUIElement(*scene, "TxtLion", w.holder, {0, 0}, {200, 60});
    w.wl = w.label->Attach<WorldLabel>();
    w.wl->SetTarget(w.lion);
    w.wl->screenOffset = {0, 40};
    Frame();
    Frame();
    const Vec3 before = w.label->position();
    k.change(w);
    Frame();

    // Where a label placed afresh goes.
    SceneObject* fresh = CreateUIElement(*scene, "Fresh", w.holder, {0, 0}, {200, 60});
    fresh->SetPosition(w.label->position() + Vec3(50, 0, 0));  // somewhere else first
    auto* again = fresh->Attach<WorldLabel>();
    again->SetTarget(w.wl->target());
    again->worldPosition = w.wl->worldPosition;
    again->worldOffset = w.wl->worldOffset;
    again->screenOffset = w.wl->screenOffset;
    again->Apply();
    EXPECT_TRUE(w.wl->visible()) << k.what;
    EXPECT_EQ(w.label->position(), fresh->position()) << k.what;
    if (k.moves) {
      EXPECT_NE(w.label->position(), before) << k.what << ": the case changed nothing";
    }
  }
}

}  // namespace

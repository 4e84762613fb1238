// Pointer-up goes to the element that took the press, wherever the release happens; handlers
// run after the frame updates; run-time reactions fire once per release.
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_reactions.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_query.h"
#include "ui_fixture.h"

using namespace ui_test;

namespace {

// Presses, drags and releases over two side-by-side elements and counts the reactions each one
// hears. SetUp gives A and B one pointer-up handler apiece, so a release that reaches them bumps
// n.a or n.b alongside whatever handlers the test adds. The counters are read once the pointer
// calls return. Other tests build on the same scene for layering, clicks, toggles, the held look
// of a button, name queries and handlers bound by method name.
struct Counts {
  int a = 0, b = 0;
};

class PointerTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Two buttons side by side, and free space above them.
    a = Box("A", {-200, 0}, {300, 150});
    b = Box("B", {200, 0}, {300, 150});
    a->Attach<PointerReactions>()->AddPointerUp([this] { ++n.a; });
    b->Attach<PointerReactions>()->AddPointerUp([this] { ++n.b; });
  }
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  Counts n;
  // A spans x -350 to -50 and B 50 to 350 around the middle, so these points are the elements'
  // centres and neither lies over both.
  const Vec2 overA = Abs({-200, 0}), overB = Abs({200, 0}), empty = Abs({0, 600});
};

TEST_F(PointerTest, ReleaseGoesToThePressedElementWhereverItHappens) {
  struct Case {
    const char* what;
    Vec2 press, release;
    int a, b;
  };
  const Case cases[] = {
      {"press and release on A", overA, overA, 1, 0},
      {"press on A, release over B", overA, overB, 1, 0},
      {"press on A, release over empty space", overA, empty, 1, 0},
      {"press on empty space, release over B", empty, overB, 0, 0},
      {"press on B, dragged across A", overB, overA, 0, 1},
  };
  for (const Case& c : cases) {
    n = {};
    Down(c.press);
    // Between A and B the midpoint is x = 0, in the gap from -50 to 50, so the pointer leaves the
    // pressed element before it is released.
    Move((c.press + c.release) * 0.5f);
    Up(c.release);
    EXPECT_EQ(n.a, c.a) << c.what;
    EXPECT_EQ(n.b, c.b) << c.what;
  }
}

TEST_F(PointerTest, HandlersRunAfterTheFrameUpdates) {
  bool reacted = false;
  struct Watcher : Component {
    bool* flag;
    std::vector<bool> seen;
    explicit Watcher(bool* f) : flag(f) {}
    void OnUpdate() override { seen.push_back(*flag); }
  };
  auto* w = scene->CreateObject("W")->Attach<Watcher>(&reacted);
  a->Find<PointerReactions>()->AddPointerUp([&] { reacted = true; });
  Down(overA);
  Up(overA);  // updates of this frame still see no reaction
  Frame();
  // One entry per frame: the Down frame, the Up frame, whose update ran before the handler set the
  // flag, and the plain frame after it.
  EXPECT_EQ(w->seen, (std::vector<bool>{false, false, true}));
}

TEST_F(PointerTest, RunTimeReactionFiresOncePerReleaseAndNotForTheReleaseThatAddedIt) {
  auto* trigger = a->Find<PointerReactions>();
  int added = 0;
  trigger->AddPointerUp([&] {
    // The count is 2 only on the first release: SetUp's handler plus this one. Adding makes it 3,
    // so later releases add nothing and added grows by one per tap: 0, 1, 2.
    if (trigger->pointerUpCount() == 2) trigger->AddPointerUp([&] { ++added; });
  });
  Tap(overA);
  EXPECT_EQ(added, 0);
  Tap(overA);
  EXPECT_EQ(added, 1);
  Frame();
  Frame();
  EXPECT_EQ(added, 1);
  Tap(overA);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(n.a, 3);
}

TEST_F(PointerTest, NamedMethodBoundInTheSceneIsCalledAndADestroyedTargetIsSkipped) {
  struct Handler : Component {
    int calls = 0;
    void OnCreated() override {
      RegisterMethod("PointerUpUI", [this] { ++calls; });
    }
  };
  SceneObject* owner = scene->CreateObject("Owner");
  auto* h = owner->Attach<Handler>();
  b->Find<PointerReactions>()->AddPointerUp(h, "PointerUpUI");
  Tap(overB);
  EXPECT_EQ(h->calls, 1);
  scene->Destroy(owner);
  Frame();
  Tap(overB);  // no crash, no call
  // SetUp's own handler on B still hears both taps; a destroyed target silences only its own
  // binding.
  EXPECT_EQ(n.b, 2);
}

TEST_F(PointerTest, TopmostTakesThePressAndChildrenWithoutHandlersPassItUp) {
  // C lies over A and is drawn later; a label on B has no handler of its own.
  SceneObject* c = Box("C", {-200, 0}, {100, 100});
  int cCount = 0;
  c->Attach<PointerReactions>()->AddPointerUp([&] { ++cCount; });
  SceneObject* label = CreateUIElement(*scene, "Label", b, {0, 0}, {200, 80});
  label->Attach<TextLabel>("OK");
  // C's centre is A's centre too, so this tap hits C and A hears nothing. The label covers B's
  // middle, and the press there climbs to its parent B.
  Tap(overA);
  Tap(overB);
  EXPECT_EQ(cCount, 1);
  EXPECT_EQ(n.a, 0);
  EXPECT_EQ(n.b, 1);

  // Hidden, or not taking pointers: the press reaches what lies below.
  c->SetLive(false);
  Tap(overA);
  EXPECT_EQ(n.a, 1);
  c->SetLive(true);
  c->Find<Image>()->catchesPointer = false;
  Tap(overA);
  EXPECT_EQ(n.a, 2);
  EXPECT_EQ(cCount, 1);
}

TEST_F(PointerTest, ReleaseOfAnElementHiddenWhilePressedDoesNothing) {
  Down(overA);
  a->SetLive(false);
  // The press was already A's, yet being hidden at release time is enough to keep its handler
  // quiet.
  Up(overA);
  EXPECT_EQ(n.a, 0);
}

TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedElement) {
  int clicks = 0;
  a->Find<PointerReactions>()->AddClick([&] { ++clicks; });
  Tap(overA);
  Down(overA);
  Up(overB);
  // Pointer-up counts both releases, click only the tap, which gives 2 against 1.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(n.a, 2);
}

TEST_F(PointerTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  SceneObject* t = Box("TglAdSkip", {0, -400}, {120, 120});
  SceneObject* mark = Box("Check", {0, 0}, {80, 80}, t);
  auto* toggle = t->Attach<Toggle>();
  toggle->checkmark = mark->ref();
  toggle->SetCheckedQuietly(false);
  std::vector<bool> heard;
  toggle->AddChangeListener([&](bool on) { heard.push_back(on); });
  const Vec2 at = Abs({0, -400});
  Tap(at);
  EXPECT_TRUE(toggle->checked());
  EXPECT_TRUE(mark->liveFlag());
  Down(at);
  Up(empty);  // released away: no flip
  EXPECT_TRUE(toggle->checked());
  Tap(at);
  EXPECT_FALSE(toggle->checked());
  EXPECT_FALSE(mark->liveFlag());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, ButtonDrawsDarkerAndSmallerOnlyWhileHeld) {
  SceneObject* btn = Box("Btn", {0, -600}, {200, 100});
  btn->Attach<Button>();
  const auto bounds = [&] {
    UIPainter p = Paint();
    // The button's image is the last one drawn.
    const auto& v = p.vertices();
    Vec2 mn(1e9f), mx(-1e9f);
    // Six vertices are the two triangles of one quad; their smallest and largest corners give its
    // drawn size. The button must stay the last element drawn for this slice to be its own.
    for (size_t i = v.size() - 6; i < v.size(); ++i) {
      mn = glm::min(mn, v[i].pos);
      mx = glm::max(mx, v[i].pos);
    }
    return std::pair(mx - mn, v.back().color.r);
  };
  const auto [idleSize, idleShade] = bounds();
  Down(Abs({0, -600}));
  const auto [heldSize, heldShade] = bounds();
  EXPECT_LT(heldSize.x, idleSize.x);
  EXPECT_LT(heldShade, idleShade);
  Up(Abs({0, -600}));
  EXPECT_EQ(bounds().first, idleSize);
  // The game's own colour was never touched.
  EXPECT_EQ(btn->Find<Image>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(PointerTest, QueriesFindElementsByNameAndTellUIFromStage) {
  const auto centre = UIElementCenter(*scene, "B");
  ASSERT_TRUE(centre);
  EXPECT_EQ(*centre, overB);
  EXPECT_FALSE(UIElementCenter(*scene, "Nope"));
  // Being hidden takes B out of both queries: its name finds no centre and its place no longer
  // counts as UI.
  b->SetLive(false);
  EXPECT_FALSE(UIElementCenter(*scene, "B"));
  EXPECT_TRUE(IsPointOverUI(*scene, overA));
  EXPECT_FALSE(IsPointOverUI(*scene, overB));
  EXPECT_FALSE(IsPointOverUI(*scene, empty));
}

}  // namespace

namespace {

TEST_F(PointerTest, AHandlerNameTheTargetNeverRegisteredIsReportedWhenBound) {
  struct Handler : Component {
    Handler() { RegisterMethod("PointerUpUI", [] {}); }
  };
  auto* h = scene->CreateObject("Owner")->Attach<Handler>();
  const size_t before = logged.size();
  b->Find<PointerReactions>()->AddPointerUp(h, "PointerUpUI");
  EXPECT_EQ(logged.size(), before);
  b->Find<PointerReactions>()->AddPointerUp(h, "PointerUpTypo");
  // Stops the test unless exactly one line was added, since back() on an empty log would be
  // undefined.
  ASSERT_EQ(logged.size(), before + 1);
  EXPECT_NE(logged.back().find("\"Owner\" has no method \"PointerUpTypo\""), std::string::npos)
      << logged.back();
}

}  // namespace

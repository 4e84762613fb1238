// The two tutorial hints: their text by level, and which gestures remove them.
#include "stage/play/tutorial.h"

#include "stage/play/tutorial_manager.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Puts both hints, a Tutorial and a TutorialManager, into a room with one stone, then plays
// presses and releases and checks which hint is still there. The level is set before the hints are
// created, because it decides the text shown and whether the swipe hint outlives its first frame.
// Both hints are children of the stage, so destroying the stage ends a case.
class TutorialTest : public StageTest {
 protected:
  SceneObject* hint = nullptr;
  SceneObject* manager = nullptr;
  // These turn false once a hint is destroyed, which is what the tests ask; the raw pointers above
  // may be followed only while the object lives.
  Ref<SceneObject> hintRef, managerRef;

  void BuildLevel(int level) {
    GlobalDataScript::SetNowLevel(level);
    Build({".....", ".....", "..S..", ".....", "....."});
    scene().Batch([&] {
      hint = scene().CreateObject("Tutorial", room.stage);
      hint->Attach<Tutorial>();
      manager = scene().CreateObject("TutorialHint", room.stage);
      SceneObject* label = scene().CreateObject("Label", manager);
      // A marker text: level 3 expects it unchanged, which shows that no hint text was written
      // there.
      label->Attach<TextLabel>()->SetText("template text");
      SceneObject* anim = scene().CreateObject("Hand", manager);
      anim->Attach<AnimPlayer>();
      manager->Attach<TutorialManager>()->ObjPlayer = room.stones[0]->ref();
    });
    hintRef = hint->ref();
    managerRef = manager->ref();
  }
  std::string HintText() { return manager->FindInSubtree<TextLabel>()->text(); }
  bool Slide() { return manager->FindInSubtree<AnimPlayer>()->Flag("Slide"); }
  // The first cell is a corner, two rows and two columns from the stone in the middle, so a press
  // there misses it.
  Vec2 Floor() { return ScreenOf(room.cells[0]); }
};

TEST_F(TutorialTest, TheHintTextFollowsTheLevelAndOnlyLevelOneKeepsTheSwipeHint) {
  struct Case {
    int level;
    const char* text;
    bool slide, swipeHintStays;
  } cases[] = {{1, "Tap here!", false, true},
               {2, "Slide and release!", true, false},
               {3, "template text", false, false}};
  for (const Case& c : cases) {
    BuildLevel(c.level);
    Frames(1);
    EXPECT_EQ(HintText(), c.text) << c.level;
    EXPECT_EQ(Slide(), c.slide) << c.level;
    EXPECT_EQ(bool(hintRef), c.swipeHintStays) << c.level;
    scene().Destroy(room.stage);
    Frames(1);
    // Build appends to the room's lists, so without a fresh Room stones[0] would still be the
    // destroyed stone in the next case.
    room = Room{};
  }
}

TEST_F(TutorialTest, TheSwipeHintGoesAfterADragThatStartsOnAStone) {
  struct Case {
    const char* name;
    bool onStone;
    Vec2 drag;
    bool goes;
  } cases[] = {{"same pixel", true, {0, 0}, false},
               {"one pixel", true, {1, 0}, true},
               {"a long drag", true, {0, -300}, true},
               {"pressed on the floor", false, {200, 200}, false}};
  for (const Case& c : cases) {
    // Level 1, because at the other levels tested the swipe hint is gone after one frame.
    BuildLevel(1);
    Frames(1);
    Swipe(c.onStone ? StoneTop(room.stones[0]) : Floor(), c.drag);
    EXPECT_EQ(!hintRef, c.goes) << c.name;
    if (!c.goes) {
      EXPECT_FALSE(hint->Find<Tutorial>()->IsRay) << c.name;
    }
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

TEST_F(TutorialTest, ThePressHintGoesOnAnyReleaseAfterAPressOnItsTarget) {
  struct Case {
    const char* name;
    bool onTarget;
    Vec2 drag;
    bool goes;
  } cases[] = {{"tap on the target", true, {0, 0}, true},
               {"dragged off and released over nothing", true, {0, 2000}, true},
               {"pressed elsewhere", false, {0, 0}, false}};
  for (const Case& c : cases) {
    BuildLevel(2);
    Frames(1);
    Swipe(c.onTarget ? StoneTop(room.stones[0]) : Floor(), c.drag);
    EXPECT_EQ(!managerRef, c.goes) << c.name;
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

}  // namespace
}  // namespace stage_test

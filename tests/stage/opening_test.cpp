// The opening: nothing until FinishOpening; the fade to white, the switch to the stage on every
// frame above full white up to the one that arms the fade-out, and the removal below zero.
#include "engine/ui/image.h"
#include "stage/opening/opning_manager.h"
#include "stage/startup/game_main_script.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Runs the opening on a hand-built scene, with a counting template in place of the first stage,
// and checks when the white cover fades, when the stage is loaded and when the opening is removed.
// After FinishOpening the cover's alpha serves as the clock: it climbs past 1.0, where loading
// begins, up to 1.5, where the fade-out is armed, and then falls below zero. The counter and the
// template's build function belong to the test object, so the destructor must take the override
// back.
class OpeningTest : public StageTest {
 protected:
  int loads = 0;
  SceneObject* root = nullptr;
  SceneObject* opener = nullptr;
  std::vector<SceneObject*> setPiece;
  OpningManager* om = nullptr;
  Image* white = nullptr;

  OpeningTest() {
    auto t = std::make_shared<Template>();
    t->name = "Stage";
    t->build = [this](SceneObject&) { ++loads; };
    // An override, taken back when the test ends: the build refers to this test.
    AssetStore::OverrideTemplate("StagePrefab/Stage1", t);
    MainView();
    scene().Batch([&] {
      SceneObject* main = scene().CreateObject("GameMain");
      main->Attach<GameMainScript>();
      root = scene().CreateObject("Opening", main);
      opener = scene().CreateObject("OpeningCamera", root);
      opener->Attach<Camera>()->depth = 5;
      opener->Attach<AnimPlayer>();
      om = opener->Attach<OpningManager>();
      Ref<SceneObject>* slots[] = {&om->Lion,        &om->Fly,   &om->Player,
                                   &om->Exclamation, &om->Poop,  &om->yogore,
                                   &om->Stone,       &om->Floor, &om->Wall};
      for (auto* slot : slots) {
        SceneObject* o = scene().CreateObject("Piece", root);
        *slot = o->ref();
        setPiece.push_back(o);
      }
      // Made under main rather than under the opening's root, so removing the root does not take
      // the cover with it.
      SceneObject* cover = scene().CreateObject("WhiteScreen", main);
      white = cover->Attach<Image>();
      // Starts fully transparent; the tests read the fade from this alpha.
      white->color = Color{1, 1, 1, 0};
      om->WhiteScreen = cover->ref();
    });
  }
  ~OpeningTest() override { AssetStore::OverrideTemplate("StagePrefab/Stage1", nullptr); }
  // Counts stages at the top level of the scene and skips those already marked for destruction, so
  // a stage replaced by a later load is not counted.
  int StagesInScene() {
    int n = 0;
    for (auto& r : scene().roots()) n += r->name() == "Stage" && !r->destroyPending();
    return n;
  }
};

TEST_F(OpeningTest, NothingHappensUntilTheAnimationCallsFinishOpening) {
  Frames(120);
  EXPECT_EQ(loads, 0);
  EXPECT_FLOAT_EQ(white->color.a, 0.0f);
  EXPECT_TRUE(opener->Find<AnimPlayer>()->enabled());
}

TEST_F(OpeningTest, TheTimelineSwitchesAboveFullWhiteAndRemovesTheOpeningBelowZero) {
  Frames(1);
  EXPECT_TRUE(opener->CallMethod("FinishOpening"));
  EXPECT_FALSE(opener->Find<AnimPlayer>()->enabled()) << "the set piece stops";
  // Turns false when the opening is destroyed, which ends the loop below; the cap of 400 frames
  // ends it otherwise.
  Ref<SceneObject> rootRef = root->ref();
  int frame = 0, firstLoadFrame = -1, armedFrame = -1;
  while (rootRef && frame < 400) {
    const int before = loads;
    engine.Step(kDt);
    ++frame;
    if (loads > before && firstLoadFrame < 0) firstLoadFrame = frame;
    // rootRef is tested before _whiteOut is read because om sits below the root and may have been
    // destroyed in the step just taken.
    if (om && rootRef && om->_whiteOut && armedFrame < 0) armedFrame = frame;
    // Half a second in, alpha is 0.5, so the fade gains 1 per second.
    if (frame == 30) {
      EXPECT_NEAR(white->color.a, 0.5f, 0.01f);
      EXPECT_EQ(loads, 0);
      EXPECT_TRUE(setPiece[0]->liveFlag());
    }
  }
  // Sixty frames bring alpha to 1.0 and the next one exceeds it; in the same way 90 frames reach
  // 1.5 and the 91st arms the fade-out.
  EXPECT_NEAR(firstLoadFrame, 61, 1) << "the first frame above 1.0";
  EXPECT_NEAR(armedFrame, 91, 1) << "the first frame above 1.5";
  // Both ends count: from frame 61 to frame 91 there are 31 loads, yet a single stage remains.
  EXPECT_EQ(loads, armedFrame - firstLoadFrame + 1) << "a load on every frame in between";
  EXPECT_EQ(StagesInScene(), 1);
  // About 91 frames up to 1.5 and as many back down to zero.
  EXPECT_NEAR(frame, 182, 2) << "about three seconds in all";
  EXPECT_FALSE(rootRef);
  EXPECT_EQ(Camera::Primary()->object()->name(), "Viewpoint");
}

TEST_F(OpeningTest, LongFramesSwitchOnlyOnTheFramesAboveFullWhite) {
  Frames(1);
  opener->CallMethod("FinishOpening");
  // Frames near the longest one (a third of a second): 0.32, 0.64, 0.96, then 1.28 (switch)
  // and 1.60 (switch and fade-out armed).
  Frames(3, 0.32f);
  // Three frames of 0.32 s reach only 0.96, so nothing may have loaded yet.
  const int atFullWhite = loads;
  EXPECT_EQ(atFullWhite, 0);
  Frames(1, 0.32f);
  EXPECT_EQ(loads - atFullWhite, 1);
  EXPECT_FALSE(opener->Find<Camera>()) << "the opening camera is removed";
  for (SceneObject* o : setPiece) EXPECT_FALSE(o->liveFlag());
  // At 1.28 the stage is switched but 1.5 is not passed; the next frame, at 1.60, does both.
  EXPECT_FALSE(om->_whiteOut);
  Frames(1, 0.32f);
  EXPECT_TRUE(om->_whiteOut);
  EXPECT_EQ(loads - atFullWhite, 2);
  EXPECT_EQ(StagesInScene(), 1);
}

}  // namespace
}  // namespace stage_test

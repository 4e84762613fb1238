// States follow the boolean parameters; tracks move their targets with easing.
#include "anim_fixture.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

using namespace anim_test;

namespace {

// Four states driven by flags alone: they share a clip without tracks or events. When applies to
// the transition added just before it, and "*" stands for any state as the source. No transition
// names Catch as its source, so clearing flags does not lead out of it.
std::shared_ptr<const AnimGraph> Lion() {
  auto still = ClipBuilder("Prowl", 1.0f, true).Build();
  return AnimGraphBuilder("Lion")
      .Bool("Chase")
      .Bool("Wait")
      .Bool("Catch")
      .State("Prowl", still)
      .State("Chase", still)
      .State("Wait", still)
      .State("Catch", still)
      .Transition("*", "Catch")
      .When("Catch")
      .Transition("Prowl", "Chase")
      .When("Chase")
      .Transition("Chase", "Prowl")
      .When("Chase", false)
      .Transition("Prowl", "Wait")
      .When("Wait")
      .Transition("Wait", "Prowl")
      .When("Wait", false)
      .Build();
}

// The rows run in order on one animator, so flags set by earlier rows stay set.
TEST_F(AnimTest, TransitionsFollowTheFlags) {
  auto* a = Animate(Lion());
  struct Step {
    const char* flag;
    bool value;
    const char* state;
  };
  // In row three Wait has no effect because no transition leads from Chase to Wait. In row four
  // Chase is cleared while Wait is still on, yet the state is Prowl: one frame takes one
  // transition, and Wait follows in the next row.
  const Step steps[] = {
      {"Chase", false, "Prowl"}, {"Chase", true, "Chase"}, {"Wait", true, "Chase"},
      {"Chase", false, "Prowl"}, {"Wait", true, "Wait"},   {"Wait", false, "Prowl"},
      {"Catch", true, "Catch"},  {"Chase", true, "Catch"},
  };
  for (const Step& s : steps) {
    a->SetFlag(s.flag, s.value);
    Frames(1);
    EXPECT_EQ(a->currentState(), s.state) << s.flag << "=" << s.value;
    // Taking a transition does not use up its flag.
    EXPECT_EQ(a->Flag(s.flag), s.value);
  }
}

// The first frame must already leave the entry state for Chase. Setting the unknown "Slide" twice
// gives a single logged line.
TEST_F(AnimTest, FlagSetBeforeTheFirstStepIsHonouredAndUnknownFlagsAreReportedOnce) {
  auto* a = Animate(Lion());
  a->SetFlag("Chase", true);
  a->SetFlag("Slide", true);
  a->SetFlag("Slide", false);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Chase");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"Slide\""), std::string::npos);
  // Without a controller flags are simply kept.
  auto* bare = scene->CreateObject("Hint")->Attach<AnimPlayer>();
  // With no graph there is no list of known flags to check against, so any name is stored and one
  // never set reads false.
  bare->SetFlag("Slide", true);
  EXPECT_TRUE(bare->Flag("Slide"));
  EXPECT_FALSE(bare->Flag("Never"));
}

// Exit time counts in clip lengths, so 1.0 on this 0.5 s clip means 0.5 s. Four frames reach 0.4 s
// and stay in Pop; two more pass the mark.
TEST_F(AnimTest, ExitTimeWaitsForTheClipToPlayThrough) {
  auto pop = ClipBuilder("Pop", 0.5f).Build();
  auto* a = Animate(AnimGraphBuilder("Coin")
                        .State("Pop", pop)
                        .State("Gone")
                        .Transition("Pop", "Gone")
                        .ExitTime(1.0f)
                        .Build());
  Frames(4);
  EXPECT_EQ(a->currentState(), "Pop");
  Frames(2);
  EXPECT_EQ(a->currentState(), "Gone");
}

TEST_F(AnimTest, ATransitionWaitingThroughQuietFramesFiresOnceAFlagOrItsExitPointComes) {
  // Idle turns to Wave on the flag once half its clip has played, and to Sit once it has played
  // one and a half times; frames in which nothing changes must not hide either.
  auto idle = ClipBuilder("Idle", 1.0f, true).Build();
  // ExitTime, like When, applies to the transition before it, and where both are given both must
  // hold. A value above 1 is reachable because the clip loops: 1.5 is halfway through the second
  // pass.
  auto graph = AnimGraphBuilder("Cleaner")
                   .Bool("Wave")
                   .State("Idle", idle)
                   .State("Wave", idle)
                   .State("Sit", idle)
                   .Transition("Idle", "Wave")
                   .When("Wave")
                   .ExitTime(0.5f)
                   .Transition("Idle", "Sit")
                   .ExitTime(1.5f)
                   .Transition("Wave", "Idle")
                   .When("Wave", false)
                   .Build();
  auto* a = Animate(graph);
  a->SetFlag("Wave", true);
  // Five frames end right at 0.5 s and Idle is still expected; the change comes within the next
  // two.
  Frames(5);  // the flag waits for the exit point
  EXPECT_EQ(a->currentState(), "Idle");
  Frames(2);
  EXPECT_EQ(a->currentState(), "Wave");
  a->SetFlag("Wave", true);  // the same value again: nothing to take
  Frames(3);
  EXPECT_EQ(a->currentState(), "Wave");
  a->SetFlag("Wave", false);
  // Wave to Idle has no exit time, so one frame is enough.
  Frames(1);
  EXPECT_EQ(a->currentState(), "Idle");
  // Entering Idle again restarted its clock, so 14 frames stand at 1.4 of the needed 1.5. Wave is
  // off, which keeps the first transition shut; three more frames lead to Sit.
  Frames(14);  // quiet frames past Idle's first exit point, before its second
  EXPECT_EQ(a->currentState(), "Idle");
  Frames(3);
  EXPECT_EQ(a->currentState(), "Sit");
  a->Play("Idle");  // a jump starts the state's clock over
  // At 0.6 s the exit point of the Wave transition is already behind, so only the flag is lacking
  // and setting it works in the next frame.
  Frames(6);
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetFlag("Wave", true);
  Frames(1);
  EXPECT_EQ(a->currentState(), "Wave");
  // A new controller with the flag's default on takes it at once, though no flag was set.
  a->SetFlag("Wave", false);
  Frames(1);
  a->SetGraph(AnimGraphBuilder("Greeter")
                  .Bool("Hello", true)
                  .State("Idle", idle)
                  .State("Hello", idle)
                  .Transition("Idle", "Hello")
                  .When("Hello")
                  .Build());
  Frames(1);
  EXPECT_EQ(a->currentState(), "Hello");
}

// Covers the ways to name a target: "" is the animator's own object, "Body/Glow" a path, and plain
// "Glow" a descendant found by name although it sits below Body.
TEST_F(AnimTest, TracksMoveTheObjectAndNamedDescendantsWithEasing) {
  SceneObject* body = scene->CreateObject("Body", obj);
  SceneObject* glow = scene->CreateObject("Glow", body);
  auto* img = glow->Attach<Image>();
  // A key's ease shapes the stretch that starts at that key: Ease::In stands on the first alpha
  // key and gives 0.25 halfway, where a linear stretch would give 0.5.
  Animate(Single(ClipBuilder("Move", 1.0f)
                     .Position("", {{0, Vec3(0)}, {1, Vec3(10, 0, 0)}})
                     .Scale("Body",
                            {
                                {0, Vec3(1)},
                                {
                                    1,
                                    Vec3(3),
                                },
                            })
                     .Rotation("Body/Glow", {{0, Vec3(0)}, {1, Vec3(0, 0, 90), Ease::Linear}})
                     .Alpha("Glow", {{0, 0, Ease::In}, {1, 1}})
                     .Build()));
  Frames(5);  // t = 0.5
  EXPECT_NEAR(obj->positionInParent().x, 5.0f, 1e-4);
  EXPECT_NEAR(body->scaleInParent().x, 2.0f, 1e-4);
  EXPECT_NEAR(glow->anglesInParent().z, 45.0f, 1e-3);
  EXPECT_NEAR(img->color.a, 0.25f, 1e-4);  // eased in: 0.5 squared
  // Now at 1.5 s, past the end of a clip that does not loop: the last key's value holds.
  Frames(10);
  EXPECT_NEAR(obj->positionInParent().x, 10.0f, 1e-4);
  // A finished clip lets code move the object.
  obj->SetPositionInParent({-3, 0, 0});
  Frames(2);
  EXPECT_EQ(obj->positionInParent().x, -3.0f);
}

// A transition with an unknown state or flag is dropped whole. Dropping just the unknown condition
// would leave a transition that fires without any flag.
TEST_F(AnimTest, BuilderLeavesOutTransitionsThatNameNothingAndSaysWhich) {
  auto ctrl = AnimGraphBuilder("Hint")
                  .Bool("Slide")
                  .State("Tap")
                  .State("Slide")
                  .Entry("Tapp")
                  .Transition("Tap", "Slide")
                  .When("Slide")
                  .Transition("Tap", "Slid")
                  .When("Slide")
                  .Transition("Tap", "Slide")
                  .When("Slid")
                  .Build();
  EXPECT_EQ(ctrl->transitions.size(), 1u);
  // The unknown entry name "Tapp" is ignored and the first state added is used.
  EXPECT_EQ(ctrl->entryState(), "Tap");
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("\"Slid\""), std::string::npos);
  EXPECT_NE(logged[1].find("\"Slid\""), std::string::npos);
  // The entry is reported last, although Entry is called before the transitions.
  EXPECT_NE(logged[2].find("\"Tapp\""), std::string::npos);
}

// Step is left out of the loop and checked on its own, just short of the end, where it must still
// hold the start value.
TEST_F(AnimTest, EasingCurvesStartAndEndOnTheirKeys) {
  for (Ease e : {Ease::Linear, Ease::In, Ease::Out, Ease::InOut, Ease::OutBack}) {
    EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-6) << int(e);
    EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-6) << int(e);
  }
  EXPECT_EQ(ApplyEase(Ease::Step, 0.99f), 0.0f);
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(ApplyEase(Ease::In, 0.5f), 0.5f);
  EXPECT_GT(ApplyEase(Ease::Out, 0.5f), 0.5f);
}

}  // namespace

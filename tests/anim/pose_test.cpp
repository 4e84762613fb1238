// Poses: a track writes its target only where the value changes it, finds its target once per
// entry of the state, and keeps its place when the pose itself changes the state.
#include <functional>

#include "anim_fixture.h"
#include "engine/core/scene_object.h"

using namespace anim_test;

namespace {

// A looping clip whose tracks hold one value each: its time moves, its pose does not.
std::shared_ptr<const AnimGraph> Hold() {
  return Single(ClipBuilder("Hold", 1.0f, true)
                    .Position("Body", {{0, Vec3(1, 2, 3)}})
                    .Rotation("Body", {{0, Vec3(0, 90, 30)}})
                    .Scale("Body", {{0, Vec3(2)}})
                    .Build());
}

TEST_F(AnimTest, AHeldPoseIsNotWrittenAgainButIsPutBackWhenCodeMovesItsTarget) {
  SceneObject* body = scene->CreateObject("Body", obj);
  Animate(Hold());
  Frames(2);
  const Vec3 pos = body->positionInParent();
  const Quat rot = body->rotationInParent();
  const Vec3 scale = body->scaleInParent();
  EXPECT_EQ(pos, Vec3(1, 2, 3));
  EXPECT_EQ(scale, Vec3(2));
  // Nothing moved: the transform's version (what the physics and navigation follow) stays.
  const auto version = body->transformVersion();
  Frames(5);
  EXPECT_EQ(body->transformVersion(), version);

  struct Nudge {
    const char* what;
    std::function<void()> move;
  };
  const Nudge nudges[] = {
      {"position", [&] { body->SetPositionInParent({0, 0, 0}); }},
      {"rotation", [&] { body->SetAnglesInParent({0, 0, 0}); }},
      {"scale", [&] { body->SetScaleInParent(Vec3(1)); }},
      {"all three", [&] {
         body->SetPositionInParent({5, 5, 5});
         body->SetAnglesInParent({10, 0, 0});
         body->SetScaleInParent(Vec3(3));
       }},
  };
  for (const Nudge& n : nudges) {
    Frames(3);
    n.move();
    Frames(1);
    EXPECT_EQ(body->positionInParent(), pos) << n.what;
    EXPECT_EQ(body->rotationInParent(), rot) << n.what;
    EXPECT_EQ(body->scaleInParent(), scale) << n.what;
  }
}

TEST_F(AnimTest, ATrackFindsItsTargetOnceForEachEntryOfItsState) {
  SceneObject* first = scene->CreateObject("Glow", obj);
  auto* a = Animate(
      Single(ClipBuilder("Slide", 1.0f, true).Position("Glow", {{0, Vec3(0)}, {1, Vec3(4, 0, 0)}}).Build()));
  Frames(2);
  EXPECT_GT(first->positionInParent().x, 0.0f);
  scene->Destroy(first);
  Frames(2);  // its target is gone: nothing is written
  SceneObject* second = scene->CreateObject("Glow", obj);
  Frames(2);
  EXPECT_EQ(second->positionInParent(), Vec3(0)) << "found only when the state is entered";
  a->Play("Play");
  Frames(2);
  EXPECT_GT(second->positionInParent().x, 0.0f);
}

TEST_F(AnimTest, AHookRunByThePoseThatEntersAStateLeavesTheRestOfThePoseToTheNewEntry) {
  // Switched on by the clip, the lamp hands the name "Body" to a stand-in and starts the
  // animator's state over: the new entry looks its targets up afresh.
  struct Handover : Component {
    AnimPlayer* anim = nullptr;
    SceneObject* body = nullptr;
    SceneObject* standIn = nullptr;
    int restarts = 0;
    void OnActivated() override {
      if (!anim) return;
      ++restarts;
      body->SetName("Retired");
      standIn->SetName("Body");
      anim->Play("Play");
    }
  };
  SceneObject* lamp = scene->CreateObject("Lamp", obj);
  SceneObject* body = scene->CreateObject("Body", obj);
  SceneObject* standIn = scene->CreateObject("StandIn", obj);
  lamp->SetLive(false);
  auto* handover = lamp->Attach<Handover>();
  auto* a = Animate(Single(ClipBuilder("Light", 1.0f)
                               .Active("Lamp", {{0, 0}, {0.45f, 0}, {0.5f, 1}})
                               .Position("Body", {{0, Vec3(1, 0, 0)}, {1, Vec3(11, 0, 0)}})
                               .Scale("Body", {{0, Vec3(1)}, {1, Vec3(3)}})
                               .Build()));
  handover->anim = a;
  handover->body = body;
  handover->standIn = standIn;
  Frames(5);  // the lamp comes on at 0.5 s: the state starts over, at time 0
  EXPECT_EQ(handover->restarts, 1);
  EXPECT_EQ(a->stateTime(), 0.0f);
  EXPECT_NEAR(body->positionInParent().x, 5.0f, 1e-4f);  // its pose at 0.4 s
  EXPECT_EQ(standIn->positionInParent(), Vec3(1, 0, 0));
  EXPECT_EQ(standIn->scaleInParent(), Vec3(1));
  // The new entry poses from its own start on (and switches the lamp off again).
  Frames(2);
  EXPECT_FALSE(lamp->liveFlag());
  EXPECT_NEAR(standIn->positionInParent().x, 3.0f, 1e-4f);
  EXPECT_NEAR(standIn->scaleInParent().x, 1.4f, 1e-4f);
  EXPECT_NEAR(body->positionInParent().x, 5.0f, 1e-4f);
}


TEST_F(AnimTest, APoseFollowsItsKeysThroughStillAndMovingStretchesAndPutsBackWhatCodeMoves) {
  SceneObject* body = scene->CreateObject("Body", obj);
  // Moves, holds still, moves back; the clip loops.
  auto clip = ClipBuilder("Bob", 0.9f, true)
                  .Position("Body", {{0, Vec3(0)}, {0.3f, Vec3(0, 1, 0), Ease::Out},
                                     {0.6f, Vec3(0, 1, 0)}, {0.9f, Vec3(0)}})
                  .Build();
  auto* a = Animate(Single(clip));
  const AnimationTrack& track = clip->tracks[0];
  for (int frame = 0; frame < 60; ++frame) {
    // Code moves the body on some frames, in the still stretch too.
    if (frame % 7 == 3) body->SetPositionInParent(Vec3(9));
    Frames(1, 1.0f / 30.0f);
    EXPECT_EQ(body->positionInParent(), track.Sample(a->stateTime())) << "frame " << frame;
  }
}

TEST_F(AnimTest, AStateEnteredAgainOrAnotherClipSamplesItsOwnKeysAfresh) {
  SceneObject* body = scene->CreateObject("Body", obj);
  // Two clips with the same stretches and different values: what one remembers of its keys
  // must not be taken for the other's.
  auto up = ClipBuilder("Up", 1.0f, true).Position("Body", {{0, Vec3(1)}, {1, Vec3(1)}}).Build();
  auto down =
      ClipBuilder("Down", 1.0f, true).Position("Body", {{0, Vec3(-1)}, {1, Vec3(-1)}}).Build();
  auto* a = Animate(AnimGraphBuilder("Flip").State("Up", up).State("Down", down).Build());
  Frames(3);
  EXPECT_EQ(body->positionInParent(), Vec3(1));
  a->Play("Down");
  Frames(3);
  EXPECT_EQ(body->positionInParent(), Vec3(-1));
  a->Play("Up");
  Frames(3);
  EXPECT_EQ(body->positionInParent(), Vec3(1));
}

TEST_F(AnimTest, AnimatorsLeftAfterOthersAreDestroyedKeepAdvancingInOrder) {
  // A frame is one pass of the clip: every animator fires its step once a frame, in order.
  auto clip = ClipBuilder("Walk", 0.1f, true).Event(0.05f, "Step").Build();
  std::vector<std::string> order;
  auto walker = [&](const char* name) {
    SceneObject* o = scene->CreateObject(name);
    o->Attach<Recorder>(std::vector<std::string>{})->RegisterMethod("Step", [&order, name] {
      order.push_back(name);
    });
    o->Attach<AnimPlayer>(Single(clip));
    return o;
  };
  std::vector<SceneObject*> walkers;
  for (const char* name : {"A", "B", "C", "D"}) walkers.push_back(walker(name));
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "D"}));
  scene->Destroy(walkers[0]);
  scene->Destroy(walkers[2]);
  for (int frame = 0; frame < 3; ++frame) {
    order.clear();
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D"})) << "frame " << frame;
  }
  // One that joins after the others went steps too, after them.
  walker("E");
  for (int frame = 0; frame < 3; ++frame) {
    order.clear();
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "E"})) << "frame " << frame;
  }
}

}  // namespace

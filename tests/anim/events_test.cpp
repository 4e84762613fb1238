// Clip events call named methods on the animator's object exactly once when their time is
// crossed, also across one long frame and in every loop, and never while disabled.
#include "anim_fixture.h"

using namespace anim_test;

namespace {

using Calls = std::vector<std::string>;

TEST_F(AnimTest, EventFiresOnceWhenItsTimeIsCrossed) {
  auto* rec = Record({"SoundChase", "ChaseStart"});
  Animate(Single(
      ClipBuilder("Chase", 2.0f).Event(0.25f, "SoundChase").Event(1.0f, "ChaseStart").Build()));
  Frames(2);  // 0.2 s
  EXPECT_TRUE(rec->calls.empty());
  Frames(1);  // 0.3 s: crossed 0.25
  EXPECT_EQ(rec->calls, (Calls{"SoundChase"}));
  Frames(7);  // exactly 1.0 s: an event on the frame's end time fires
  EXPECT_EQ(rec->calls, (Calls{"SoundChase", "ChaseStart"}));
  Frames(20);  // past the end of a clip that does not loop: nothing more
  EXPECT_EQ(rec->calls, (Calls{"SoundChase", "ChaseStart"}));
}

TEST_F(AnimTest, OneLongFrameFiresEveryCrossedEventOnceInTimeOrder) {
  auto* rec = Record({"A", "B", "C"});
  Animate(
      Single(ClipBuilder("Clip", 1.0f).Event(0.3f, "C").Event(0.1f, "A").Event(0.2f, "B").Build()));
  engine.Step(0.3333f);  // the capped frame time
  EXPECT_EQ(rec->calls, (Calls{"A", "B", "C"}));
  engine.Step(0.3333f);
  EXPECT_EQ(rec->calls.size(), 3u);
}

TEST_F(AnimTest, EventAtTimeZeroFiresOnTheFirstStep) {
  auto* rec = Record({"Begin"});
  Animate(Single(ClipBuilder("Clip", 1.0f).Event(0.0f, "Begin").Build()));
  Frames(1);
  EXPECT_EQ(rec->calls, (Calls{"Begin"}));
  Frames(5);
  EXPECT_EQ(rec->calls.size(), 1u);
}

TEST_F(AnimTest, LoopingClipFiresInEveryLoopAlsoWhenAFrameSpansLoops) {
  auto* rec = Record({"Tick", "Start"});
  Animate(Single(ClipBuilder("Loop", 0.5f, true).Event(0.0f, "Start").Event(0.4f, "Tick").Build()));
  Frames(10);  // 1.0 s: passes starting at 0 and 0.5, and the start of the third at 1.0
  EXPECT_EQ(rec->calls, (Calls{"Start", "Tick", "Start", "Tick", "Start"}));
  rec->calls.clear();
  // Two long frames from 1.0 to 1.67 cross 1.4 (Tick) and the loop start at 1.5.
  engine.Step(0.3333f);
  EXPECT_TRUE(rec->calls.empty());
  engine.Step(0.3333f);
  EXPECT_EQ(rec->calls, (Calls{"Tick", "Start"}));
}

TEST_F(AnimTest, DisabledAnimatorAdvancesNothingAndFiresNothing) {
  auto* rec = Record({"FinishOpening"});
  auto* anim = Animate(Single(ClipBuilder("Opening", 1.0f).Event(0.5f, "FinishOpening").Build()));
  Frames(3);
  anim->SetEnabled(false);
  const float t = anim->stateTime();
  Frames(10);
  EXPECT_TRUE(rec->calls.empty());
  EXPECT_FLOAT_EQ(anim->stateTime(), t);
  // An inactive object is the same.
  anim->SetEnabled(true);
  obj->SetLive(false);
  Frames(10);
  EXPECT_TRUE(rec->calls.empty());
  obj->SetLive(true);
  Frames(2);  // goes on from 0.3: crosses 0.5
  EXPECT_EQ(rec->calls, (Calls{"FinishOpening"}));
}

TEST_F(AnimTest, EventThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
  struct Finisher : Component {
    int later = 0;
    void OnCreated() override {
      RegisterMethod("FinishOpening",
                     [this] { object()->Find<AnimPlayer>()->SetEnabled(false); });
      RegisterMethod("Later", [this] { ++later; });
    }
  };
  auto* f = obj->Attach<Finisher>();
  Animate(Single(
      ClipBuilder("Opening", 2.0f).Event(0.1f, "FinishOpening").Event(0.2f, "Later").Build()));
  engine.Step(0.3f);
  EXPECT_EQ(f->later, 0);
  Frames(20);
  EXPECT_EQ(f->later, 0);
}

TEST_F(AnimTest, EventWithoutAReceiverIsReportedOnceAndTheOthersStillFire) {
  auto* rec = Record({"Known"});
  Animate(
      Single(ClipBuilder("Clip", 0.5f, true).Event(0.1f, "Unknown").Event(0.2f, "Known").Build()));
  Frames(10);  // two loops
  EXPECT_EQ(rec->calls, (Calls{"Known", "Known"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"Unknown\""), std::string::npos);
}

}  // namespace

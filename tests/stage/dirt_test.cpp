// Dirt spots and their container: the count label and CLEAR, covering by stones, and the
// cleaning itself (time, shrinking, leaving the container, destruction).
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Follows dirt spots from both sides: DirtParent, which keeps the count, the label and the CLEAR
// mode, and DirtManager, which swaps the visible dirt under a stone and runs down a timer while
// the cleaner works. The counting test calls RemoveDirt itself, while the others go through
// volumes touching or a real cleaning. Objects are moved by setting their position, so a few
// frames must pass before the effects of a contact can be checked. A finished spot first leaves
// the container and is destroyed about a second later.
class DirtTest : public StageTest {
 protected:
  std::string Label() { return room.label->Find<TextLabel>()->text(); }
  static bool Shown(const Ref<SceneObject>& o) { return o->liveFlag(); }
};

// Calls RemoveDirt without any cleaning, so the spots themselves stay in place; the label and the
// mode must follow the counter alone. PLAY is checked before each removal, the last time at ×1.
TEST_F(DirtTest, TheContainerCountsItsSpotsDownAndClearsAtZero) {
  Build({".....", ".D.D.", ".....", "..D..", "....."});
  Frames(1);
  DirtParent* dp = room.dirtParent();
  EXPECT_EQ(Label(), "×3");
  const char* after[] = {"×2", "×1", "×0"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY) << i;
    dp->RemoveDirt();
    EXPECT_EQ(Label(), after[i]);
  }
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::CLEAR);
  EXPECT_TRUE(room.container->Find<SoundSource>()->isPlaying());
}

// A count that starts at zero is not a cleared stage: CLEAR comes from a removal that brings the
// count down to zero.
TEST_F(DirtTest, AnEmptyContainerShowsZeroAndNeverClears) {
  Build({".....", ".....", "....."});
  Frames(10);
  EXPECT_EQ(Label(), "×0");
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY);
}

TEST_F(DirtTest, AStoneOverTheSpotSwapsTheDirtAndEachExitRestoresItOutright) {
  Build({".......", ".......", ".SDS...", ".......", "......."});
  Frames(2);
  DirtManager* d = room.dirt(0);
  EXPECT_TRUE(Shown(d->FloorDirt) && Shown(d->FlyEffect) && !Shown(d->FloatDirt));
  const Vec3 left = room.stones[0]->position(), right = room.stones[1]->position();
  // Raised by 1.5 units, the same height at which the stones rest elsewhere in these tests.
  const Vec3 over = room.spots[0]->position() + Vec3(0, 1.5f, 0);
  room.stones[0]->SetPosition(over);
  Frames(3);
  EXPECT_TRUE(!Shown(d->FloorDirt) && !Shown(d->FlyEffect) && Shown(d->FloatDirt));
  room.stones[1]->SetPosition(over);
  Frames(3);
  // The first of two covering stones leaves: the floor dirt is back although one remains.
  room.stones[0]->SetPosition(left);
  Frames(3);
  // Covering stones are not counted: the first exit uncovers the spot even though the second stone
  // is still above it.
  EXPECT_TRUE(Shown(d->FloorDirt) && Shown(d->FlyEffect) && !Shown(d->FloatDirt));
  room.stones[1]->SetPosition(right);
  // The second exit finds the floor dirt already back and must leave it so.
  Frames(3);
  EXPECT_TRUE(Shown(d->FloorDirt) && !Shown(d->FloatDirt));
  EXPECT_FALSE(Shown(d->CleanEffect));
}

// The second spot in the far corner keeps the stage from clearing, so the finished one can be
// followed through PROWL, a label of ×1 and its own destruction.
TEST_F(DirtTest, ASpotNeedsJustOverItsTimeOfCleaningThenLeavesTheContainerAndGoesASecondLater) {
  Build({".......", ".......", "..DC...", ".......", "......D"});
  HumanManager* h = room.human();
  DirtManager* d = room.dirt(0);
  const Vec3 full = d->FloorDirt->scaleInParent();
  RunUntil([&] { return h->ModeClean(); }, 120);
  ASSERT_TRUE(h->ModeClean());
  ASSERT_EQ(h->_posGoal, room.spots[0]->position());
  // The cleaner turns to face the spot while it cleans.
  Frames(60);
  EXPECT_NEAR(d->_dirtTimer, 3.0f, 0.03f);
  // One of the four seconds is gone, so the dirt is at 3/4 of its full size.
  EXPECT_NEAR(d->FloorDirt->scaleInParent().x, full.x * 0.75f, 0.02f);
  const Vec3 toSpot = SafeNormalize(room.spots[0]->position() - room.cleaner->position());
  EXPECT_NEAR(glm::distance(room.cleaner->forward(), toSpot), 0.0f, 1e-3f);

  SceneObject* spot = room.spots[0];
  // Leaving the container marks the moment the cleaning ended.
  RunUntil([&] { return spot->parent() != room.container; }, 300);
  // The timer has to drop below zero, not just reach it; one frame of 1/60 s overshoots by at most
  // about 0.017, within the 0.03 allowed.
  EXPECT_LT(d->_dirtTimer, 0.0f);
  EXPECT_GT(d->_dirtTimer, -0.03f);
  EXPECT_EQ(spot->parent(), room.stage) << "moved out at once";
  EXPECT_EQ(Label(), "×1");
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY);
  EXPECT_TRUE(Shown(d->CleanEffect) && !Shown(d->FloorDirt) && !Shown(d->FlyEffect));
  EXPECT_EQ(h->_moveMode, HumanManager::PROWL) << "one spot still waits";
  // The Ref turns false once the object is destroyed, whereas the raw pointer would dangle.
  Ref<SceneObject> gone = spot->ref();
  // 55 frames are about 0.92 s and ten more make 1.08 s, so the two checks bracket the one-second
  // delay.
  Frames(55);
  EXPECT_TRUE(gone) << "kept for a second";
  Frames(10);
  EXPECT_FALSE(gone);
}

TEST_F(DirtTest, AStoneStillSwapsTheDirtOfASpotInItsLastSecond) {
  Build({"S......", ".......", "..DC...", ".......", "......D"});
  HumanManager* h = room.human();
  DirtManager* d = room.dirt(0);
  SceneObject* spot = room.spots[0];
  RunUntil([&] { return spot->parent() != room.container; }, 600);
  ASSERT_TRUE(d->_destroyflag);
  ASSERT_TRUE(Shown(d->CleanEffect) && !Shown(d->FloorDirt) && !Shown(d->FlyEffect));
  Ref<SceneObject> gone = spot->ref();
  const Vec3 home = room.stones[0]->position();
  room.stones[0]->SetPosition(spot->position() + Vec3(0, 1.5f, 0));
  // The two moves take six frames together, well inside the spot's last 60.
  Frames(3);
  EXPECT_TRUE(Shown(d->FloatDirt) && !Shown(d->FloorDirt) && !Shown(d->FlyEffect));
  room.stones[0]->SetPosition(home);
  Frames(3);
  EXPECT_TRUE(gone) << "still within its last second";
  EXPECT_TRUE(!Shown(d->FloatDirt) && Shown(d->FloorDirt) && Shown(d->FlyEffect));
  EXPECT_EQ(h->_moveMode, HumanManager::PROWL);
  // Covering and uncovering a finished spot must not take it off the count a second time.
  EXPECT_EQ(room.dirtParent()->_dirtCount, 1) << "counted once";
}

TEST_F(DirtTest, OnlyTheWiredCleanerInItsCleanModeCleans) {
  Build({".......", ".......", "..D.C..", ".......", "......."});
  DirtManager* d = room.dirt(0);
  const Vec3 full = d->FloorDirt->scaleInParent();
  // Another object tagged "Player" stands in the spot; the real cleaner runs through it while
  // fleeing, never in its CLEAN mode.
  scene().Batch([&] {
    SceneObject* imposter = scene().CreateObject("Imposter", room.stage);
    imposter->SetTag("Player");
    imposter->SetPosition(room.spots[0]->position());
    // Gives the imposter a moving body that can touch the spot's volume, so the tag alone would be
    // enough to pass for the cleaner.
    auto* c = imposter->Attach<CapsuleVolume>();
    c->SetBodyKind(BodyKind::Moving);
    c->SetCenter(Vec3(0, 1, 0));
  });
  Frames(1);
  room.human()->ModeChase(scene().CreateObject("LionStub"));
  // One unit away is within the range where a prowling cleaner would start to clean, so only the
  // CHASE mode holds it back.
  room.cleaner->SetPosition(room.spots[0]->position() + Vec3(1, 0, 0));
  Frames(120);
  // Exact equality, since even one frame of cleaning would lower the timer; 120 frames would have
  // used up half of it.
  EXPECT_EQ(d->_dirtTimer, d->CLEAR_TIME);
  EXPECT_EQ(d->FloorDirt->scaleInParent(), full);
}

}  // namespace
}  // namespace stage_test

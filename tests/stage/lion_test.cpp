// The lion: the countdown while the cleaner is reachable, the chase and losing it, the catch,
// prowl legs, and its stillness once the stage is cleared.
#include "stage_fixture.h"

namespace stage_test {
namespace {

// A corridor: the lion at the left end, the cleaner at the right, one gap cell ('g' is where a
// stone cuts the path) between them. The cleaner is told to stand (speed 0) so that distances
// stay put.
const std::vector<std::string> kCorridor = {"#########", "#L.....C#", "#########"};

class LionTest : public StageTest {
 protected:
  void BuildCorridor() {
    // A stone kept out of the room until a test puts it into the corridor.
    Build(kCorridor, 1);
    room.human()->MOVE_SPEED = 0.0f;
    room.human()->CLEAN_SPEED = 0.0f;
  }
  Vec3 Gap() const { return Vec3(0.0f, 1.5f, 0.0f); }
  void CutPath(bool cut) { room.stones[0]->SetPosition(cut ? Gap() : Vec3(0, 1.5f, 30)); }
  LionManager* lion() { return room.lionManager(); }
  NavAgent* lionAgent() { return room.lion->Find<NavAgent>(); }
};

TEST_F(LionTest, TheChaseStartsAfterThreeSecondsOfReachAndTheLionStandsUntilChaseStart) {
  BuildCorridor();
  int frames = RunUntil([&] { return lion()->_moveMode == LionManager::CHASE; }, 400);
  // 180 frames count the three seconds down; the next one starts the chase.
  EXPECT_GE(frames, 181);
  EXPECT_LE(frames, 183);
  EXPECT_TRUE(Flag(room.lion, "Chase"));
  EXPECT_FLOAT_EQ(lionAgent()->speed(), 0.0f);
  EXPECT_EQ(room.human()->_moveMode, HumanManager::CHASE);
  EXPECT_EQ(room.human()->LionObj.get(), room.lion);

  const Vec3 at = room.lion->position();
  Frames(30);
  EXPECT_NEAR(glm::distance(room.lion->position(), at), 0.0f, 1e-4f) << "stands";
  EXPECT_TRUE(room.lion->CallMethod("ChaseStart"));
  EXPECT_FLOAT_EQ(lionAgent()->speed(), lion()->CHASE_SPEED);
  Frames(30);
  EXPECT_GT(glm::distance(room.lion->position(), at), 1.0f);
}

TEST_F(LionTest, AStoneCuttingThePathForOneFrameRestartsTheCountdown) {
  BuildCorridor();
  Frames(120);
  EXPECT_NEAR(lion()->_chaseTimer, 1.0f, 0.05f);
  CutPath(true);
  Frames(1);
  EXPECT_FLOAT_EQ(lion()->_chaseTimer, lion()->CHASE_TIMER);
  CutPath(false);
  int frames = RunUntil([&] { return lion()->_moveMode == LionManager::CHASE; }, 400);
  EXPECT_GE(frames, 181) << "the full three seconds again";
}

TEST_F(LionTest, ACutDuringTheChaseLosesTheCleaner) {
  BuildCorridor();
  RunUntil([&] { return lion()->_moveMode == LionManager::CHASE; }, 400);
  room.lion->CallMethod("ChaseStart");
  Frames(10);
  CutPath(true);
  Frames(1);
  EXPECT_EQ(lion()->_moveMode, LionManager::PROWL);
  EXPECT_FALSE(Flag(room.lion, "Chase"));
  EXPECT_FLOAT_EQ(lionAgent()->speed(), lion()->MOVE_SPEED);
  EXPECT_FLOAT_EQ(lion()->_chaseTimer, lion()->CHASE_TIMER);
  EXPECT_EQ(room.human()->_moveMode, HumanManager::PROWL);
  EXPECT_FALSE(Flag(room.cleaner, "Chase"));
}

TEST_F(LionTest, TouchingCatchesOnlyDuringAChase) {
  // The lion right beside the cleaner: their contact lasts from the first frame.
  Build({"#######", "#..LC.#", "#######"});
  room.human()->MOVE_SPEED = 0.0f;
  room.human()->CLEAN_SPEED = 0.0f;
  room.lion->SetPosition(room.cleaner->position() - Vec3(1.5f, 0, 0));
  Frames(170);
  EXPECT_EQ(lion()->_moveMode, LionManager::PROWL) << "a contact while counting down";
  EXPECT_NE(room.human()->_moveMode, HumanManager::CATCH);
  RunUntil([&] { return lion()->_moveMode == LionManager::CATCH; }, 60);
  EXPECT_EQ(lion()->_moveMode, LionManager::CATCH);
  EXPECT_TRUE(Flag(room.lion, "Catch"));
  EXPECT_FLOAT_EQ(lionAgent()->speed(), 0.0f);
  EXPECT_EQ(room.human()->_moveMode, HumanManager::CATCH);
  EXPECT_NEAR(glm::distance(room.lion->forward(), Vec3(1, 0, 0)), 0.0f, 1e-3f) << "faces it";

  // The catch animation's event: the cleaner drops its flag and bleeds; the stage is not yet
  // failed until the cleaner's own animation says so.
  EXPECT_TRUE(room.lion->CallMethod("SoundCatch"));
  EXPECT_FALSE(Flag(room.cleaner, "Catch"));
  EXPECT_TRUE(room.human()->objBlood->liveFlag());
  EXPECT_TRUE(room.lion->Find<SoundSource>()->isPlaying());
  Frames(60);
  EXPECT_EQ(lion()->_moveMode, LionManager::CATCH) << "final";
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY);
}

TEST_F(LionTest, NothingHappensOnceTheStageIsCleared) {
  BuildCorridor();
  Frames(60);
  GlobalDataScript::SetGameMode(Mode::CLEAR);
  const float left = lion()->_chaseTimer;
  Frames(400);
  EXPECT_EQ(lion()->_moveMode, LionManager::PROWL);
  EXPECT_EQ(lion()->_chaseTimer, left);
  EXPECT_EQ(room.human()->_moveMode, HumanManager::PROWL);
}

TEST_F(LionTest, ACloseChaseOutOfTheCatchRangesReachCatchesNobody) {
  BuildCorridor();
  RunUntil([&] { return lion()->_moveMode == LionManager::CHASE; }, 400);
  // Within a unit of the cleaner but out of the catch range's reach: the range is shrunk.
  room.lion->Find<SphereVolume>()->SetRadius(0.01f);
  room.lion->Find<NavAgent>()->PlaceAt(room.cleaner->position() - Vec3(0.8f, 0, 0));
  Frames(30);
  EXPECT_EQ(lion()->_moveMode, LionManager::CHASE);
  EXPECT_FALSE(Flag(room.lion, "Catch"));
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::PLAY);
}

TEST_F(LionTest, TheCatchRangeReachesOnePointOneUnitsFromTheLion) {
  // The lion stands in its chase (its ChaseStart never comes) and the cleaner stands too, so
  // neither closes in on the other: only the range decides. `gap` is how far the cleaner's
  // side is from the range's edge.
  constexpr float kCatchRange = 1.1f;
  struct Case {
    float gap;
    bool caught;
  } cases[] = {{-0.05f, true}, {0.05f, false}};
  for (const Case& c : cases) {
    GlobalDataScript::SetGameMode(Mode::PLAY);
    BuildCorridor();
    lion()->CHASE_TIMER = 0.0f;  // the chase starts on the first frame of reach
    Frames(1);
    ASSERT_EQ(lion()->_moveMode, LionManager::CHASE) << c.gap;
    const float side = room.cleaner->Find<CapsuleVolume>()->radius();
    const Vec3 at = room.cleaner->position() - Vec3(kCatchRange + side + c.gap, 0, 0);
    lionAgent()->PlaceAt(at);
    Frames(10);
    EXPECT_NEAR(glm::distance(room.lion->position(), at), 0.0f, 1e-3f) << c.gap << ": stood";
    EXPECT_EQ(lion()->_moveMode == LionManager::CATCH, c.caught) << c.gap;
    EXPECT_EQ(room.human()->_moveMode == HumanManager::CATCH, c.caught) << c.gap;
    EXPECT_EQ(Flag(room.lion, "Catch"), c.caught) << c.gap;
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

TEST_F(LionTest, AChaseThatStartsDuringAWaitLeavesWaitSetUntilTheNextLeg) {
  BuildCorridor();
  lion()->CHASE_TIMER = 0.0f;  // the chase starts on the first frame of reach
  Frames(1);                   // the stone has settled where it was made
  CutPath(true);
  RunUntil([&] { return Flag(room.lion, "Wait"); }, 600);
  ASSERT_TRUE(Flag(room.lion, "Wait"));
  const Vec3 goal = lion()->_posGoal;
  CutPath(false);
  Frames(1);
  ASSERT_EQ(lion()->_moveMode, LionManager::CHASE);
  Frames(30);
  EXPECT_TRUE(Flag(room.lion, "Chase"));
  EXPECT_TRUE(Flag(room.lion, "Wait")) << "a chase does not touch the wait flag";
  EXPECT_EQ(lion()->_posGoal, goal) << "no prowl leg during the chase";
  // Lost: the lion walks towards where it last saw the cleaner, stands out the rest of its
  // wait there and then prowls on (it does not freeze short of its old leg's end).
  CutPath(true);
  const Vec3 lostAt = room.lion->position();
  const int frames = RunUntil([&] { return !Flag(room.lion, "Wait"); }, 600);
  EXPECT_LT(frames, 600) << "a new leg begins";
  EXPECT_FALSE(Flag(room.lion, "Wait")) << "the next leg clears it";
  EXPECT_FLOAT_EQ(lion()->_waitTimer, lion()->WAIT_TIMER);
  EXPECT_GT(room.lion->position().x, lostAt.x + 3.0f) << "it went towards the cut";
  EXPECT_LT(room.lion->position().x, Gap().x) << "and no farther than the stone";
}

TEST_F(LionTest, AStoneBumpWhileProwlingAimsTheNextWaitAtTheBumpAndProwlingGoesOn) {
  // The cleaner sits behind a wall: never reachable.
  Build({"###########", "#....L...#C", "###########"}, 1);
  room.human()->MOVE_SPEED = 0.0f;
  auto* stoneBox = room.stones[0]->Find<BoxVolume>();
  Frames(1);
  const Vec3 legEnd = lion()->_posGoal;
  for (auto mode : {LionManager::CHASE, LionManager::CATCH}) {
    lion()->_moveMode = mode;
    lion()->OnTouchBegin(*stoneBox);
    EXPECT_EQ(lion()->_posGoal, legEnd) << "only a prowling lion minds a bump, not " << mode;
  }
  lion()->_moveMode = LionManager::PROWL;
  lion()->OnTouchBegin(*room.floor->Find<BoxVolume>());
  EXPECT_EQ(lion()->_posGoal, legEnd) << "not a stone";

  Frames(40);  // two thirds into its first leg
  ASSERT_GT(lionAgent()->distanceLeft(), 0.5f)
      << "the seeded first leg runs along the corridor";
  const Vec3 bumpedAt = room.lion->position();
  lion()->OnTouchBegin(*stoneBox);
  const Vec3 bumpGoal = lion()->_posGoal;
  EXPECT_NEAR(glm::distance(bumpGoal, bumpedAt - Vec3(0, 3, 0)), 0.0f, 1e-4f);
  // The leg runs on; at its end the wait aims the lion at the point under the bump. It walks
  // back over it, stands out its pause there and starts a new leg: it never stands for good.
  bool backAtBump = false;
  int frames = 0;
  while (lion()->_posGoal == bumpGoal && frames < 600) {
    engine.Step(kDt);
    ++frames;
    const Vec3 p = room.lion->position();
    backAtBump |= glm::distance(Vec3(p.x, 0, p.z), Vec3(bumpedAt.x, 0, bumpedAt.z)) < 0.15f;
  }
  EXPECT_LT(frames, 600) << "it prowls on";
  EXPECT_FALSE(Flag(room.lion, "Wait"));
  EXPECT_TRUE(backAtBump);
}

TEST_F(LionTest, ProwlLegsAreOneGridStepAlongAnAxisWithAWaitAfterEach) {
  // The cleaner sits behind a wall: never reachable.
  Build({"#########", "#...L..#C", "#########"});
  room.human()->MOVE_SPEED = 0.0f;
  const Vec3 start = room.lion->position();
  Frames(1);
  const Vec3 d = lion()->_posGoal - start;
  EXPECT_NEAR(glm::length(d), 3.0f, 1e-4f);
  EXPECT_TRUE(d.x == 0.0f || d.z == 0.0f);
  EXPECT_FALSE(Flag(room.lion, "Wait"));
  RunUntil([&] { return lionAgent()->distanceLeft() < 0.1f; }, 300);
  Frames(2);
  EXPECT_TRUE(Flag(room.lion, "Wait"));
  EXPECT_FLOAT_EQ(lionAgent()->speed(), 0.0f);
  const Vec3 goal = lion()->_posGoal;
  int waited = RunUntil([&] { return lion()->_posGoal != goal; }, 200);
  EXPECT_NEAR(waited, 59, 3);
  EXPECT_FALSE(Flag(room.lion, "Wait"));
}

// A lion at speed 0 has no legs: it guards its cell while the cleaner is out of reach...
TEST_F(LionTest, ALionAtSpeedZeroStandsWhileTheCleanerIsOutOfReach) {
  Build({"#########", "#...L..#C", "#########"});
  room.human()->MOVE_SPEED = 0.0f;
  lion()->MOVE_SPEED = 0.0f;
  const Vec3 start = room.lion->position();
  Frames(600);
  EXPECT_LT(glm::distance(room.lion->position(), start), 1e-3f);
  EXPECT_EQ(lion()->_moveMode, LionManager::PROWL);
}

// ...and still counts down and gives chase once the cleaner comes into reach.
TEST_F(LionTest, ALionAtSpeedZeroStillGivesChase) {
  BuildCorridor();
  lion()->MOVE_SPEED = 0.0f;
  const Vec3 start = room.lion->position();
  const int frames = RunUntil([&] { return lion()->_moveMode == LionManager::CHASE; }, 400);
  EXPECT_NEAR(frames, 182, 1);
  EXPECT_LT(glm::distance(room.lion->position(), start), 1e-3f) << "stood through the countdown";
  EXPECT_TRUE(room.lion->CallMethod("ChaseStart"));
  Frames(30);
  EXPECT_GT(glm::distance(room.lion->position(), start), 1.0f);
}

}  // namespace
}  // namespace stage_test

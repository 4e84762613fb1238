// The cleaner: which dirt spot it chooses, when it starts cleaning, its wander legs, fleeing,
// the end of a cleaning, and the caught state.
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Plays the cleaner's HumanManager in whole stages built from character maps and, after stepped
// frames, reads back its goal, mode, animation flags, agent speed and sound. Some tests let the
// stage run by itself; others set a mode or call a handler directly to reach one state without the
// walk that leads there. Tuning fields and positions are set after Build and before the first
// frame, since that frame already picks a goal. Tests that loop over cases build a stage per row
// and must tear it down before the next one.
class CleanerTest : public StageTest {
 protected:
  // Looks the agent up through the current room on each call, so it stays right after a rebuild,
  // where a stored pointer would still refer to the destroyed stage.
  NavAgent* agent() { return room.cleaner->Find<NavAgent>(); }
};

// Each map isolates one rule by making the stronger ones tie or disagree. In "nearer later child"
// the spots lie 3 and 2 cells away on straight paths, so child 1 wins on distance; in "fewer
// corners" child 0 is only 2 cells away but behind a wall, so child 1 wins at 3 cells.
TEST_F(CleanerTest, ChoosesFewestCornersThenNearestThenTheEarlierChild) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int chosen;  // child index
  } cases[] = {
      {"nearer later child", {".......", ".......", "D..C.D.", ".......", "......."}, 1},
      {"equal distance", {".......", ".......", ".D.C.D.", ".......", "......."}, 0},
      {"fewer corners beat nearer", {".......", "..#....", ".D#C..D", "..#....", "......."}, 1},
      // A wall beside the cleaner on either side bends both paths alike, so the tie in corners
      // is decided by distance: straight paths never get that far.
      {"bent paths, nearer later child",
       {".........", ".........", "D..#C#D..", ".........", "........."},
       1},
      {"bent paths, equal distance", {".......", ".......", ".D#C#D.", ".......", "......."}, 0},
  };
  for (const Case& c : cases) {
    Build(c.rows);
    Frames(1);
    HumanManager* h = room.human();
    const Vec3 spot = room.spots[static_cast<size_t>(c.chosen)]->position();
    EXPECT_EQ(h->_posGoal, spot) << c.name;
    EXPECT_EQ(h->_moveMode, HumanManager::PROWL) << c.name;
    // Walking to a chosen spot still counts as PROWL, but at CLEAN_SPEED; the mode alone does not
    // tell this walk from wandering.
    EXPECT_FLOAT_EQ(agent()->speed(), h->CLEAN_SPEED) << c.name;
    EXPECT_NEAR(glm::distance(agent()->goal(), spot), 0.0f, 1e-4f) << c.name;
    // The frame after Destroy lets the old stage go before the next row builds, and the empty Room
    // drops the pointers into it.
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

TEST_F(CleanerTest, AWalledInSpotIsNeverChosenUntilAStoneOpensIt) {
  // Walls above, left of and below the spot; the stone on its right.
  Build({".......", ".##....", ".#DS.C.", ".###...", "......."});
  Frames(30);
  HumanManager* h = room.human();
  const Vec3 spot = room.spots[0]->position();
  EXPECT_NE(h->_posGoal, spot);
  EXPECT_EQ(h->_moveMode, HumanManager::PROWL);
  // The stone has a wall below it and open floor above, so a vertical swipe can move it out of the
  // spot's only entrance.
  Swipe(StoneTop(room.stones[0]), {0, 200});
  // Checked before the wait, because a stone that never moved would still be resting and end
  // RunUntil at once.
  EXPECT_FALSE(room.piece(0)->Resting());
  RunUntil([&] { return room.piece(0)->Resting(); }, 100);
  // One more frame lets the cleaner choose again now that the path is open.
  Frames(1);
  EXPECT_EQ(h->_posGoal, spot);
}

TEST_F(CleanerTest, CleaningStartsBelowTwoUnitsFromTheChosenSpot) {
  struct Case {
    float distance;
    bool cleans;
  } cases[] = {{1.99f, true}, {2.0f, false}};
  for (const Case& c : cases) {
    Build({".....", ".....", "..D..", ".....", "....C"});
    // Overrides the map's position before any frame runs, so the first decision sees exactly this
    // distance. The limit is strict: 1.99 cleans, 2.0 does not.
    room.cleaner->SetPosition(room.spots[0]->position() - Vec3(c.distance, 0, 0));
    // A single frame only: at 2.0 the cleaner is walking towards the spot and would soon be close
    // enough.
    Frames(1);
    HumanManager* h = room.human();
    // ModeClean() is used as a question, whereas ModeChase and ModeProwl switch the mode.
    EXPECT_EQ(h->ModeClean(), c.cleans) << c.distance;
    EXPECT_EQ(Flag(room.cleaner, "Cleaning"), c.cleans) << c.distance;
    EXPECT_FLOAT_EQ(agent()->speed(), c.cleans ? 0.0f : h->CLEAN_SPEED) << c.distance;
    EXPECT_EQ(room.cleaner->Find<SoundSource>()->isPlaying(), c.cleans) << c.distance;
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

TEST_F(CleanerTest, WithNoReachableSpotItWandersThreeUnitLegsAndWaitsASecondAfterEach) {
  Build({".......", ".......", ".......", "...C...", ".......", ".......", "......."});
  HumanManager* h = room.human();
  // Accepts a flat step of length 3 along one axis: (0, 0, -3) passes, while (1.8, 0, 2.4) is also
  // 3 long but fails because both x and z are non-zero.
  auto isLeg = [](Vec3 d) {
    return std::fabs(glm::length(d) - 3.0f) < 1e-4f && d.y == 0.0f && (d.x == 0.0f || d.z == 0.0f);
  };
  const Vec3 start = room.cleaner->position();
  Frames(1);
  EXPECT_TRUE(isLeg(h->_posGoal - start)) << "the first arrival needs no wait";
  // The timer is still full after the first leg was chosen, which shows that no wait was spent on
  // it.
  EXPECT_FLOAT_EQ(h->_waitTimer, h->WAIT_TIMER);
  RunUntil([&] { return agent()->distanceLeft() < 0.1f; }, 300);
  const Vec3 arrival = room.cleaner->position();
  EXPECT_NEAR(glm::distance(arrival, h->_posGoal), 0.0f, 0.1f);

  const Vec3 goal = h->_posGoal;
  int standing = 0;
  Vec3 legFrom = arrival;  // where it stood when the frame that ended the wait began
  while (h->_posGoal == goal && standing < 200) {
    // Must be read before the step, since the new goal is measured from where the cleaner stood
    // when that frame began. The cap of 200 frames ends the loop if no new leg ever comes.
    legFrom = room.cleaner->position();
    engine.Step(kDt);
    ++standing;
  }
  // Sixty frames use up the one-second wait and about one more picks the next leg.
  EXPECT_NEAR(standing, 61, 2);
  EXPECT_NEAR(glm::distance(legFrom, arrival), 0.0f, 1e-3f) << "it stood";
  EXPECT_TRUE(isLeg(h->_posGoal - legFrom)) << "the next leg starts there";
}

// The lion stub stays at the origin, so each cleaner position is also its offset from the lion.
// (3, 0, 2) flees along +x because 3 exceeds 2; the tie (2, 0, 2) goes to z, yet standing exactly
// on the lion gives +x.
TEST_F(CleanerTest, FleesAlongTheAxisOnWhichItIsFartherFromTheLion) {
  struct Case {
    Vec3 cleaner;
    Vec3 step;
  } cases[] = {{{3, 0, 2}, {1, 0, 0}},
               {{2, 0, -3}, {0, 0, -1}},
               {{2, 0, 2}, {0, 0, 1}},
               {{-3, 0, 1}, {-1, 0, 0}},
               {{0, 0, 0}, {1, 0, 0}}};
  for (const Case& c : cases) {
    Build({".......", ".......", ".......", "...C...", ".......", ".......", "......."});
    room.cleaner->SetPosition(c.cleaner);
    room.human()->MOVE_SPEED = 0.0f;  // stands until the chase
    SceneObject* lion = scene().CreateObject("LionStub");
    Frames(1);
    HumanManager* h = room.human();
    h->ModeChase(lion);
    EXPECT_EQ(h->_moveMode, HumanManager::CHASE);
    EXPECT_TRUE(Flag(room.cleaner, "Chase"));
    EXPECT_FALSE(Flag(room.cleaner, "Cleaning"));
    EXPECT_FLOAT_EQ(agent()->speed(), h->CLEAN_SPEED);
    // Taken before the step, because the flight goal lies one unit from this position and the
    // agent may move within the same frame.
    const Vec3 at = room.cleaner->position();
    engine.Step(kDt);
    const Vec3 step = agent()->goal() - at;
    EXPECT_NEAR(glm::distance(step, c.step), 0.0f, 1e-4f) << c.cleaner.x << "," << c.cleaner.z;
    scene().Destroy(room.stage);
    // The stub was created outside the stage, so destroying the stage does not remove it.
    scene().Destroy(lion);
    Frames(1);
    room = Room{};
  }
}

TEST_F(CleanerTest, PanicsWhileFleeingOnlyWhenCorneredAndProwlCalmsIt) {
  // The spot's volume around the cleaner's end of the corridor reports contacts every step.
  Build({"#######", "#D...C#", "#######"});
  room.cleaner->SetPosition(room.spots[0]->position());
  room.human()->MOVE_SPEED = 0.0f;
  SceneObject* lion = scene().CreateObject("LionStub");
  // With the lion on the right, the flight leads left into the closed end of the corridor.
  lion->SetPosition(room.cleaner->position() + Vec3(9, 0, 0));
  Frames(1);
  HumanManager* h = room.human();
  h->ModeChase(lion);  // interrupts the cleaning it started on the first frame
  // Leaves 1.2 units of extra room to run, so that contacts during the first frames meet a cleaner
  // that is not cornered yet.
  room.cleaner->SetPosition(room.cleaner->position() + Vec3(1.2f, 0, 0));
  Frames(3);
  EXPECT_FALSE(Flag(room.cleaner, "Panic")) << "still running towards the wall";
  Frames(60);
  EXPECT_TRUE(Flag(room.cleaner, "Panic")) << "its path ends where it stands";
  h->ModeProwl();
  EXPECT_FALSE(Flag(room.cleaner, "Panic"));
  EXPECT_FALSE(Flag(room.cleaner, "Chase"));
}

TEST_F(CleanerTest, TheLastSpotLeavesItStandingInCleanAndAnyOtherSendsItBackToProwl) {
  struct Case {
    int spots;
    HumanManager::MOVE_MODE after;
    bool stands;
  } cases[] = {{1, HumanManager::CLEAN, true}, {2, HumanManager::PROWL, false}};
  for (const Case& c : cases) {
    // The spots lie in the far corner, so the first frame starts no cleaning and the mode can be
    // set by hand below.
    Build({c.spots == 1 ? "D......" : "DD.....", ".......", ".......", "...C...", ".......",
           ".......", "......."});
    Frames(1);
    HumanManager* h = room.human();
    h->_moveMode = HumanManager::CLEAN;
    // Starts a sound so that the later isPlaying check proves Cleanfinish stopped it.
    room.cleaner->Find<SoundSource>()->PlayOnce(clip);
    // Nothing has left the container at this point, so the spot being finished is still among its
    // children: one child means the last spot, two mean another is waiting.
    h->Cleanfinish();
    EXPECT_EQ(h->_moveMode, c.after) << c.spots;
    EXPECT_FALSE(Flag(room.cleaner, "Cleaning"));
    EXPECT_FALSE(room.cleaner->Find<SoundSource>()->isPlaying());
    EXPECT_FLOAT_EQ(agent()->speed(), c.stands ? 0.0f : h->MOVE_SPEED) << c.spots;
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

TEST_F(CleanerTest, InterruptedCleaningResumesWhereItStopped) {
  Build({".......", ".......", ".......", "..DC...", ".......", ".......", "......."});
  HumanManager* h = room.human();
  DirtManager* d = room.dirt(0);
  const Vec3 full = d->FloorDirt->scaleInParent();
  RunUntil([&] { return h->ModeClean(); }, 120);
  ASSERT_TRUE(h->ModeClean());
  Frames(90);  // 1.5 s of cleaning
  EXPECT_NEAR(d->_dirtTimer, 2.5f, 0.05f);

  SceneObject* lion = scene().CreateObject("LionStub");
  // Puts the lion on the side of the spot away from the cleaner, so the flight leads away from the
  // dirt.
  lion->SetPosition(room.spots[0]->position() - Vec3(6, 0, 0));
  h->ModeChase(lion);
  const float left = d->_dirtTimer;
  const Vec3 scale = d->FloorDirt->scaleInParent();
  Frames(60);
  EXPECT_EQ(d->_dirtTimer, left) << "no cleaning while fleeing";
  EXPECT_EQ(d->FloorDirt->scaleInParent(), scale);
  // The scale follows the time left: about 2.5 of 4 seconds gives roughly 0.625 of the full size.
  EXPECT_NEAR(scale.x / full.x, left / d->CLEAR_TIME, 1e-4f);

  h->ModeProwl();
  RunUntil([&] { return h->ModeClean(); }, 300);
  ASSERT_TRUE(h->ModeClean());
  EXPECT_EQ(d->_dirtTimer, left) << "the timer is never reset";
  // What was left, and not the full time, finishes the spot.
  int frames = RunUntil([&] { return GlobalDataScript::GameMode() == Mode::CLEAR; }, 400);
  // About 2.5 seconds, or 150 frames, must be enough; a timer that started over would need about
  // 240.
  EXPECT_NEAR(frames / 60.0f, left, 0.1f);
  EXPECT_EQ(h->_moveMode, HumanManager::CLEAN) << "the last spot leaves it standing";
}

TEST_F(CleanerTest, BumpingIntoAStoneRedirectsItOnlyWhileProwling) {
  Build({".......", ".......", ".S.....", "...C...", ".......", ".......", "......."});
  Frames(1);
  HumanManager* h = room.human();
  auto* stoneBox = room.stones[0]->Find<BoxVolume>();
  auto* wallLike = room.floor->Find<BoxVolume>();
  for (auto mode :
       {HumanManager::PROWL, HumanManager::CHASE, HumanManager::CLEAN, HumanManager::CATCH}) {
    h->_moveMode = mode;
    // A marker goal set anew for each mode, so that any change made by the handler shows up.
    h->_posGoal = Vec3(1, 2, 3);
    h->OnTouchBegin(*wallLike);
    EXPECT_EQ(h->_posGoal, Vec3(1, 2, 3)) << "not a stone";
    h->OnTouchBegin(*stoneBox);
    // The redirected goal is the point 3 units straight below the cleaner, not a step away from
    // the stone.
    const Vec3 expected =
        mode == HumanManager::PROWL ? room.cleaner->position() - Vec3(0, 3, 0) : Vec3(1, 2, 3);
    EXPECT_NEAR(glm::distance(h->_posGoal, expected), 0.0f, 1e-5f) << int(mode);
  }
}

TEST_F(CleanerTest, CaughtOnceItFacesTheLionUnderTheCameraAndTheAnimationEventsEndTheStage) {
  Build({".......", ".......", ".......", "...C...", ".......", ".......", "......."});
  SceneObject* lion = scene().CreateObject("LionStub");
  lion->SetPosition(room.cleaner->position() + Vec3(0, 0, 2));
  Frames(1);
  HumanManager* h = room.human();
  h->ModeCatch(lion);
  EXPECT_EQ(h->_moveMode, HumanManager::CATCH);
  EXPECT_TRUE(Flag(room.cleaner, "Catch"));
  EXPECT_FLOAT_EQ(agent()->speed(), 0.0f);
  const Vec3 toLion = SafeNormalize(lion->position() - room.cleaner->position());
  EXPECT_NEAR(glm::distance(room.cleaner->forward(), toLion), 0.0f, 1e-4f);
  SceneObject* cam = Camera::Primary()->object();
  const Vec3 above = room.cleaner->position() + Vec3(0, 10, 0);
  EXPECT_EQ(cam->position(), above);

  // Moves the cleaner aside so that a repeated camera placement would show as a 3-unit shift.
  room.cleaner->SetPosition(room.cleaner->position() + Vec3(3, 0, 0));
  h->ModeCatch(lion);
  EXPECT_EQ(cam->position(), above) << "a second catch changes nothing";

  h->CatchAnim();
  EXPECT_FALSE(Flag(room.cleaner, "Catch"));
  EXPECT_TRUE(h->objBlood->liveFlag());
  EXPECT_NE(GlobalDataScript::GameMode(), Mode::FAILED);
  // Called by name, as an animation event would; CatchAnim alone shows the blood but leaves the
  // stage unfailed.
  EXPECT_TRUE(room.cleaner->CallMethod("GameOver"));
  EXPECT_EQ(GlobalDataScript::GameMode(), Mode::FAILED);
}

}  // namespace
}  // namespace stage_test

// Sliding stones: snapping, the swipe's axis and threshold, blocking, the slide's pace and the
// tie between two stones that head for one cell.
#include "stage_fixture.h"

namespace stage_test {
namespace {

class StoneTest : public StageTest {};

TEST_F(StoneTest, CreationSnapsXAndZToTheGridWithHalvesToEvenAndTurnsByQuarters) {
  struct Case {
    Vec3 placed, snapped;
  } cases[] = {{{2.4f, 0.5f, 3.5f}, {2, 0.5f, 4}},
               {{2.5f, 0, -0.5f}, {2, 0, 0}},
               {{-1.5f, 1.5f, 7.6f}, {-2, 1.5f, 8}}};
  for (const Case& c : cases) {
    SceneObject* o = nullptr;
    scene().Batch([&] {
      o = scene().CreateObject("Stone");
      o->SetPosition(c.placed);
      o->Attach<PieceManager>();
    });
    auto* p = o->Find<PieceManager>();
    EXPECT_EQ(o->position(), c.snapped) << c.placed.x << "," << c.placed.z;
    EXPECT_EQ(p->_posGoal, c.snapped);
    EXPECT_EQ(p->_posLog, c.snapped);
    const float yaw = o->angles().y;
    EXPECT_NEAR(std::fmod(yaw + 0.5f, 90.0f), 0.5f, 0.01f) << yaw;
    EXPECT_FALSE(p->Resting());
    engine.Step(kDt);
    EXPECT_TRUE(p->Resting()) << "the first update lands it on its own cell";
  }
}

TEST_F(StoneTest, TheSwipesDominantScreenDirectionPicksTheWorldAxis) {
  // Screen positions are floats of a few hundred pixels, so a travel of exactly the threshold
  // is only representable for some thresholds: the last rows use 1/64 of a pixel.
  struct Case {
    // Screen X maps to world X and screen up to +Z, one cell (3 units) per swipe. On an exact
    // diagonal the vertical part wins: {-60, 60} goes to +Z.
    Vec2 delta;
    Vec3 step;
    // The travel must exceed the threshold: with 1/64 as the threshold, 1/64 of a pixel moves
    // nothing and 1/32 slides.
    float threshold = 0.01f;
  } cases[] = {
      {{80, 10}, {3, 0, 0}},
      {{-80, 10}, {-3, 0, 0}},
      {{5, 80}, {0, 0, 3}},
      {{5, -80}, {0, 0, -3}},
      {{60, 60}, {0, 0, 3}},
      {{-60, 60}, {0, 0, 3}},
      {{60, -60}, {0, 0, -3}},
      {{-60, -60}, {0, 0, -3}},
      {{0.02f, 0}, {3, 0, 0}},
      {{0, -0.02f}, {0, 0, -3}},
      {{0.008f, 0}, {0, 0, 0}},
      {{0, 0}, {0, 0, 0}},
      {{0.015625f, 0}, {0, 0, 0}, 0.015625f},
      {{0.03125f, 0}, {3, 0, 0}, 0.015625f},
  };
  for (const Case& c : cases) {
    Build({".....", ".....", "..S..", ".....", "....."});
    room.piece(0)->SLIDE_DISTANCE = c.threshold;
    Frames(1);
    SceneObject* stone = room.stones[0];
    const Vec3 start = stone->position();
    // A press on whole pixels keeps press + 1/64 exact in a float, so in the last rows the travel
    // measured at release equals the delta.
    const Vec2 press = glm::round(StoneTop(stone));
    Swipe(press, c.delta);
    RunUntil([&] { return room.piece(0)->Resting(); }, 200);
    EXPECT_EQ(stone->position(), start + c.step) << c.delta.x << "," << c.delta.y;
    // The old stage goes before the next Build, and clearing room drops the pointers to its
    // destroyed objects.
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

TEST_F(StoneTest, ASlideMovesAFixedStepPerFrameWhateverTheFrameTimeAndPlaysItsSoundUntilItLands) {
  Build({".....", ".....", "..S..", ".....", "....."});
  Frames(1);
  PieceManager* p = room.piece(0);
  auto* sound = room.stones[0]->Find<SoundSource>();
  const Vec3 start = room.stones[0]->position();
  const Quat yaw = room.stones[0]->rotation();
  Swipe(StoneTop(room.stones[0]), {100, 0});
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(p->_posLog, start);
  EXPECT_EQ(p->PosGoal(), start + Vec3(3, 0, 0));
  // 3 units at 0.05 a frame: 60 frames, even at 30 frames per second.
  Frames(59, 1.0f / 30.0f);
  EXPECT_FALSE(p->Resting());
  Frames(1, 1.0f / 30.0f);
  EXPECT_TRUE(p->Resting());
  EXPECT_EQ(room.stones[0]->position(), start + Vec3(3, 0, 0));
  EXPECT_EQ(p->_posLog, p->PosGoal());
  EXPECT_FALSE(sound->isPlaying()) << "landing cuts the slide sound";
  EXPECT_EQ(room.stones[0]->rotation(), yaw) << "the slide keeps the yaw drawn at creation";
}

TEST_F(StoneTest, SomethingWithinOneStepBlocksTheSlideAndTheStonesOwnSoundStaysSilent) {
  // Left of the stone a wall, right of it another stone, below it open floor.
  Build({".....", ".....", ".#SS.", ".....", "....."});
  Frames(1);
  PieceManager* p = room.piece(0);
  auto* sound = room.stones[0]->Find<SoundSource>();
  const Vec3 start = room.stones[0]->position();
  for (Vec2 d : {Vec2(-100, 0), Vec2(100, 0)}) {
    Swipe(StoneTop(room.stones[0]), d);
    Frames(5);
    EXPECT_EQ(room.stones[0]->position(), start);
    EXPECT_TRUE(p->Resting());
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_EQ(p->_posLog, start);
  }
  Swipe(StoneTop(room.stones[0]), {0, -100});
  EXPECT_TRUE(sound->isPlaying());
  RunUntil([&] { return p->Resting(); }, 200);
  EXPECT_EQ(room.stones[0]->position(), start + Vec3(0, 0, -3));
}

TEST_F(StoneTest, ABlockedSwipeNudgesOnlyTheMeshTowardTheWallAndBackWithAKnock) {
  Build({".....", ".....", ".#S..", ".....", "....."});
  Frames(1);
  SceneObject* stone = room.stones[0];
  SceneObject* body = stone->FindChild("Body");
  PieceManager* p = room.piece(0);
  const Vec3 start = stone->position();
  Swipe(StoneTop(stone), {-100, 0});
  EXPECT_TRUE(body->Find<SoundSource>()->isPlaying()) << "the dull knock";
  EXPECT_FALSE(stone->Find<SoundSource>()->isPlaying()) << "no slide sound";
  float farthest = 0.0f;
  int frames = 0;
  for (; frames < 30; ++frames) {
    const Vec3 offset = body->position() - stone->position();
    farthest = std::min(farthest, offset.x);
    EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
    EXPECT_EQ(stone->position(), start) << "frame " << frames;
    EXPECT_EQ(p->PosGoal(), start);
    EXPECT_EQ(p->_posLog, start);
    EXPECT_TRUE(p->Resting());
    if (frames > 2 && glm::length(offset) < 1e-4f) break;
    Frames(1);
  }
  EXPECT_LT(farthest, -0.2f) << "the mesh leans toward the wall (-X)";
  EXPECT_GE(farthest, -StoneFeel::BUMP_LENGTH - 1e-4f);
  EXPECT_LE(frames, 11) << "back in about 0.15 s";

  // A swipe that slides shows no bump: the mesh rides exactly on the stone.
  Swipe(StoneTop(stone), {100, 0});
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    EXPECT_LT(glm::length(body->position() - stone->position()), 1e-4f);
  }
}

// A stone left alone has nothing to show; a bump asked for after quiet frames, with no press
// before it, still nudges the mesh the very next frame.
TEST_F(StoneTest, ABumpAfterQuietFramesNudgesTheMeshAtOnce) {
  Build({".....", ".....", "..S..", ".....", "....."});
  Frames(10);
  SceneObject* stone = room.stones[0];
  SceneObject* body = stone->FindChild("Body");
  body->Find<StoneFeel>()->Bump({-1, 0, 0});
  Frames(1);
  EXPECT_LT(body->position().x - stone->position().x, -0.05f);
}

TEST_F(StoneTest, AHeldStoneLiftsWhileThePointerIsDownOnIt) {
  Build({".....", ".....", "..S..", ".....", "....."});
  Frames(1);
  SceneObject* stone = room.stones[0];
  SceneObject* body = stone->FindChild("Body");
  auto lift = [&] { return body->position().y - stone->position().y; };
  Pointer::QueueDown(StoneTop(stone));
  Frames(12);
  EXPECT_TRUE(body->Find<StoneFeel>()->Held());
  EXPECT_NEAR(lift(), StoneFeel::HOLD_LIFT, 1e-4f);
  Pointer::QueueUp(StoneTop(stone));  // a tap: the stone stays, the lift settles back
  Frames(12);
  EXPECT_FALSE(body->Find<StoneFeel>()->Held());
  EXPECT_NEAR(lift(), 0.0f, 1e-4f);
  // A press on the floor lifts nothing.
  const Vec2 floor = ScreenOf(stone->position() + Vec3(-3, -1.5f, -3));
  Pointer::QueueDown(floor);
  Frames(12);
  EXPECT_NEAR(lift(), 0.0f, 1e-4f);
  Pointer::QueueUp(floor);
  Frames(1);
}

TEST_F(StoneTest, ASettledStoneLeavesItsMeshTransformAlone) {
  Build({".....", ".....", ".#S..", ".....", "....."});
  Frames(1);
  SceneObject* stone = room.stones[0];
  SceneObject* body = stone->FindChild("Body");
  auto untouchedFor = [&](int frames) {
    const auto version = body->transformVersion();
    Frames(frames);
    return body->transformVersion() == version;
  };
  EXPECT_TRUE(untouchedFor(10)) << "a stone nobody touched";
  // After a tap's lift has settled back...
  Pointer::QueueDown(StoneTop(stone));
  Frames(12);
  Pointer::QueueUp(StoneTop(stone));
  Frames(12);
  EXPECT_TRUE(untouchedFor(10)) << "after a tap";
  // ...and after a blocked swipe's bump, the mesh sits on the stone and stays there unwritten.
  Swipe(StoneTop(stone), {-100, 0});
  Frames(12);
  EXPECT_TRUE(untouchedFor(10)) << "after a bump";
  EXPECT_LT(glm::length(body->position() - stone->position()), 1e-6f);
  EXPECT_EQ(body->scaleInParent(), Vec3(1.0f));
}

TEST_F(StoneTest, OnlyAPressOnTheStoneArmsItAndASwipeDuringASlideIsIgnored) {
  Build({".....", ".....", "..S..", ".....", "....."});
  Frames(1);
  SceneObject* stone = room.stones[0];
  PieceManager* p = room.piece(0);
  const Vec3 start = stone->position();

  // Pressed on the floor: released over the stone, nothing moves.
  Swipe(ScreenOf(start + Vec3(-3, 0, -3)), StoneTop(stone) - ScreenOf(start + Vec3(-3, 0, -3)));
  EXPECT_FALSE(p->IsRay);
  Frames(5);
  EXPECT_EQ(stone->position(), start);

  // The release may happen anywhere once the press hit the stone.
  Swipe(StoneTop(stone), {0, 400});
  EXPECT_TRUE(p->IsRay) << "the release does not disarm it";
  // Ten frames at 0.05 take the stone about 0.5 of its 3 units, so the sideways swipe meets it in
  // motion. An end point with no X part shows that the slide was not bent.
  Frames(10);
  const Vec3 mid = stone->position();
  Swipe(StoneTop(stone), {200, 0});
  RunUntil([&] { return p->Resting(); }, 200);
  EXPECT_EQ(stone->position(), start + Vec3(0, 0, 3)) << "from " << mid.x << "," << mid.z;
}

TEST_F(StoneTest, APressThatMissesDisarmsEveryStoneSoTheNextReleaseMovesNothing) {
  Build({".....", ".....", ".S.S.", ".....", "....."});
  Frames(1);
  const Vec3 a = room.stones[0]->position(), b = room.stones[1]->position();
  // A tap arms the first stone; the release of a tap leaves it armed.
  Swipe(StoneTop(room.stones[0]), {0, 0});
  ASSERT_TRUE(room.piece(0)->IsRay);
  struct Case {
    const char* name;
    // Both press points are worked out before anything moves. The order of the rows matters: the
    // checks after the loop need the second stone to be the last one pressed.
    Vec2 press;
  } cases[] = {{"on the floor", ScreenOf(room.cells[0])},
               {"on the other stone", StoneTop(room.stones[1])}};
  for (const Case& c : cases) {
    Pointer::QueueDown(c.press);
    // Press and release go into separate steps so that IsRay can be read between them.
    engine.Step(kDt);
    EXPECT_FALSE(room.piece(0)->IsRay) << c.name;
    Pointer::QueueMove(c.press + Vec2(0, -200));
    Pointer::QueueUp(c.press + Vec2(0, -200));
    engine.Step(kDt);
    // A full slide takes 60 frames, so after 70 one that started wrongly would be complete and
    // plain to see.
    Frames(70);
    EXPECT_EQ(room.stones[0]->position(), a) << c.name;
  }
  EXPECT_TRUE(room.piece(1)->IsRay) << "the stone pressed last is the armed one";
  EXPECT_EQ(room.stones[1]->position(), b + Vec3(0, 0, -3));
}

// Starts a slide the way an accepted swipe does.
void StartSlide(PieceManager* p, Vec3 goal) {
  // No threshold or blocking test runs here, so two stones can be sent to one cell. _posLog has to
  // be the starting cell, since a stone that turns back ends up there.
  p->_posLog = p->object()->position();
  p->_posGoal = goal;
  p->_moveflag = false;
}

TEST_F(StoneTest, OfTwoStonesHeadingForOneCellTheFartherTurnsBackAndEqualOnesBothGoOn) {
  struct Case {
    // Both stones begin 3 units from the cell. With a lead of 10 frames the first has 3 - 10 x
    // 0.05 = 2.5 left when the second starts with 3, so the second turns back. Without a lead the
    // distances stay equal, neither is farther, and both end in the same cell.
    int lead;  // frames the first stone starts before the second
    bool secondTurnsBack;
  } cases[] = {{0, false}, {10, true}};
  for (const Case& c : cases) {
    Build({".....", ".....", ".S.S.", ".....", "....."});
    Frames(1);
    SceneObject* a = room.stones[0];
    SceneObject* b = room.stones[1];
    const Vec3 cell = (a->position() + b->position()) * 0.5f;
    const Vec3 bStart = b->position();
    StartSlide(room.piece(0), cell);
    Frames(c.lead);
    StartSlide(room.piece(1), cell);
    // The limit leaves room for a slide out and back.
    RunUntil([&] { return room.piece(0)->Resting() && room.piece(1)->Resting(); }, 400);
    EXPECT_EQ(a->position(), cell) << "lead " << c.lead;
    EXPECT_EQ(b->position(), c.secondTurnsBack ? bStart : cell) << "lead " << c.lead;
    scene().Destroy(room.stage);
    Frames(1);
    room = Room{};
  }
}

}  // namespace
}  // namespace stage_test

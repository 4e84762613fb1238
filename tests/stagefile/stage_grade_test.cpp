// The checker's difficulty grade on small hand-made rooms whose numbers can be worked out by
// hand: the shortest clear, which first moves lose against the clock, which orders of the
// shortest moves work, the time pressure and the difficulty formula.
#include "stage/design/stage_grade.h"

#include <gtest/gtest.h>

#include "stage/builder/stage_file.h"

using namespace stagefile;

namespace {

StageDesc Room(const std::string& rows, const std::string& tune = "") {
  const std::string text =
      "{ \"sky\": \"Stage/Sky/Morning\", \"floor\": \"Stage/Floor/Wood\","
      " \"wall\": \"Stage/Wall/Brick\"," +
      tune + " \"grid\": [" + rows + "] }";
  auto r = Parse(text, "room.json");
  EXPECT_TRUE(r.stage) << r.error;
  return r.stage ? *r.stage : StageDesc{};
}

// One stone between the lion's corridor and the cleaner: the slide left shuts the lion out.
// The slides right and down keep its way open, so the second slide starts with the lion's way
// open for a second already.
const char* kGap = R"("#####", "#L#D#", "#.S.#", "#...#", "#.#.#", "#.#P#", "#####")";

// Stone1 must first go left (shutting the lion out at once) and then up into the lion's
// corridor, which frees the way to the second spot; up first is blocked by a wall. Its slide
// down covers a spot and keeps the lion's way open.
const char* kTwoSteps = R"("#####", "#L..#", "##.##", "#..S#", "#P#D#", "#S#D#", "#####")";

}  // namespace

TEST(StageGrade, AOneMoveRoomWithTimeToSpare) {
  const Grade g = GradeStage(Room(kGap), 10.0f);
  ASSERT_TRUE(g.solved);
  ASSERT_EQ(g.moves.size(), 1u);
  EXPECT_EQ(g.moves[0].stone, 0);
  EXPECT_EQ(g.moves[0].dir, Dir::Left);
  EXPECT_EQ(g.firstMoves, 3);  // left, right, down; a wall is above
  EXPECT_EQ(g.losingFirstMoves, 0);
  EXPECT_EQ(g.orders, 1);
  EXPECT_EQ(g.workingOrders, 1);
  EXPECT_FLOAT_EQ(g.needSeconds, 1.0f);  // the way is open while the one slide runs
  EXPECT_FLOAT_EQ(g.pressure, 0.1f);
  EXPECT_FLOAT_EQ(g.difficulty, 1.3f);  // 1 + 0 + 0 + 3 x 0.1
}

TEST(StageGrade, AFastLionMakesEveryWastedFirstMoveLose) {
  const Grade g = GradeStage(Room(kGap), 1.5f);
  ASSERT_TRUE(g.solved);
  EXPECT_EQ(g.firstMoves, 3);
  // After right or down, any second slide ends 2 s into the lion's stretch: too late for 1.5 s.
  EXPECT_EQ(g.losingFirstMoves, 2);
  // Neither shuts the lion out or opens a spot: the slide right even covers the way to it.
  EXPECT_EQ(g.temptingLosers, 0);
  EXPECT_NEAR(g.pressure, 2.0f / 3.0f, 1e-6);
  EXPECT_FLOAT_EQ(g.difficulty, 5.0f);  // 1 + 3 x 2/3 + 0 + 3 x 2/3

  // With 2.5 s the slide down is no loss: the stone then steps right and seals the cleaner's
  // pocket, which restarts the lion's countdown, and the way round follows.
  EXPECT_EQ(GradeStage(Room(kGap), 2.5f).losingFirstMoves, 0);
}

TEST(StageGrade, OnlyOneOrderOfTwoMovesWorks) {
  const Grade g = GradeStage(Room(kTwoSteps), 10.0f);
  ASSERT_TRUE(g.solved);
  ASSERT_EQ(g.moves.size(), 2u);
  EXPECT_EQ(g.moves[0].dir, Dir::Left);
  EXPECT_EQ(g.moves[1].dir, Dir::Up);
  EXPECT_EQ(g.firstMoves, 2);  // Stone1 left or down; Stone2 is walled in under the cleaner
  EXPECT_EQ(g.losingFirstMoves, 0);
  EXPECT_EQ(g.orders, 2);
  EXPECT_EQ(g.workingOrders, 1);
  EXPECT_FLOAT_EQ(g.difficulty, 3.3f);  // 2 + 0 + 2 x 1/2 + 3 x 0.1

  // Down first keeps the lion's way open into the second slide, too long for 1.5 s.
  const Grade fast = GradeStage(Room(kTwoSteps), 1.5f);
  EXPECT_EQ(fast.losingFirstMoves, 1);
  EXPECT_FLOAT_EQ(fast.difficulty, 6.5f);  // 2 + 3 x 1/2 + 2 x 1/2 + 3 x 2/3
}

TEST(StageGrade, ALionThatNeverCatchesPutsNoPressure) {
  const Grade g = GradeStage(Room(kGap), std::nullopt);
  ASSERT_TRUE(g.solved);
  EXPECT_EQ(g.losingFirstMoves, 0);
  EXPECT_FLOAT_EQ(g.pressure, 0.0f);
  EXPECT_FLOAT_EQ(g.difficulty, 1.0f);
}

TEST(StageGrade, TheClockCanLeaveNoClearAtAll) {
  // The slide itself takes a second; a lion that catches in less wins whatever is done.
  EXPECT_FALSE(GradeStage(Room(kGap), 0.9f).solved);
}

TEST(StageGrade, SlowerStonesLeaveTheWayOpenLonger) {
  EXPECT_FLOAT_EQ(SlideSeconds(Room(kGap), 0), 1.0f);  // 3 units at 0.05 a frame
  const StageDesc slow = Room(
      kGap, R"( "tune": { "Stone*": { "MOVE_SPEED": 0.1 }, "Stone1": { "MOVE_SPEED": 0.025 } },)");
  EXPECT_FLOAT_EQ(SlideSeconds(slow, 0), 2.0f);  // the stone's own value wins over Stone*
  const Grade g = GradeStage(slow, 10.0f);
  EXPECT_FLOAT_EQ(g.needSeconds, 2.0f);
  EXPECT_FLOAT_EQ(g.pressure, 0.2f);
}

TEST(StageGrade, TheLineAndTheTableNameTheStageAndCarryTheDifficulty) {
  const Grade g = GradeStage(Room(kTwoSteps), 10.0f);
  const std::string line = GradeLine("Stage3", g);
  EXPECT_EQ(line.rfind("Stage3: 2 moves, 0 of 2 first moves lose", 0), 0u) << line;
  EXPECT_NE(line.find("1 of 2 orders work"), std::string::npos) << line;
  EXPECT_NE(line.find("difficulty 3.3"), std::string::npos) << line;
  const std::string table = GradeTable({{"Stage3", g}});
  EXPECT_NE(table.find("| Stage3 | 2 | 0 of 2 | 0 | 1 of 2 | 10.0 s | 1.0 s | 0.10 | 3.3 |"),
            std::string::npos)
      << table;
}

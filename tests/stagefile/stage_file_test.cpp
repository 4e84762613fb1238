// The stage file format: what loads, and how a malformed file is reported.
#include <gtest/gtest.h>

#include "app/scenes/stage_file.h"
#include "app/scenes/stage_solver.h"

using namespace stagefile;

namespace {
std::string Stage(const std::string& gridRows, const std::string& extra = "") {
  return "{\n \"sky\": \"Stage/Sky/Morning\", \"floor\": \"Stage/Floor/Wood\",\n"
         " \"wall\": \"Stage/Wall/Brick\"," + extra + "\n \"grid\": [\n" + gridRows + "\n ]\n}\n";
}
const char* kRoom =
    "  \"#####\",\n"
    "  \"#D.L#\",\n"
    "  \"#.S.#\",\n"
    "  \"#P..#\",\n"
    "  \"#####\"";
}  // namespace

TEST(StageFile, AWellFormedRoomLoadsWithCellCentresOnWholeNumbers) {
  auto r = Parse(Stage(kRoom), "t.json");
  ASSERT_TRUE(r.stage) << r.error;
  const StageDesc& s = *r.stage;
  EXPECT_EQ(s.cols, 5);
  EXPECT_EQ(s.rows, 5);
  ASSERT_EQ(s.stones.size(), 1u);
  EXPECT_EQ(s.stones[0], (GridPos{2, 2}));
  EXPECT_EQ(CellX(s, 2), 0.0f);
  EXPECT_EQ(CellZ(s, 2), 0.0f);
  EXPECT_EQ(CellZ(s, 1), 3.0f);  // row above is farther away
  EXPECT_EQ(CellX(s, 3), 3.0f);
  EXPECT_EQ(CellOf(s, CellX(s, 1), CellZ(s, 3)), (GridPos{1, 3}));
}

TEST(StageFile, MalformedFilesNameTheLineAndWhatWasExpected) {
  const struct {
    std::string text;
    std::string expect;
  } cases[] = {
      {"{ \"sky\": ", "line 1: not valid JSON"},
      {Stage("  \"#####\",\n  \"#P.L\",\n  \"#####\""), "line 6: grid row 2 has 4 cells"},
      {Stage("  \"#####\",\n  \"#P?L#\",\n  \"#####\""), "column 3: unknown cell '?'"},
      {Stage("  \"#####\",\n  \"#P.L.\",\n  \"#####\""), "the room is open here"},
      {Stage("  \"#####\",\n  \"#P..#\",\n  \"#####\""), "exactly one lion"},
      {Stage(kRoom, " \"tune\": {\"Lion\": {\"CHASE_TIMER\": \"slow\"}},"),
       "tune.Lion.CHASE_TIMER must be a number"},
      {Stage(kRoom, " \"hint\": \"Stone7\","), "names no stone"},
      {Stage(kRoom, " \"tune\": {\"Stone2\": {\"MOVE_SPEED\": 1}},"), "names no object"},
      {Stage(kRoom, " \"tune\": {\"Dirt99999999999999999999\": {\"CLEAR_TIME\": 1}},"),
       "tune.Dirt99999999999999999999 names no object"},
      {Stage(kRoom, " \"tune\": {\"Stone+1\": {\"MOVE_SPEED\": 1}},"), "names no object"},
      {Stage(kRoom, " \"tune\": {\"Lion\": {\"SPEED\": 1}},"), "is not a tunable field"},
      {"{\"sky\": \"../../etc/x\", \"floor\": \"a\", \"wall\": \"b\", \"grid\": [\"###\"]}",
       "must stay inside assets/"},
  };
  for (const auto& c : cases) {
    auto r = Parse(c.text, "bad.json");
    EXPECT_FALSE(r.stage) << c.expect;
    EXPECT_NE(r.error.find("bad.json"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
  }
}

TEST(StageSolver, FindsTheShortestWallAndReportsTheUnsolvable) {
  // The stone between the lion's corridor and the cleaner must move up to close the gap.
  auto r = Parse(Stage("  \"#####\",\n"
                       "  \"#L#D#\",\n"
                       "  \"#.#.#\",\n"
                       "  \"#..S#\",\n"
                       "  \"#.#P#\",\n"
                       "  \"#####\""),
                 "s.json");
  ASSERT_TRUE(r.stage) << r.error;
  EXPECT_FALSE(Assess(*r.stage, r.stage->stones).solved());
  auto sol = Solve(*r.stage);
  ASSERT_TRUE(sol.solved);
  ASSERT_EQ(sol.moves.size(), 1u);
  EXPECT_EQ(MovesAsScript(sol.moves)[0], "swipe-object Stone1 left");

  auto open = Parse(Stage("  \"#####\",\n  \"#L.D#\",\n  \"#...#\",\n  \"#P..#\",\n  \"#####\""),
                    "o.json");
  ASSERT_TRUE(open.stage);
  EXPECT_FALSE(Solve(*open.stage).solved);
}

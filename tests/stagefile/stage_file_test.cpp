// The stage file format: what loads, and how a malformed file is reported.
#include <gtest/gtest.h>

#include "engine/core/stop_request.h"
#include "stage/build/stage_file.h"
#include "stage/design/stage_solver.h"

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
      // Every tunable value has a range.
      {Stage(kRoom, " \"tune\": {\"Stone*\": {\"MOVE_SPEED\": -5}},"),
       "tune.Stone*.MOVE_SPEED is -5, expected 0.001 to 3"},
      {Stage(kRoom, " \"tune\": {\"Lion\": {\"CHASE_SPEED\": -1e30}},"),
       "tune.Lion.CHASE_SPEED is -1e+30, expected 0.1 to 20"},
      {Stage(kRoom, " \"tune\": {\"Dirt1\": {\"CLEAR_TIME\": 0}},"),
       "tune.Dirt1.CLEAR_TIME is 0, expected 0.1 to 60"},
      {Stage(kRoom, " \"tune\": {\"Lion\": {\"MASS_SIZE\": 2.5}},"),
       "tune.Lion.MASS_SIZE is 2.5, expected a whole number from 1 to 45"},
      {Stage(kRoom, " \"tune\": {\"Cleaner\": {\"WAIT_TIMER\": 61}},"),
       "tune.Cleaner.WAIT_TIMER is 61, expected 0 to 60"},
      // A grid row that is no string is named at its own line.
      {Stage("  \"#####\",\n  \"#P.L#\",\n  5,\n  \"#####\""), "line 7: grid row 3 must be a string"},
      {Stage("  \"#####\",\n  \"#P.L#\",\n  [\"#\"]"), "line 7: grid row 3 must be a string"},
      // The grid's limits are checked as the rows are read.
      {Stage(std::string(15, ' ') + "\"#####\",\n  \"################\""),
       "line 6: grid row 2 has 16 cells, more than 15"},
      {Stage([] {
         std::string rows;
         for (int r = 0; r < 40; ++r) rows += "  \"###\",\n";
         return rows + "  \"###\"";
       }()),
       "line 20: grid row 16: the grid has more than 15 rows"},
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

TEST(StageFile, TuneValuesAtTheEndsOfTheirRangesLoad) {
  auto r = Parse(Stage(kRoom, " \"tune\": {\"Lion\": {\"MOVE_SPEED\": 0.1, \"MASS_SIZE\": 45},"
                              " \"Stone*\": {\"SLIDE_DISTANCE\": 0}, \"Dirt1\": {\"CLEAR_TIME\": 60}},"),
                 "t.json");
  ASSERT_TRUE(r.stage) << r.error;
  EXPECT_EQ(r.stage->tune.at("Lion").at("MASS_SIZE"), 45);
}

// An input far larger than any stage is refused before it is parsed, whether it comes as text or
// as a file (even one that never ends).
TEST(StageFile, InputPastTheSizeCeilingIsRefused) {
  const std::string big = Stage(kRoom, " \"title\": \"" + std::string(kMaxFileBytes, 'x') + "\",");
  auto r = Parse(big, "big.json");
  EXPECT_FALSE(r.stage);
  EXPECT_EQ(r.error, "big.json: larger than 64 KiB, the most a stage file may hold");
  auto dev = ParseFile("/dev/zero");
  EXPECT_FALSE(dev.stage);
  EXPECT_EQ(dev.error, "/dev/zero: larger than 64 KiB, the most a stage file may hold");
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

  // A run asked to stop ends the search at once.
  engine::RequestStop();
  const SolveResult stopped = Solve(*r.stage);
  engine::ClearStopRequest();
  EXPECT_FALSE(stopped.solved);
  EXPECT_EQ(stopped.statesVisited, 0);

  auto open = Parse(Stage("  \"#####\",\n  \"#L.D#\",\n  \"#...#\",\n  \"#P..#\",\n  \"#####\""),
                    "o.json");
  ASSERT_TRUE(open.stage);
  EXPECT_FALSE(Solve(*open.stage).solved);
}

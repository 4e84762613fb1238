// The stage file format: what loads, and how a malformed file is reported.
#include <gtest/gtest.h>

#include "engine/core/stop_request.h"
#include "stage/builder/stage_file.h"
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
  // With five columns and five rows the middle cell, index 2, is the origin, and cells are 3
  // apart: {1, 3} lies at (-3, -3), and CellOf has to lead back to it.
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

// Every tunable value has a range: characters may stand (speed 0) and wait up to an hour, and
// what would break the game (negative, zero clearing, past a double, no number) is refused.
TEST(StageFile, TuneValuesInsideTheirRangesLoadAndOthersAreRefused) {
  const struct {
    const char* object;
    const char* field;
    const char* value;
    const char* refusal;  // nullptr: it loads
  } cases[] = {
      {"Lion", "MOVE_SPEED", "0", nullptr},
      {"Lion", "MOVE_SPEED", "20", nullptr},
      {"Lion", "MOVE_SPEED", "-0.01", "tune.Lion.MOVE_SPEED is -0.01, expected 0 to 20"},
      {"Lion", "CHASE_SPEED", "0", nullptr},
      {"Lion", "CHASE_SPEED", "-1e30", "tune.Lion.CHASE_SPEED is -1e+30, expected 0 to 20"},
      {"Lion", "CHASE_SPEED", "1e400", "not valid JSON"},
      {"Lion", "CHASE_TIMER", "3600", nullptr},
      {"Lion", "CHASE_TIMER", "3600.5", "tune.Lion.CHASE_TIMER is 3600.5, expected 0 to 3600"},
      {"Lion", "CHASE_TIMER", "\"slow\"", "tune.Lion.CHASE_TIMER must be a number"},
      {"Lion", "WAIT_TIMER", "3600", nullptr},
      {"Lion", "WAIT_TIMER", "-1", "tune.Lion.WAIT_TIMER is -1, expected 0 to 3600"},
      {"Lion", "MASS_SIZE", "45", nullptr},
      {"Lion", "MASS_SIZE", "2.5",
       "tune.Lion.MASS_SIZE is 2.5, expected a whole number from 1 to 45"},
      {"Cleaner", "MOVE_SPEED", "0", nullptr},
      {"Cleaner", "MOVE_SPEED", "null", "tune.Cleaner.MOVE_SPEED must be a number"},
      {"Cleaner", "CLEAN_SPEED", "0", nullptr},
      {"Cleaner", "CLEAN_SPEED", "20.5", "tune.Cleaner.CLEAN_SPEED is 20.5, expected 0 to 20"},
      {"Cleaner", "WAIT_TIMER", "3600", nullptr},
      {"Cleaner", "WAIT_TIMER", "3601", "tune.Cleaner.WAIT_TIMER is 3601, expected 0 to 3600"},
      {"Dirt1", "CLEAR_TIME", "3600", nullptr},
      {"Dirt1", "CLEAR_TIME", "0", "tune.Dirt1.CLEAR_TIME is 0, expected 0.1 to 3600"},
      {"Stone*", "MOVE_SPEED", "-5", "tune.Stone*.MOVE_SPEED is -5, expected 0.001 to 3"},
      {"Stone*", "SLIDE_DISTANCE", "0", nullptr},
  };
  for (const auto& c : cases) {
    const std::string tune =
        std::string(" \"tune\": {\"") + c.object + "\": {\"" + c.field + "\": " + c.value + "}},";
    auto r = Parse(Stage(kRoom, tune), "t.json");
    const std::string what = std::string(c.object) + "." + c.field + " = " + c.value;
    if (!c.refusal) {
      ASSERT_TRUE(r.stage) << what << ": " << r.error;
      EXPECT_EQ(r.stage->tune.at(c.object).at(c.field), std::stod(c.value)) << what;
    } else {
      EXPECT_FALSE(r.stage) << what;
      EXPECT_NE(r.error.find("t.json"), std::string::npos) << r.error;
      EXPECT_NE(r.error.find(c.refusal), std::string::npos) << what << ": " << r.error;
    }
  }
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
  EXPECT_EQ(dev.error, "/dev/zero: not a regular file");
}

// An error quotes what the file says; a control byte in it (a newline that would forge a log
// line, an escape that would reach the terminal) is written as \xNN, as script errors are.
TEST(StageFile, ErrorsEscapeTheControlBytesTheyQuote) {
  auto r = Parse(Stage(kRoom, " \"hint\": \"Stone9\\n[error] forged\\u001b[2J\","),
                 "bad\x01.json");
  ASSERT_FALSE(r.stage);
  for (char c : r.error) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << r.error;
  EXPECT_NE(r.error.find("bad\\x01.json"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Stone9\\x0a[error] forged\\x1b[2J"), std::string::npos) << r.error;
}

// More stones than the navigation can cut in (its 128 obstacles) would play with stones the
// characters walk through: such a stage is refused when it is read.
TEST(StageFile, MoreStonesThanTheNavigationCarriesAreRefused) {
  auto room = [](int stones) {
    std::string rows = "  \"###############\"";
    int placed = 0;
    for (int y = 0; y < 13; ++y) {
      std::string row = "#";
      for (int x = 0; x < 13; ++x) {
        char c = '.';
        if (y == 0 && x == 0) c = 'P';
        else if (y == 0 && x == 2) c = 'L';
        else if (y == 12 && x == 12) c = 'D';
        else if (y >= 2 && placed < stones) c = 'S', ++placed;
        row += c;
      }
      rows += ",\n  \"" + row + "#\"";
    }
    return rows + ",\n  \"###############\"";
  };
  EXPECT_TRUE(Parse(Stage(room(128)), "t.json").stage) << Parse(Stage(room(128)), "t.json").error;
  auto r = Parse(Stage(room(129)), "t.json");
  EXPECT_FALSE(r.stage);
  EXPECT_EQ(r.error, "t.json: 129 stones, at most 128 (the navigation's obstacles)");
}

// A large open room with many stones branches so widely that a search over it would fill the
// memory: the solver holds at most its bound of configurations and says it gave up.
TEST(StageSolver, AWideOpenRoomStopsAtTheBoundOfStatesKept) {
  std::string rows = "  \"###############\"";
  for (int y = 0; y < 13; ++y) {
    std::string row = "#";
    for (int x = 0; x < 13; ++x)
      row += y == 6 && x == 0 ? 'P' : y == 6 && x == 12 ? 'L' : y == 0 && x == 6 ? 'D'
             : (x % 3 == 1 && y % 3 == 1) ? 'S' : '.';
    rows += ",\n  \"" + row + "#\"";
  }
  rows += ",\n  \"###############\"";
  auto r = Parse(Stage(rows), "open.json");
  ASSERT_TRUE(r.stage) << r.error;
  const SolveResult sol = Solve(*r.stage, 10, 2000);
  EXPECT_FALSE(sol.solved);
  EXPECT_TRUE(sol.exhausted);
  EXPECT_LE(sol.statesKept, 2000);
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

  // A cleaner that never walks to its dirt is a valid file and plainly unsolvable, with nothing
  // searched; one that only wanders at speed 0 still solves.
  auto tuned = [&](const char* field) {
    return Parse(Stage("  \"#####\",\n  \"#L#D#\",\n  \"#.#.#\",\n  \"#..S#\",\n"
                       "  \"#.#P#\",\n  \"#####\"",
                       std::string(" \"tune\": {\"Cleaner\": {\"") + field + "\": 0}},"),
                 "z.json");
  };
  auto standing = tuned("CLEAN_SPEED");
  ASSERT_TRUE(standing.stage) << standing.error;
  const SolveResult never = Solve(*standing.stage);
  EXPECT_FALSE(never.solved);
  EXPECT_EQ(never.never, "the cleaner's CLEAN_SPEED is 0, so it never walks to a dirt spot");
  EXPECT_EQ(never.statesVisited, 0);
  auto wandering = tuned("MOVE_SPEED");
  ASSERT_TRUE(wandering.stage) << wandering.error;
  EXPECT_TRUE(Solve(*wandering.stage).solved);
  EXPECT_TRUE(Solve(*wandering.stage).never.empty());
}

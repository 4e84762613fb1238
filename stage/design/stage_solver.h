#pragma once
// Breadth-first search over stone moves on the grid of a stage file. The grid model: stones,
// walls and the outside block; the cleaner and the lion walk between the four neighbours of a
// cell, and a stone cannot slide into the cell where either of them starts. A configuration solves
// the stage when the lion cannot reach the cleaner and the cleaner can reach every dirt spot (a
// spot under a stone is out of reach). The result is checked in a real headless run by the stage
// checker, since the characters move while the player plays.
#include <string>
#include <vector>

#include "stage/builder/stage_file.h"

namespace stagefile {

enum class Dir { Left, Right, Up, Down };  // screen directions; Up is +Z
const char* DirName(Dir d);

struct Move {
  int stone = 0;  // index into StageDesc::stones (Stone1 is 0)
  Dir dir = Dir::Left;
};

struct SolveResult {
  bool solved = false;
  // The moves keep the lion cut off from the first move on, so a player who makes them in
  // order is never chased after that first move.
  bool safe = false;
  std::vector<Move> moves;  // the shortest list that solves, or the best found
  // Of the best configuration found: dirt spots the cleaner reaches, and whether the lion
  // is cut off.
  int reachableDirt = 0;
  bool lionCutOff = false;
  long long statesVisited = 0;
  // Why no move list can ever clear the stage whatever the grid allows ("" when nothing
  // stands in the way): set from NeverCleared, with nothing searched.
  std::string never;
  // The most configurations held at once, and whether the search stopped at its bound of them
  // before it was through (a stage too open to plan this way).
  long long statesKept = 0;
  bool exhausted = false;
};

// The cell one step from `p` in direction `d`.
GridPos StepFrom(GridPos p, Dir d);

// The slides the grid model allows from a configuration, stone by stone in the order left,
// right, up, down: into a floor cell that holds no stone and is not where the lion or the
// cleaner starts.
std::vector<Move> LegalMoves(const StageDesc& s, const std::vector<GridPos>& stones);

// Whether the configuration of stones (positions in StageDesc::stones order) solves the stage.
struct Assessment {
  bool lionCutOff = false;
  int reachableDirt = 0;
  int totalDirt = 0;
  bool solved() const { return lionCutOff && reachableDirt == totalDirt; }
};
Assessment Assess(const StageDesc& s, const std::vector<GridPos>& stones);

// Why the stage's tuned values keep it from ever being cleared, whatever the player does: a
// cleaner that never walks to a dirt spot (CLEAN_SPEED 0). "" when nothing does; the file is
// valid either way.
std::string NeverCleared(const StageDesc& s);

// Searches first for a safe move list (the lion stays cut off from the first move on), then
// for any list; the shortest of the first kind found is returned.
SolveResult Solve(const StageDesc& s, int maxDepth = 10, long long maxStates = 200000);

// The moves as script lines ("swipe-object Stone2 left") for the automation language.
std::vector<std::string> MovesAsScript(const std::vector<Move>& moves);

}  // namespace stagefile

#pragma once
// How hard a stage is, read off the grid model of the stage solver (stage_solver.h) and the
// time the lion takes to catch the cleaner when nobody touches anything (measured in a real run
// by the caller, app/automation/catch_time.h): the fewest moves of a clear, the first moves
// that lose, how many orders of the shortest move list work, and the time pressure, folded into
// one difficulty number. docs/stages.md gives the formula.
//
// Time in the model: the configuration before a slide stands for as long as that slide takes
// (the stone's MOVE_LENGH / MOVE_SPEED frames at 60 frames a second, one second untuned). The
// lion wins when its way to the cleaner stays open for the catch time in one stretch (a stone
// that cuts the way restarts its countdown); a move list clears when it ends in a configuration
// that solves the stage (Assess) without the lion winning on the way.
#include <optional>
#include <string>
#include <vector>

#include "stage/builder/stage_file.h"
#include "stage/design/stage_solver.h"

namespace stagefile {

struct Grade {
  bool solved = false;      // a clear in time was found
  std::vector<Move> moves;  // the shortest clear in time (the first found of that length)
  int firstMoves = 0;       // slides the grid allows at the start
  // First moves after which no clear in time is left: the lion gets through before the way
  // can be shut, or a spot can never be reached again.
  int losingFirstMoves = 0;
  // Of those, the ones that look like progress: they shut the lion out or open a dirt spot.
  int temptingLosers = 0;
  std::vector<Move> tempting;         // those moves, in the order of LegalMoves
  long long orders = 0;               // distinct orders of `moves`
  long long workingOrders = 0;        // of those, the ones that clear in time
  std::optional<float> catchSeconds;  // the lion's catch left alone; nothing: it never catches
  float needSeconds = 0;              // the longest stretch the lion's way stays open along `moves`
  float pressure = 0;  // needSeconds / catchSeconds (at most 1); 0 when it never catches
  float difficulty = 0;
};

Grade GradeStage(const StageDesc& s, std::optional<float> catchSeconds, int maxDepth = 10,
                 long long maxStates = 200000);

// Game seconds one slide of the stone takes: its tuned MOVE_LENGH / MOVE_SPEED frames at 60
// frames a second.
float SlideSeconds(const StageDesc& s, int stone);

// moves + 3 x losing / first moves + 2 x (1 - working / orders) + 3 x pressure, to one decimal.
float Difficulty(const Grade& g);

// One line: "Stage4: 2 moves, 1 of 6 first moves lose (1 tempting: Stone2 up), ...
// difficulty 3.5".
std::string GradeLine(const std::string& name, const Grade& g);

// The grades as a Markdown table, one row per stage.
std::string GradeTable(const std::vector<std::pair<std::string, Grade>>& grades);

}  // namespace stagefile

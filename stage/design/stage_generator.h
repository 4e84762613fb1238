#pragma once
// Proposes new stages of a wanted difficulty (docs/stages.md, "Generating stages").
//
// Requirements: every proposal is a valid stage file in the shipped stages' style (a room of
// 5 columns by 6 to 8 rows, a title, a sky, floor and wall of the art kit's), the grid solver
// clears it and its grade on the model (stage_grade.h) lies near the wanted difficulty, with a
// tempting first move that loses from difficulty 3 up. The same seed gives the same proposals in
// the same order. Time and memory are bounded by counts, never by the clock: each climb takes
// at most `stepsPerClimb` edits and each grade at most `maxStates` configurations per search.
//
// Assumption: the lion's catch time left alone comes from a real run, which this cannot make
// (it would need the game); the climb uses a stand-in (AssumedCatch) and the caller, who can
// measure, hands the measured time to Retune, which resets the lion's countdown to bring the
// grade back to the target.
//
// Algorithm: a climb. A random room (walls, the two characters, stones, dirt) is edited one
// step at a time (two cells swapped, one cell changed, the countdown or the stones' speed
// nudged); an edit is kept when it leaves the grade no farther from the target, else undone.
// A climb ends when the grade is within `closeEnough` of the target, or fails after its steps.
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "stage/builder/stage_file.h"
#include "stage/design/stage_grade.h"
#include "stage/design/stage_text.h"

namespace stagefile {

struct GeneratorSettings {
  float difficulty = 5.0f;
  uint64_t seed = 1;
  int stepsPerClimb = 300;
  long long maxStates = 4000;  // per search of a grade on the way (the final grade is the caller's)
  float closeEnough = 0.4f;    // of the model's grade; the real one may still move a little
};

struct Proposal {
  StageDraft draft;
  StageDesc stage;  // the draft as parsed
  Grade grade;      // on the model, with the catch time below
  std::optional<float> assumedCatch;
};

class StageGenerator {
 public:
  explicit StageGenerator(GeneratorSettings settings);

  // One climb from a fresh random room; nothing when it fell short of the target or ended on a
  // room proposed before (or its mirror image).
  std::optional<Proposal> Climb();

  // The proposal with the lion's countdown set so that the grade, with the catch time measured
  // as `measured` (nothing: never) and shifted one for one with the countdown, comes nearest to
  // the target. The countdown stays within 0.5 to 8 seconds, in quarter seconds.
  Proposal Retune(const Proposal& p, std::optional<float> measured) const;

  // Whether a grade is what was asked for: cleared, within half a point, and from difficulty 3
  // up with a tempting first move that loses.
  bool Fits(const Grade& g) const;

  // The stand-in for the catch time left alone: nothing when the grid model has the lion cut
  // off at the start (nobody moves a stone), else the countdown plus a second and half a
  // second per cell of the lion's way to the cleaner.
  static std::optional<float> AssumedCatch(const StageDesc& s);

  int climbs() const { return climbs_; }

 private:
  struct Scored;
  StageDraft RandomRoom();
  std::optional<Scored> Score(const StageDraft& d) const;
  bool Mutate(StageDraft& d);
  int Below(int n);  // a uniform whole number in [0, n)

  GeneratorSettings settings_;
  std::mt19937_64 random_;
  std::set<std::vector<std::string>> proposed_;
  int climbs_ = 0;
};

}  // namespace stagefile

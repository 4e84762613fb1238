/*
 * Searches for stages by hill climbing over character grids. Each draft is written out as stage
 * text, parsed back and graded, and its score is the distance of that grade from the wanted
 * difficulty plus penalties. Climb starts from a random room and keeps edits that do not raise the
 * score until it is close enough; Retune later sweeps only the countdown against a measured catch
 * time. The random draws come from one seeded engine, so adding or removing a draw shifts whatever
 * is drawn after it. Grids handed out are remembered with their mirror images for the generator's
 * lifetime.
 */
#include "stage/design/stage_generator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "stage/builder/stage_builder.h"
#include "stage/design/stage_solver.h"
#include "stage/play/lion_manager.h"

namespace stagefile {
namespace {

// The shipped rooms' shape: five columns (three to walk in) fit the portrait view, and six to
// eight rows.
constexpr int kCols = 5;
constexpr int kMinRows = 6, kMaxRows = 8;
// A stone over dirt ('X') counts toward both limits.
constexpr int kMaxStones = 6, kMaxDirt = 3;
constexpr int kMaxDepth = 8;
// Quarters are exact in binary, so repeated steps gather no rounding error. This range is
// Retune's; Mutate keeps to a narrower one.
constexpr double kCountdownStep = 0.25, kMinCountdown = 0.5, kMaxCountdown = 8.0;
// The stones' speeds of the shipped stages, units a frame: one second a slide, then slower.
constexpr double kStoneSpeeds[] = {0.05, 0.0375, 0.025};

const char* const kSkies[] = {"Stage/Sky/Morning", "Stage/Sky/Noon", "Stage/Sky/Evening",
                              "Stage/Sky/Night"};
const char* const kFloors[] = {"Stage/Floor/Wood", "Stage/Floor/Tiles", "Stage/Floor/Grass",
                               "Stage/Floor/Carpet"};
const char* const kWalls[] = {"Stage/Wall/Brick", "Stage/Wall/Hedge", "Stage/Wall/Stone",
                              "Stage/Wall/Plaster"};
const char* const kTitleWords[] = {"Quiet",  "Narrow", "Hidden", "Crooked", "Long",   "Hollow",
                                   "Silent", "Tight",  "Broken", "Lonely",  "Sleepy", "Shady"};
const char* const kTitlePlaces[] = {"Hall",  "Corner", "Passage", "Yard", "Pantry",  "Cellar",
                                    "Court", "Lane",   "Landing", "Nook", "Gallery", "Alcove"};

// A draft without an override has the countdown of a default LionManager.
double Countdown(const StageDraft& d) {
  const LionManager untuned;
  auto lion = d.tune.find("Lion");
  if (lion == d.tune.end()) return untuned.CHASE_TIMER;
  auto f = lion->second.find("CHASE_TIMER");
  return f == lion->second.end() ? untuned.CHASE_TIMER : f->second;
}

void SetCountdown(StageDraft& d, double t) {
  d.tune["Lion"]["CHASE_TIMER"] = t;
}

// A "Stone*" entry must hold MOVE_SPEED, or at() throws; SetStoneSpeed therefore removes the entry
// whole.
double StoneSpeed(const StageDraft& d) {
  auto stones = d.tune.find("Stone*");
  return stones == d.tune.end() ? kStoneSpeeds[0] : stones->second.at("MOVE_SPEED");
}

// The first speed is stored as no override at all, which relies on an untuned stone moving at that
// speed.
void SetStoneSpeed(StageDraft& d, double v) {
  if (v == kStoneSpeeds[0]) {
    d.tune.erase("Stone*");
  } else {
    d.tune["Stone*"]["MOVE_SPEED"] = v;
  }
}

int Count(const StageDraft& d, std::initializer_list<char> of) {
  int n = 0;
  for (const std::string& row : d.grid)
    for (char c : row) n += std::find(of.begin(), of.end(), c) != of.end();
  return n;
}

// Every cell that is not a wall joins every other one when the stones are taken away: one room,
// not two rooms drawn on one grid.
bool OneRoom(const StageDraft& d) {
  const int rows = static_cast<int>(d.grid.size());
  std::vector<std::vector<bool>> seen(static_cast<size_t>(rows), std::vector<bool>(kCols));
  auto open = [&](int c, int r) {
    return r >= 0 && r < rows && c >= 0 && c < kCols &&
           d.grid[static_cast<size_t>(r)][static_cast<size_t>(c)] != '#';
  };
  std::deque<std::pair<int, int>> q;
  int total = 0;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (open(c, r)) {
        ++total;
        // Only the first open cell seeds the search: nothing is popped in this loop, so the queue
        // stays non-empty afterwards.
        if (q.empty()) {
          q.push_back({c, r});
          seen[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
        }
      }
  int reached = 0;
  while (!q.empty()) {
    auto [c, r] = q.front();
    q.pop_front();
    ++reached;
    const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int nc = c + dc[k], nr = r + dr[k];
      // The bounds test in open() must come first, as it guards the index into seen.
      if (!open(nc, nr) || seen[static_cast<size_t>(nr)][static_cast<size_t>(nc)]) continue;
      seen[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = true;
      q.push_back({nc, nr});
    }
  }
  return reached == total;
}

// Grid steps of the lion's way to the cleaner around walls and stones; nothing when cut off.
std::optional<int> LionSteps(const StageDesc& s) {
  std::set<GridPos> seen{s.lion};
  std::deque<std::pair<GridPos, int>> q{{s.lion, 0}};
  while (!q.empty()) {
    auto [p, n] = q.front();
    q.pop_front();
    // The queue hands out cells in order of distance, so the first arrival is by a shortest way.
    // Dirt and pick-ups do not block it.
    if (p == s.cleaner) return n;
    for (Dir d : {Dir::Left, Dir::Right, Dir::Up, Dir::Down}) {
      const GridPos next = StepFrom(p, d);
      const Cell c = s.at(next);
      if (c == Cell::Wall || c == Cell::Void || c == Cell::Stone || c == Cell::StoneOnDirt ||
          !seen.insert(next).second)
        continue;
      q.push_back({next, n + 1});
    }
  }
  return std::nullopt;
}

std::vector<std::string> Mirrored(std::vector<std::string> grid) {
  for (std::string& row : grid) std::reverse(row.begin(), row.end());
  return grid;
}

}  // namespace

struct StageGenerator::Scored {
  StageDesc stage;
  Grade grade;
  std::optional<float> catchSeconds;
  double score = 0;  // how far from the target: 0 is on it
};

StageGenerator::StageGenerator(GeneratorSettings settings)
    : settings_(settings), random_(settings.seed) {}

// For n of 1 or less it returns 0 without drawing, so such a call does not advance the sequence.
int StageGenerator::Below(int n) {
  // Plain modulo over the 64-bit engine, whose output the standard fixes: the same seed draws
  // the same rooms with any standard library.
  return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<uint64_t>(n));
}

std::optional<float> StageGenerator::AssumedCatch(const StageDesc& s) {
  const std::optional<int> steps = LionSteps(s);
  if (!steps) return std::nullopt;
  const LionManager untuned;
  const double countdown = Tuned(s, "Lion", "", "CHASE_TIMER", untuned.CHASE_TIMER);
  // A countdown of 2 seconds and a way of 6 steps give 2 + 1 + 3 = 6 seconds.
  return static_cast<float>(countdown + 1.0 + 0.5 * *steps);
}

// Grades are rounded to tenths, so one exactly half a point off can come out a hair over 0.5 in
// float; the 1e-4 still admits it. An empty move list means the stage is solved before anyone
// moves, which does not count as a fit.
bool StageGenerator::Fits(const Grade& g) const {
  return g.solved && !g.moves.empty() &&
         std::abs(g.difficulty - settings_.difficulty) <= 0.5f + 1e-4f &&
         (settings_.difficulty < 3.0f || g.temptingLosers >= 1);
}

StageDraft StageGenerator::RandomRoom() {
  StageDraft d;
  d.title = std::string(kTitleWords[Below(std::size(kTitleWords))]) + " " +
            kTitlePlaces[Below(std::size(kTitlePlaces))];
  d.sky = kSkies[Below(std::size(kSkies))];
  d.floor = kFloors[Below(std::size(kFloors))];
  d.wall = kWalls[Below(std::size(kWalls))];
  const int rows = kMinRows + Below(kMaxRows - kMinRows + 1);
  // Starts as solid wall and opens inner cells only, so the border stays closed; Mutate keeps to
  // the inner cells too.
  d.grid.assign(static_cast<size_t>(rows), std::string(kCols, '#'));
  std::vector<std::pair<int, int>> inner;
  for (int r = 1; r < rows - 1; ++r)
    for (int c = 1; c < kCols - 1; ++c) {
      inner.push_back({c, r});
      d.grid[static_cast<size_t>(r)][static_cast<size_t>(c)] = Below(5) == 0 ? '#' : '.';
    }
  // The characters, the stones and the dirt on distinct cells, each on floor.
  std::vector<char> pieces{'P', 'L'};
  // Two to four loose stones, then one or two dirt spots, each with a one in three chance of a
  // stone on top. The most this gives is 4 + 2 = 6 stones, just within kMaxStones.
  for (int i = 0, n = 2 + Below(3); i < n; ++i) pieces.push_back('S');
  for (int i = 0, n = 1 + Below(2); i < n; ++i) pieces.push_back(Below(3) == 0 ? 'X' : 'D');
  for (char piece : pieces) {
    // At most seven of at least twelve inner cells are taken at this point, so a free one exists
    // and fifty draws nearly always hit it. If they all miss, the piece is left out.
    for (int tries = 0; tries < 50; ++tries) {
      auto [c, r] = inner[static_cast<size_t>(Below(static_cast<int>(inner.size())))];
      char& cell = d.grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (cell != '.' && cell != '#') continue;
      cell = piece;
      break;
    }
  }
  const LionManager untuned;
  SetCountdown(d, untuned.CHASE_TIMER);
  return d;
}

// May return false after it has already changed the draft, when the closing check fails, so the
// caller must pass a copy it can throw away.
bool StageGenerator::Mutate(StageDraft& d) {
  const int rows = static_cast<int>(d.grid.size());
  auto randomInner = [&]() -> char& {
    const int c = 1 + Below(kCols - 2), r = 1 + Below(rows - 2);
    return d.grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
  };
  // Out of ten draws, five swap cells, three replace one, one changes the countdown and one the
  // stone speed.
  switch (Below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: {  // two cells change places: a piece moves, or a wall does
      char& a = randomInner();
      char& b = randomInner();
      // Also catches the same cell drawn twice; swapping equal characters would waste a grading.
      if (a == b) return false;
      std::swap(a, b);
      break;
    }
    case 5:
    case 6:
    case 7: {  // one cell becomes something else
      char& a = randomInner();
      // Overwriting a character would lose it, since the kinds below cannot bring one back.
      if (a == 'P' || a == 'L') return false;
      const char kinds[] = {'.', '#', 'S', 'D', 'X'};
      const char k = kinds[Below(std::size(kinds))];
      if (k == a) return false;
      a = k;
      break;
    }
    case 8: {  // the lion's countdown a quarter second shorter or longer
      const double t = Countdown(d) + (Below(2) ? kCountdownStep : -kCountdownStep);
      if (t < 1.0 || t > 5.0) return false;
      SetCountdown(d, t);
      break;
    }
    default: {  // the stones one speed slower or faster
      const double v = StoneSpeed(d);
      // Exact comparison of doubles works here because speeds are copied from this table, never
      // computed.
      const auto* at = std::find(std::begin(kStoneSpeeds), std::end(kStoneSpeeds), v);
      const int i = static_cast<int>(at - std::begin(kStoneSpeeds));
      const int next = i + (Below(2) ? 1 : -1);
      if (next < 0 || next >= static_cast<int>(std::size(kStoneSpeeds))) return false;
      SetStoneSpeed(d, kStoneSpeeds[next]);
      break;
    }
  }
  const int stones = Count(d, {'S', 'X'}), dirt = Count(d, {'D', 'X'});
  return stones >= 1 && stones <= kMaxStones && dirt >= 1 && dirt <= kMaxDirt && OneRoom(d);
}

// Goes through the same text and parser as a stage file, so a draft the parser refuses gets no
// score at all.
std::optional<StageGenerator::Scored> StageGenerator::Score(const StageDraft& d) const {
  ParseResult parsed = Parse(StageText(d), "generated");
  if (!parsed.stage) return std::nullopt;
  Scored s;
  s.stage = std::move(*parsed.stage);
  s.catchSeconds = AssumedCatch(s.stage);
  s.grade = GradeStage(s.stage, s.catchSeconds, kMaxDepth, settings_.maxStates);
  if (!s.grade.solved) {
    // Unsolved rooms all score the same, so a climb can drift among them on equal scores until an
    // edit produces a solvable one.
    s.score = 50;  // no clear in time
  } else if (s.grade.moves.empty()) {
    s.score = 60;  // it clears by itself
  } else {
    s.score = std::abs(s.grade.difficulty - settings_.difficulty);
    // With the default closeEnough of 0.4, this full point alone keeps a climb from ending on such
    // a room.
    if (settings_.difficulty >= 3.0f && s.grade.temptingLosers == 0) s.score += 1.0;
  }
  return s;
}

std::optional<Proposal> StageGenerator::Climb() {
  ++climbs_;
  StageDraft d = RandomRoom();
  std::optional<Scored> at = Score(d);
  // RandomRoom does not check that its cells connect, so rooms are redrawn up to twenty times.
  // From here on Mutate refuses edits that split the room.
  for (int tries = 0; (!at || !OneRoom(d)) && tries < 20; ++tries) {
    d = RandomRoom();
    at = Score(d);
  }
  if (!at || !OneRoom(d)) return std::nullopt;
  // Refused and rejected edits use up steps too, which bounds the work of a climb.
  for (int step = 0; step < settings_.stepsPerClimb && at->score > settings_.closeEnough; ++step) {
    StageDraft next = d;
    if (!Mutate(next)) continue;
    std::optional<Scored> scored = Score(next);
    // No farther from the target: sideways steps let the climb cross a level stretch.
    if (!scored || scored->score > at->score) continue;
    d = std::move(next);
    at = std::move(scored);
  }
  if (at->score > settings_.closeEnough) return std::nullopt;
  // Only the grid is compared: the same layout with another title, countdown or stone speed counts
  // as already proposed.
  if (!proposed_.insert(d.grid).second) return std::nullopt;
  proposed_.insert(Mirrored(d.grid));
  return Proposal{d, std::move(at->stage), std::move(at->grade), at->catchSeconds};
}

// Tries the 31 countdowns from 0.5 to 8 seconds and grades each one afresh; grid and stone speed
// stay as they were.
Proposal StageGenerator::Retune(const Proposal& p, std::optional<float> measured) const {
  // Left alone, a lion cut off never catches, whatever its countdown.
  if (!measured) return p;
  const double t0 = Countdown(p.draft);
  std::optional<Proposal> best;
  double bestScore = 0;
  for (double t = kMinCountdown; t <= kMaxCountdown + 1e-9; t += kCountdownStep) {
    StageDraft d = p.draft;
    SetCountdown(d, t);
    ParseResult parsed = Parse(StageText(d), "generated");
    if (!parsed.stage) continue;
    // Measured 6.0 seconds at a countdown of 3.0, a countdown of 2.5 is graded with a catch at
    // 5.5.
    const float shifted = static_cast<float>(*measured + (t - t0));
    if (shifted <= 0.0f) continue;
    Grade g = GradeStage(*parsed.stage, shifted, kMaxDepth, settings_.maxStates);
    // The 100 lets an unsolved candidate win only when no solved one lies nearer the target.
    double score =
        g.solved && !g.moves.empty() ? std::abs(g.difficulty - settings_.difficulty) : 100.0;
    if (settings_.difficulty >= 3.0f && g.temptingLosers == 0) score += 1.0;
    // Ties go to the countdown nearest the one the climb chose.
    score += std::abs(t - t0) * 1e-3;
    if (!best || score < bestScore) {
      bestScore = score;
      best = Proposal{std::move(d), std::move(*parsed.stage), std::move(g), shifted};
    }
  }
  // When no countdown gave a valid stage with a positive catch time, the proposal comes back
  // unchanged.
  return best ? *best : p;
}

}  // namespace stagefile

#include "stage/design/stage_grade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <set>
#include <sstream>
#include <utility>

#include "stage/builder/stage_builder.h"
#include "stage/play/piece_manager.h"

namespace stagefile {
namespace {

constexpr float kFramesPerSecond = 60.0f;

// Where the model stands: the stones, and how long the lion's way has been open in one stretch.
struct Moment {
  std::vector<GridPos> stones;
  float open = 0.0f;
};

// The slide `m` from `now`: the configuration before it stands for the slide's time. False when
// the lion's stretch reaches the catch time during the slide.
bool Slide(const StageDesc& s, const Moment& now, const Move& m, std::optional<float> catchSeconds,
           Moment* next) {
  const bool lionThrough = !Assess(s, now.stones).lionCutOff;
  next->stones = now.stones;
  GridPos& stone = next->stones[static_cast<size_t>(m.stone)];
  stone = StepFrom(stone, m.dir);
  next->open = lionThrough ? now.open + SlideSeconds(s, m.stone) : 0.0f;
  return !catchSeconds || next->open < *catchSeconds;
}

// The shortest move list from `start` that ends in a solved configuration without the lion
// winning on the way. Nothing when there is none within the limits.
std::optional<std::vector<Move>> ShortestInTime(const StageDesc& s, const Moment& start,
                                                std::optional<float> catchSeconds, int maxDepth,
                                                long long maxStates) {
  if (Assess(s, start.stones).solved()) return std::vector<Move>{};
  struct Node {
    Moment at;
    int parent;
    Move move;
    int depth;
  };
  std::vector<Node> nodes{{start, -1, {}, 0}};
  // The stretch in whole milliseconds, so equal moments compare equal.
  auto key = [](const Moment& m) {
    return std::make_pair(m.stones, static_cast<long long>(std::lround(m.open * 1000.0f)));
  };
  std::set<std::pair<std::vector<GridPos>, long long>> seen{key(start)};
  for (size_t i = 0; i < nodes.size() && static_cast<long long>(i) < maxStates; ++i) {
    if (nodes[i].depth >= maxDepth) continue;
    for (const Move& m : LegalMoves(s, nodes[i].at.stones)) {
      Moment next;
      if (!Slide(s, nodes[i].at, m, catchSeconds, &next) || !seen.insert(key(next)).second)
        continue;
      nodes.push_back({next, static_cast<int>(i), m, nodes[i].depth + 1});
      if (!Assess(s, next.stones).solved()) continue;
      std::vector<Move> moves;
      for (int n = static_cast<int>(nodes.size()) - 1; nodes[static_cast<size_t>(n)].parent >= 0;
           n = nodes[static_cast<size_t>(n)].parent)
        moves.push_back(nodes[static_cast<size_t>(n)].move);
      std::reverse(moves.begin(), moves.end());
      return moves;
    }
  }
  return std::nullopt;
}

// Plays `moves` from the start; the longest stretch of the lion's way open, or nothing when a
// slide is not allowed, the lion wins or the end does not solve the stage.
std::optional<float> PlayInTime(const StageDesc& s, const std::vector<Move>& moves,
                                std::optional<float> catchSeconds) {
  Moment now{s.stones, 0.0f};
  float longest = 0.0f;
  for (const Move& m : moves) {
    const std::vector<Move> legal = LegalMoves(s, now.stones);
    if (std::none_of(legal.begin(), legal.end(),
                     [&](const Move& l) { return l.stone == m.stone && l.dir == m.dir; }))
      return std::nullopt;
    Moment next;
    if (!Slide(s, now, m, catchSeconds, &next)) return std::nullopt;
    now = std::move(next);
    longest = std::max(longest, now.open);
  }
  if (!Assess(s, now.stones).solved()) return std::nullopt;
  return longest;
}

std::string Fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

}  // namespace

float SlideSeconds(const StageDesc& s, int stone) {
  const PieceManager untuned;
  const std::string name = "Stone" + std::to_string(stone + 1);
  const double speed = Tuned(s, name, "Stone*", "MOVE_SPEED", untuned.MOVE_SPEED);
  const double length = Tuned(s, name, "Stone*", "MOVE_LENGH", untuned.MOVE_LENGH);
  if (speed <= 0.0) return 0.0f;
  // The stone steps MOVE_SPEED a frame and lands on the frame that covers the rest.
  return static_cast<float>(std::ceil(length / speed - 1e-6) / kFramesPerSecond);
}

float Difficulty(const Grade& g) {
  const double losing = g.firstMoves ? static_cast<double>(g.losingFirstMoves) / g.firstMoves : 0.0;
  const double orderMatters =
      g.orders ? 1.0 - static_cast<double>(g.workingOrders) / static_cast<double>(g.orders) : 0.0;
  const double d =
      static_cast<double>(g.moves.size()) + 3.0 * losing + 2.0 * orderMatters + 3.0 * g.pressure;
  return static_cast<float>(std::round(d * 10.0) / 10.0);
}

Grade GradeStage(const StageDesc& s, std::optional<float> catchSeconds, int maxDepth,
                 long long maxStates) {
  Grade g;
  g.catchSeconds = catchSeconds;
  if (!NeverCleared(s).empty()) return g;
  const Moment start{s.stones, 0.0f};
  auto shortest = ShortestInTime(s, start, catchSeconds, maxDepth, maxStates);
  if (!shortest) return g;
  g.solved = true;
  g.moves = *shortest;

  // A wasted first move can always be slid back, so the continuation gets the depth of the
  // shortest clear and two moves more at least: no first move loses to the depth limit alone.
  const int depthAfter = std::max(maxDepth, static_cast<int>(g.moves.size()) + 2);
  const Assessment before = Assess(s, s.stones);
  for (const Move& m : LegalMoves(s, s.stones)) {
    ++g.firstMoves;
    Moment next;
    const bool lost = !Slide(s, start, m, catchSeconds, &next) ||
                      !ShortestInTime(s, next, catchSeconds, depthAfter, maxStates);
    if (!lost) continue;
    ++g.losingFirstMoves;
    const Assessment after = Assess(s, next.stones);
    if ((after.lionCutOff && !before.lionCutOff) || after.reachableDirt > before.reachableDirt) {
      ++g.temptingLosers;
      g.tempting.push_back(m);
    }
  }

  std::vector<Move> order = g.moves;
  auto less = [](const Move& a, const Move& b) {
    return std::make_pair(a.stone, a.dir) < std::make_pair(b.stone, b.dir);
  };
  std::sort(order.begin(), order.end(), less);
  do {
    ++g.orders;
    if (PlayInTime(s, order, catchSeconds)) ++g.workingOrders;
  } while (std::next_permutation(order.begin(), order.end(), less));

  g.needSeconds = PlayInTime(s, g.moves, catchSeconds).value_or(0.0f);
  if (catchSeconds && *catchSeconds > 0.0f)
    g.pressure = std::min(1.0f, g.needSeconds / *catchSeconds);
  g.difficulty = Difficulty(g);
  return g;
}

std::string GradeLine(const std::string& name, const Grade& g) {
  std::ostringstream os;
  os << name << ": ";
  if (!g.solved) {
    os << "no clear in time found";
    return os.str();
  }
  os << g.moves.size() << (g.moves.size() == 1 ? " move" : " moves") << ", " << g.losingFirstMoves
     << " of " << g.firstMoves << " first moves lose (" << g.temptingLosers << " tempting";
  for (size_t i = 0; i < g.tempting.size(); ++i)
    os << (i ? ", " : ": ") << "Stone" << g.tempting[i].stone + 1 << " "
       << DirName(g.tempting[i].dir);
  os << "), " << g.workingOrders << " of " << g.orders << " orders work, the lion catches in "
     << (g.catchSeconds ? Fixed(*g.catchSeconds, 1) + " s" : std::string("never"))
     << " left alone, the solution leaves its way open " << Fixed(g.needSeconds, 1)
     << " s (pressure " << Fixed(g.pressure, 2) << "), difficulty " << Fixed(g.difficulty, 1);
  return os.str();
}

std::string GradeTable(const std::vector<std::pair<std::string, Grade>>& grades) {
  std::ostringstream os;
  os << "| stage | moves | first moves that lose | tempting | orders that work | catch left "
        "alone | way open | pressure | difficulty |\n"
     << "| --- | --- | --- | --- | --- | --- | --- | --- | --- |\n";
  for (const auto& [name, g] : grades) {
    if (!g.solved) {
      os << "| " << name << " | no clear in time | | | | | | | |\n";
      continue;
    }
    os << "| " << name << " | " << g.moves.size() << " | " << g.losingFirstMoves << " of "
       << g.firstMoves << " | " << g.temptingLosers << " | " << g.workingOrders << " of "
       << g.orders << " | "
       << (g.catchSeconds ? Fixed(*g.catchSeconds, 1) + " s" : std::string("never")) << " | "
       << Fixed(g.needSeconds, 1) << " s | " << Fixed(g.pressure, 2) << " | "
       << Fixed(g.difficulty, 1) << " |\n";
  }
  return os.str();
}

}  // namespace stagefile

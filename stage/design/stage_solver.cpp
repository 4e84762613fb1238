#include "stage/design/stage_solver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_set>

#include "engine/core/stop_request.h"
#include "stage/builder/stage_builder.h"
#include "stage/play/human_manager.h"

namespace stagefile {

GridPos StepFrom(GridPos p, Dir d) {
  switch (d) {
    case Dir::Left: return {p.col - 1, p.row};
    case Dir::Right: return {p.col + 1, p.row};
    case Dir::Up: return {p.col, p.row - 1};  // row 0 is the far edge (+Z, up the screen)
    case Dir::Down: return {p.col, p.row + 1};
  }
  return p;
}

namespace {

bool Walkable(const StageDesc& s, GridPos p) {
  const Cell c = s.at(p);
  return c != Cell::Wall && c != Cell::Void;
}

bool HasStone(const std::vector<GridPos>& stones, GridPos p) {
  for (const GridPos& q : stones)
    if (q == p) return true;
  return false;
}

// The cells the cleaner's region covers, one flag a cell (row by row): a flat grid rather than
// a set, since the solver and the grader flood every configuration they visit.
struct Region {
  int cols = 0;
  std::vector<uint8_t> in;
  bool has(GridPos p) const { return in[static_cast<size_t>(p.row * cols + p.col)] != 0; }
};

Region Flood(const StageDesc& s, const std::vector<GridPos>& stones, GridPos from) {
  Region region{s.cols, std::vector<uint8_t>(static_cast<size_t>(s.cols * s.rows), 0)};
  if (HasStone(stones, from)) return region;
  std::vector<GridPos> q{from};
  q.reserve(region.in.size());
  region.in[static_cast<size_t>(from.row * s.cols + from.col)] = 1;
  for (size_t head = 0; head < q.size(); ++head) {
    const GridPos p = q[head];
    for (Dir d : {Dir::Left, Dir::Right, Dir::Up, Dir::Down}) {
      GridPos n = StepFrom(p, d);
      if (!Walkable(s, n) || region.has(n) || HasStone(stones, n)) continue;
      region.in[static_cast<size_t>(n.row * s.cols + n.col)] = 1;
      q.push_back(n);
    }
  }
  return region;
}

}  // namespace

const char* DirName(Dir d) {
  switch (d) {
    case Dir::Left: return "left";
    case Dir::Right: return "right";
    case Dir::Up: return "up";
    case Dir::Down: return "down";
  }
  return "?";
}

Assessment Assess(const StageDesc& s, const std::vector<GridPos>& stones) {
  Assessment a;
  a.totalDirt = static_cast<int>(s.dirts.size());
  const Region region = Flood(s, stones, s.cleaner);
  a.lionCutOff = !region.has(s.lion);
  for (const GridPos& d : s.dirts)
    if (region.has(d)) ++a.reachableDirt;
  return a;
}

std::vector<Move> LegalMoves(const StageDesc& s, const std::vector<GridPos>& stones) {
  std::vector<Move> out;
  for (size_t i = 0; i < stones.size(); ++i) {
    for (Dir d : {Dir::Left, Dir::Right, Dir::Up, Dir::Down}) {
      const GridPos t = StepFrom(stones[i], d);
      // A stone's block ray stops at a character, so a slide into the cell where the lion or
      // the cleaner stands is refused in the real game.
      if (!Walkable(s, t) || HasStone(stones, t) || t == s.lion || t == s.cleaner) continue;
      out.push_back({static_cast<int>(i), d});
    }
  }
  return out;
}

namespace {
// A configuration's stones as a key for the searches' sets of configurations seen.
struct StonesHash {
  size_t operator()(const std::vector<GridPos>& stones) const {
    size_t h = stones.size();
    for (const GridPos& p : stones)
      h = h * 1000003u ^ (static_cast<size_t>(static_cast<uint32_t>(p.col)) << 16 ^
                          static_cast<size_t>(static_cast<uint32_t>(p.row)));
    return h;
  }
};
}  // namespace

// The configurations a search may hold at once are bounded by their stones as well as by
// maxStates: a wide open room with many stones branches into millions of them within a few
// moves, and each holds every stone's cell (4 million cells: some 100 MB, searched in seconds).
constexpr long long kMaxKeptCells = 4'000'000;

static SolveResult Search(const StageDesc& s, int maxDepth, long long maxStates, bool safeOnly) {
  SolveResult best;
  const long long maxKept = std::min<long long>(
      maxStates, kMaxKeptCells / std::max<long long>(1, static_cast<long long>(s.stones.size())));
  struct Node {
    std::vector<GridPos> stones;
    std::vector<Move> moves;
  };
  auto score = [](const Assessment& a) { return a.reachableDirt * 2 + (a.lionCutOff ? 1 : 0); };
  std::unordered_set<std::vector<GridPos>, StonesHash> visited;
  std::deque<Node> queue;
  queue.push_back({s.stones, {}});
  visited.insert(s.stones);
  int bestScore = -1;
  // A run asked to stop (Ctrl-C, a kill) ends the search with the best found so far.
  while (!queue.empty() && !engine::StopRequested()) {
    Node n = std::move(queue.front());
    queue.pop_front();
    ++best.statesVisited;
    const Assessment a = Assess(s, n.stones);
    // A safe list never lets the lion back in once the first move is made.
    if (safeOnly && !n.moves.empty() && !a.lionCutOff) continue;
    if (a.solved()) {
      best.solved = true;
      best.moves = n.moves;
      best.reachableDirt = a.reachableDirt;
      best.lionCutOff = true;
      return best;
    }
    if (score(a) > bestScore) {
      bestScore = score(a);
      best.moves = n.moves;
      best.reachableDirt = a.reachableDirt;
      best.lionCutOff = a.lionCutOff;
    }
    if (static_cast<int>(n.moves.size()) >= maxDepth) continue;
    if (best.statesVisited >= maxStates) {
      best.exhausted = true;
      continue;
    }
    for (const Move& m : LegalMoves(s, n.stones)) {
      if (static_cast<long long>(visited.size()) >= maxKept) {
        best.exhausted = true;  // the rest of this level is never looked at
        break;
      }
      Node next{n.stones, n.moves};
      GridPos& stone = next.stones[static_cast<size_t>(m.stone)];
      stone = StepFrom(stone, m.dir);
      if (!visited.insert(next.stones).second) continue;
      next.moves.push_back(m);
      queue.push_back(std::move(next));
    }
  }
  best.statesKept = static_cast<long long>(visited.size());
  return best;
}

std::string NeverCleared(const StageDesc& s) {
  // The cleaner starts cleaning 1.99 from a spot and every spot is a cell away: it must walk.
  const HumanManager untuned;
  if (!s.dirts.empty() && Tuned(s, "Cleaner", "", "CLEAN_SPEED", untuned.CLEAN_SPEED) <= 0.0)
    return "the cleaner's CLEAN_SPEED is 0, so it never walks to a dirt spot";
  return "";
}

SolveResult Solve(const StageDesc& s, int maxDepth, long long maxStates) {
  if (std::string why = NeverCleared(s); !why.empty()) {
    SolveResult never;
    never.never = std::move(why);
    return never;
  }
  SolveResult safe = Search(s, maxDepth, maxStates, true);
  if (safe.solved) {
    safe.safe = true;
    return safe;
  }
  SolveResult any = Search(s, maxDepth, maxStates, false);
  any.statesVisited += safe.statesVisited;
  any.statesKept = std::max(any.statesKept, safe.statesKept);
  return any;
}

std::vector<std::string> MovesAsScript(const std::vector<Move>& moves) {
  std::vector<std::string> out;
  for (const Move& m : moves)
    out.push_back("swipe-object Stone" + std::to_string(m.stone + 1) + " " + DirName(m.dir));
  return out;
}

}  // namespace stagefile

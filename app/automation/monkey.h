#pragma once
// The monkey run: seeded random presses, drags and releases over whatever scene is running,
// with the game's invariants checked after every frame. Presses favour active UI elements and
// stones over empty sky, so the run reaches the panels and the reward scenes; the rest land
// anywhere on the screen. Now and then the monkey makes the solver's next move, so stages get
// cleared and rewards come due.
//
//   GameApp app(options);                       // headless
//   automation::MonkeyReport r = automation::RunMonkey(app, {.events = 200000});
//   r.Print(std::cout);                         // events, frames, scenes visited, violations
//
// The same seed (engine::Random, seeded by the app) repeats a run exactly.
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class GameApp;
namespace engine {
class Scene;
}

namespace automation {

// What must hold after every frame, whatever the player did.
//   - a stone at rest lies on whole-number X and Z;
//   - the scene holds at most one stage;
//   - CoinCount <= 99999, StarCount <= 3, GameProgress <= 100.
// Each violation is one line naming the object or value and what was found.
std::vector<std::string> CheckInvariants(const engine::Scene& scene);

// Error lines the game logs on purpose in a monkey run (none so far); any other error line is a
// violation.
bool IsExpectedErrorLine(const std::string& line);

struct MonkeyOptions {
  long long events = 10000;  // presses, moves and releases
  // Violations kept in the report; the count goes on past it.
  int maxKept = 20;
};

struct MonkeyReport {
  long long events = 0;
  long long frames = 0;
  std::map<std::string, long long> scenes;  // frames run in each scene
  int highestLevel = 0;                     // the highest NowLevel seen
  long long violationCount = 0;
  std::vector<std::string> violations;  // the first ones, "frame N: ..."
  bool stopped = false;                 // the app ended the run early

  bool ok() const { return violationCount == 0 && !stopped; }
  void Print(std::ostream& out) const;
};

MonkeyReport RunMonkey(GameApp& app, const MonkeyOptions& options);

}  // namespace automation

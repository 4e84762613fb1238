#pragma once
// Demo mode: the game plays itself, stage after stage, the way a player would. On a stage it
// asks the grid solver for the moves from where the stones, the characters and the remaining
// dirt are now, and swipes the stones one after another (the same gesture a script's
// `swipe-object` makes); a slide that a character blocked is tried again, and after a few
// misses the stage is planned afresh. Panels and the reward scenes are clicked through by the
// names of their buttons (DemoButtons), declining the review prompt and the coin bonus; a
// failed stage is retried.
//
//   GameApp app(options);
//   app.Start();
//   automation::DemoReport r = automation::Demo(app, {.stages = 10}).Run();
//
// The demo drives the app's own frames (GameApp::Frame), so it runs in the window (real time)
// or headless (fixed frame time) alike.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/automation/script_runner.h"
#include "engine/core/ref.h"
#include "stage/builder/stage_file.h"
#include "stage/design/stage_solver.h"

class GameApp;
class GameMainScript;
class OpningManager;
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace automation {

struct DemoOptions {
  // Stop once this many stages have been cleared or skipped; 0 plays on until the run ends.
  long long stages = 0;
  // Game seconds one stage may take from its first frame to its clear before the demo skips
  // it (and reports it); also how long any screen may stay without progress.
  float patience = 120.0f;
  // One line per stage cleared or failed; nullptr: quiet.
  std::ostream* out = nullptr;
  // Called after every frame with the tally so far (the soak run samples memory).
  std::function<void(const struct DemoReport&)> afterFrame;
};

struct DemoReport {
  long long cleared = 0;
  long long failed = 0;   // stages the lion won; each was retried
  long long skipped = 0;  // stages the demo could not clear in time
  long long frames = 0;
  long long moves = 0;   // stone swipes made
  bool stopped = false;  // the run ended (frames, window closed) before the count was reached
  // What went wrong that a working game should never show: a stage that could not be planned
  // or cleared, a screen without a way on. Empty after a clean run.
  std::vector<std::string> problems;
};

// The buttons the demo presses in each scene, first active one first.
struct DemoButtons {
  std::string scene;
  std::vector<std::string> names;
};
const std::vector<DemoButtons>& DemoButtonTable();

// The stage file the main scene is playing now: --stage-file when given, else the shipped file
// of the stored stage number. Empty when there is none.
std::string CurrentStageFile();

// The stage as it stands: `file` with its stones, cleaner, lion and remaining dirt spots moved
// to the cells where the live stage root `stage` has them. Nothing when the live stage does
// not match the file (another number of stones, an object missing), with the reason in `why`.
std::optional<stagefile::StageDesc> LiveStage(const stagefile::StageDesc& file,
                                              const engine::SceneObject& stage, std::string* why);

// A stage file as the demo last parsed it, and when the file was written.
struct ParsedStage {
  std::filesystem::file_time_type written;
  std::optional<stagefile::StageDesc> stage;
};

class Demo {
 public:
  Demo(GameApp& app, DemoOptions options);
  DemoReport Run();

 private:
  enum class Step { Continue, Stop };
  Step Frame();
  Step Wait(float seconds);
  // One script line through the demo's frames; a failure is reported as a problem.
  ScriptOutcome RunLine(const std::string& line);
  Step PlayStage(engine::SceneObject& stage);
  Step MakeMove(engine::SceneObject& stage);
  Step ClickThrough(const engine::Scene& scene);
  // Clicks a skip button, switching it on through `showSkip` for that click.
  Step ClickSkip(const std::string& button, bool (*shown)(), void (*showSkip)(bool));
  bool Plan(engine::SceneObject& stage);
  void Problem(std::string what);

  GameApp& app_;
  DemoOptions options_;
  DemoReport report_;

  // The stage being played: its root, what the file says, the moves left.
  engine::Ref<engine::SceneObject> stage_;
  std::string stageFile_;
  std::optional<stagefile::StageDesc> desc_;
  std::vector<stagefile::Move> plan_;
  size_t next_ = 0;
  int misses_ = 0;
  int replans_ = 0;
  bool unplannable_ = false;  // the solver stopped at its bound without a plan for this stage
  int failuresInARow_ = 0;
  double stageStart_ = 0.0;
  // Game time of the last sign of progress (a stage, a scene, a click that changed something).
  double lastProgress_ = 0.0;
  std::string lastScene_;
  int lastMode_ = -1;
  // The main scene's script and opening as last looked up, and the scene and shape they were
  // found in.
  struct Found {
    const engine::Scene* scene;
    int scenesLoaded;
    unsigned long long shape;
    GameMainScript* main;
    const OpningManager* opening;
  };
  std::optional<Found> found_;
  std::map<std::string, ParsedStage> parsed_;
};

}  // namespace automation

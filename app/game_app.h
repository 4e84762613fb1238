#pragma once
// The game as one object that the executable, the tests and the tools share. It parses no
// command line (app/command_line.h does); it takes GameOptions, sets up the platform services,
// the engine with its systems, the art and the scenes, and runs the frame loop:
//
//   GameOptions o;
//   o.headless = true;
//   o.frames = 120;
//   int code = GameApp(o).Run();  // 0 ok; 1 no display, bad script, failed expect/until
//
// In a window the loop measures real frame times and keeps to the target frame rate; headless
// it uses the fixed frame time o.dt and runs as fast as it can. Tests that drive frames
// themselves call Start() and then Frame().
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/automation/run_recorder.h"
#include "app/automation/script_runner.h"
#include "app/game_options.h"
#include "engine/core/engine.h"
#include "stage/build/stage_reloader.h"

namespace engine {
class DataDirLock;
class Window;
class AudioSystem;
class RenderSystem;
class UISystem;
}  // namespace engine

class GameApp {
 public:
  explicit GameApp(GameOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The app of this process while one exists (the scenes read --stage-file from it).
  static GameApp* Current();

  // A whole run: set-up, the frames or the script, the closing screenshot. The exit code.
  int Run();

  // Set-up alone. False when the run cannot start (the reason is printed; exitCode() says 1).
  bool Start();
  // One frame of the loop; its frame time, or nothing when the run must stop (--frames
  // reached, window closed, interrupted).
  std::optional<float> Frame();
  // The hooks a script runs through (frames, object and UI lookup, screenshots).
  automation::RunnerHooks ScriptHooks();
  // Fixes the frame time of the frames that follow, in a window too (a script's `dt`).
  void SetFrameTime(float seconds);
  // Writes a PNG of the last frame; an error text when that is impossible.
  std::optional<std::string> Screenshot(const std::string& file);

  engine::Engine& engine() { return *engine_; }
  const GameOptions& options() const { return options_; }
  long long framesRun() const { return framesRun_; }
  int exitCode() const { return exitCode_; }

 private:
  // --screenshot, or a script that takes screenshots.
  bool WantsScreenshots() const;
  bool NeedsRenderer() const;
  // Takes the script's run settings where the command line left the option open.
  std::optional<std::string> TakeScriptSettings();
  // Opens --record's file and writes the run settings; an error text when it cannot.
  std::optional<std::string> StartRecording(uint64_t seed);

  GameOptions options_;
  std::optional<automation::Script> script_;
  // The window outlives the engine, whose render system draws into it.
  std::unique_ptr<engine::DataDirLock> saveLock_;  // this run is the save's one writer
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::AudioSystem* audio_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
  engine::UISystem* ui_ = nullptr;
  // --record: the save the run started from, the file and its writer.
  std::vector<automation::SavedPref> startSave_;
  std::ofstream recordFile_;
  std::unique_ptr<automation::RunRecorder> recorder_;
  std::unique_ptr<stagefile::StageReloader> reloader_;
  bool started_ = false;
  bool fixedFrameTime_ = false;
  long long framesRun_ = 0;
  int exitCode_ = 0;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::chrono::steady_clock::time_point nextFrame_{};
  GameApp* previous_ = nullptr;
};

// Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY is set).
bool HasDisplay();

// The game's assets: $SWEEPGUARD_ASSETS when set (a developer's working copy), else the
// installed share/sweepguard/assets beside bin/, else the assets link in the build folder.
std::filesystem::path GameAssetRoot();

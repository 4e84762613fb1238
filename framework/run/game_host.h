#pragma once
// A game on the framework as one running process: it takes RunOptions, sets up the platform
// services (the game's name, its save and the save's lock, the language), the engine with its
// systems, the window, the game's art and scenes, and runs the frame loop with the script, the
// recorder and the closing screenshot. A game derives from it and says what is its own:
//
//   class GemDropApp : public Brimvale::GameHost {
//     GemDropApp(RunOptions o) : GameHost(GemDropIdentity(), std::move(o)) {}
//     void RegisterArt() override;                       // before the window opens
//     void SetUpScenes(engine::Engine& e) override;       // scenes and dump sections
//   };
//   int code = GemDropApp(options).Run();  // 0 ok; 1 no display, bad script, failed expect/until
//
// In a window the loop measures real frame times and keeps to the target frame rate; headless
// it uses the fixed frame time and runs as fast as it can. Tests that drive frames themselves
// call Start() and then Frame().
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "framework/automation/run_recorder.h"
#include "framework/automation/script_runner.h"
#include "framework/run/run_options.h"

namespace engine {
class DataDirLock;
class Window;
class AudioSystem;
class RenderSystem;
class UISystem;
}  // namespace engine

namespace Brimvale {

// Who the game is, for the platform and for its messages.
struct GameIdentity {
  std::string name;           // the executable and the save's folder: "sweepguard"
  std::string applicationId;  // the review link's id: "com.brimvale.sweepguard"
  std::string version;        // "1.0.0"
  std::string firstScene;     // the scene a run starts in: "GameMain"
  // Where its assets are: the variable that overrides, and the folders beside the executable.
  std::string assetsVariable;        // "SWEEPGUARD_ASSETS"
  std::string installedAssets;       // relative to bin/: "../share/sweepguard/assets"
};

class GameHost {
 public:
  GameHost(GameIdentity identity, RunOptions options);
  virtual ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // The host of this process while one exists.
  static GameHost* Current();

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
  const RunOptions& runOptions() const { return options_; }
  const GameIdentity& identity() const { return identity_; }
  long long framesRun() const { return framesRun_; }
  int exitCode() const { return exitCode_; }
  // The game's assets: $assetsVariable when set, else the installed folder beside bin/, else
  // the assets link in the build folder.
  std::filesystem::path AssetRoot() const;

 protected:
  // What the game adds, in the order the run calls it.
  // The script's run settings that are the game's own (the shared ones are taken already); an
  // error text refuses the script. The default refuses a stage file.
  virtual std::optional<std::string> TakeGameSettings(const automation::RunSettings& s);
  // The game's own run settings in a recording (after the shared ones).
  virtual void RecordGameSettings(automation::RunSettings&) {}
  // Registers the game's art: pictures, sounds, meshes (before the window opens).
  virtual void RegisterArt() = 0;
  // Registers the scenes and the game's own dump sections (before the first scene loads).
  virtual void SetUpScenes(engine::Engine& engine) = 0;
  // After the first scene has loaded and the window is open.
  virtual void AfterStart() {}
  // Before each frame, with the frame's scene as it stands.
  virtual void BeforeFrame() {}
  // A run without a script: the frames until the run ends (a game may play itself instead).
  virtual void PlayFrames();

  // Ends the run with exit code 1 (a game's own play found a problem).
  void FailRun() { exitCode_ = 1; }

  RunOptions options_;

 private:
  // --screenshot, or a script that takes screenshots.
  bool WantsScreenshots() const;
  // After each frame: the store tries again what did not commit, and a reason it gives for
  // progress not being kept goes on the screen.
  void KeepSaving();
  bool NeedsRenderer() const;
  // Takes the script's run settings where the command line left the option open.
  std::optional<std::string> TakeScriptSettings();
  // Opens --record's file and writes the run settings; an error text when it cannot.
  std::optional<std::string> StartRecording(uint64_t seed);

  GameIdentity identity_;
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
  bool started_ = false;
  bool fixedFrameTime_ = false;
  long long framesRun_ = 0;
  int exitCode_ = 0;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::chrono::steady_clock::time_point nextFrame_{};
  GameHost* previous_ = nullptr;
};

// Whether a display server is reachable (DISPLAY or WAYLAND_DISPLAY is set; a web page's
// canvas always is).
bool HasDisplay();

}  // namespace Brimvale

#pragma once
// Sweep Guard as one running process, which the executable, the tests and the tools share: the
// framework's GameHost (framework/run/game_host.h) with Sweep Guard's art, scenes and stage
// dump, its stage files (--stage-file, --watch) and its demo. It parses no command line
// (app/command_line.h does):
//
//   GameOptions o;
//   o.headless = true;
//   o.frames = 120;
//   int code = GameApp(o).Run();  // 0 ok; 1 no display, bad script, failed expect/until
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_options.h"
#include "framework/run/game_host.h"
#include "stage/builder/stage_reloader.h"

class GameApp : public Brimvale::GameHost {
 public:
  explicit GameApp(GameOptions options);
  ~GameApp() override;

  // The app of this process while one exists (the scenes read --stage-file from it).
  static GameApp* Current();

  // The options as the run has them (a script's run settings taken in).
  GameOptions options() const;

 protected:
  std::optional<std::string> TakeGameSettings(const automation::RunSettings& s) override;
  void RecordGameSettings(automation::RunSettings& s) override;
  void RegisterArt() override;
  void SetUpScenes(engine::Engine& engine) override;
  void AfterStart() override;
  void BeforeFrame() override;
  void PlayFrames() override;

 private:
  std::filesystem::path stageFile_;
  bool watch_ = false;
  bool demo_ = false;
  std::unique_ptr<stagefile::StageReloader> reloader_;
};

// Who Sweep Guard is: its name, store id, version, first scene and where its assets are.
Brimvale::GameIdentity SweepGuardIdentity();

// The game's assets: $SWEEPGUARD_ASSETS when set (a developer's working copy), else the
// installed share/sweepguard/assets beside bin/, else the assets link in the build folder.
std::filesystem::path GameAssetRoot();

using Brimvale::HasDisplay;

/*
 * Fills in the hooks of GameHost with this game's art, scenes, stage file and demo. The stage file
 * is the state they share: it comes from the options or from a script's run settings, goes to the
 * stage loader as an override when the scenes are set up, and is what the reloader watches. The
 * demo, the browser loop and the host's own loop are alternative ways to play the frames.
 */
#include "app/game_app.h"

#include <iostream>
#include <system_error>

#include "app/art/art_kit.h"
#include "app/automation/demo.h"
#include "app/automation/dump_stage.h"
#include "app/scenes/scenes.h"
#include "engine/core/asset_root.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser.h"
#endif
#include "stage/builder/stage_builder.h"

Brimvale::GameIdentity SweepGuardIdentity() {
  Brimvale::GameIdentity id;
  id.name = "sweepguard";
  id.applicationId = "com.brimvale.sweepguard";
  id.version = SG_VERSION;
  id.firstScene = "GameMain";
  id.assetsVariable = "SWEEPGUARD_ASSETS";
  id.installedAssets = SG_INSTALLED_ASSETS;
  return id;
}

std::filesystem::path GameAssetRoot() {
  const Brimvale::GameIdentity id = SweepGuardIdentity();
  return engine::FindAssetRoot(id.assetsVariable.c_str(), {id.installedAssets, "assets"});
}

GameApp::GameApp(GameOptions options)
    : GameHost(SweepGuardIdentity(), options),
      stageFile_(options.stageFile),
      watch_(options.watch),
      demo_(options.demo) {}

GameApp::~GameApp() = default;

GameApp* GameApp::Current() {
  // Null when no host exists or when the running host is not a GameApp.
  return dynamic_cast<GameApp*>(Brimvale::GameHost::Current());
}

GameOptions GameApp::options() const {
  GameOptions o;
  // Assigns only the RunOptions part of o; the game's own three fields are copied from the members
  // below.
  static_cast<RunOptions&>(o) = runOptions();
  o.stageFile = stageFile_;
  o.watch = watch_;
  o.demo = demo_;
  return o;
}

std::optional<std::string> GameApp::TakeGameSettings(const automation::RunSettings& s) {
  // A stage file already set wins over the one in the script's settings. A returned string is an
  // error message; nullopt means nothing went wrong.
  if (!stageFile_.empty() || s.stageFile.empty()) return std::nullopt;
  // A stage beside the script: a relative path is taken from the script's own folder.
  const std::string source = options_.script.string();
  // For example, script "runs/a.txt" with stage-file "b.txt" gives "runs/b.txt", whatever the
  // working directory is.
  stageFile_ = std::filesystem::path(source).parent_path() / s.stageFile;
  if (std::filesystem::path(s.stageFile).is_absolute()) stageFile_ = s.stageFile;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(stageFile_, ec))
    return source + ": stage-file " + s.stageFile + ": no such file";
  return std::nullopt;
}

void GameApp::RecordGameSettings(automation::RunSettings& s) {
  std::error_code ec;
  // Stored as an absolute path, so a recording can be replayed from another folder.
  if (!stageFile_.empty()) s.stageFile = std::filesystem::absolute(stageFile_, ec).string();
}

void GameApp::RegisterArt() { art::RegisterArtKit(); }

void GameApp::SetUpScenes(engine::Engine& engine) {
  // The override below receives the path as it stands now, so a script's stage file must be taken
  // in before this hook runs.
  scenes::RegisterScenes(engine);
  // --stage-file plays that file in place of every stage (empty: the shipped stages).
  stagefile::SetStageFileOverride(stageFile_.string());
  automation::RegisterStageDumpSection();
}

void GameApp::AfterStart() {
  if (watch_ && !stageFile_.empty())
    reloader_ = std::make_unique<stagefile::StageReloader>(stageFile_);
}

void GameApp::BeforeFrame() {
  // A save of the watched stage file is seen here, so this frame already plays it.
  if (reloader_) reloader_->BeforeFrame(engine().scene());
}

void GameApp::PlayFrames() {
  if (demo_) {
    automation::DemoOptions demo;
    demo.out = &std::cout;
    automation::DemoReport report = automation::Demo(*this, demo).Run();
    if (!report.problems.empty()) FailRun();
    return;
  }
#ifdef __EMSCRIPTEN__
  web::PlayInBrowser(*this);  // returns to the browser, which runs each frame from then on
#endif
  GameHost::PlayFrames();
}

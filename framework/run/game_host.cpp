#include "framework/run/game_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>

#include "framework/automation/dump.h"
#include "framework/automation/dump_ui.h"
#include "framework/automation/screen_points.h"
#include "framework/automation/script.h"
#include "framework/automation/script_screenshot.h"
#include "framework/automation/store_switches.h"
#include "engine/anim/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/asset_root.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/status.h"
#include "engine/core/stop_request.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "engine/render/effect_system.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/render/window_opening.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/window_events.h"
#include "framework/automation/dump_store.h"
#include "framework/data/global_data_script.h"
#include "framework/ui/save_notice.h"

namespace Brimvale {
namespace {

// A standard descriptor the caller left closed is opened on /dev/null, so the next file the
// game opens (the save's lock) cannot take its number and receive what is printed.
void HoldStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

GameHost* g_current = nullptr;

uint64_t SeedFromClock() {
  return static_cast<uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

std::filesystem::path GameHost::AssetRoot() const {
  return engine::FindAssetRoot(identity_.assetsVariable.c_str(),
                               {identity_.installedAssets, "assets"});
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(var); v && *v) return true;
  return false;
}

GameHost::GameHost(GameIdentity identity, RunOptions options)
    : options_(std::move(options)), identity_(std::move(identity)), previous_(g_current) {
  g_current = this;
}

GameHost::~GameHost() {
  recorder_.reset();  // writes the frames still pending
  if (engine_) {
    engine_.reset();  // scenes and systems go before the window they draw into
    window_.reset();
    engine::Preferences::Close();
  }
  g_current = previous_;
}

GameHost* GameHost::Current() {
  return g_current;
}

bool GameHost::WantsScreenshots() const {
  if (!options_.screenshot.empty()) return true;
  if (script_)
    for (const auto& c : script_->commands)
      if (c.kind == automation::CommandKind::Screenshot) return true;
  return false;
}

bool GameHost::NeedsRenderer() const {
  // Headless runs draw only when a picture is asked for: drawing on the software renderer
  // costs far more than the game logic.
  return !options_.headless || WantsScreenshots();
}

bool GameHost::Start() {
  if (started_) return exitCode_ == 0;
  started_ = true;
  auto fail = [&](const std::string& line) {
    std::cerr << line << std::endl;
    exitCode_ = 1;
    return false;
  };

  const std::string& name = identity_.name;
  if (!options_.headless && !HasDisplay())
    return fail(
        name + ": no display found (DISPLAY and WAYLAND_DISPLAY are unset); run with "
        "--headless to play without a window");

  if (options_.verbose) engine::log::SetMinLevel(engine::LogLevel::Debug);

  // The whole script is read first, so a malformed line stops the run before any frame.
  if (!options_.script.empty()) {
    automation::ScriptParseResult parsed = automation::ParseScriptFile(options_.script.string());
    if (!parsed.script) return fail(parsed.error);
    script_ = std::move(parsed.script);
    if (auto err = TakeScriptSettings()) return fail(*err);
  }

  if (options_.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  engine::Platform::SetHeadless(options_.headless);
  engine::Platform::SetLanguageOverride(options_.lang);

  engine::Platform::SetApplicationName(identity_.name);
  engine::Platform::SetApplicationId(identity_.applicationId);
  std::filesystem::path dataDir =
      options_.dataDir.empty() ? engine::Platform::DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    engine::log::Error("data directory ", dataDir.string(), ": cannot be created (", ec.message(),
                       "); progress is kept in memory only");
  // A script that brings its own save (a recorded run) plays on a store in memory unless a
  // data directory is named, so replaying someone's run never touches the player's own save.
  const bool ownSave = script_ && script_->settings.ownSave;
  const bool inMemory = ownSave && options_.dataDir.empty();
  // The renderer keeps its linked shader programs beside the save, unless this run must leave
  // the data directory as it found it.
  std::filesystem::path programCache = dataDir / "program-cache.bin";
  if (inMemory || options_.memorySave) programCache.clear();
#ifdef __EMSCRIPTEN__
  programCache.clear();  // WebGL keeps no program binaries
#endif
  bool unlocked = false;  // the save could be written, but not as its one writer
  if (!inMemory && !options_.memorySave) {
    // A second game on the same save stops here, before any window opens.
    using Refusal = engine::DataDirLock::Refusal;
    Refusal refusal = Refusal::InUse;
    engine::Result<std::unique_ptr<engine::DataDirLock>> lock =
        engine::DataDirLock::Take(dataDir, &refusal);
    if (lock.ok()) {
      saveLock_ = std::move(lock.value());
    } else if (refusal == Refusal::InUse) {
      return fail(name + ": the save in " + dataDir.string() +
                  " is in use by another running game (--memory-save plays without saving)");
    } else if (refusal == Refusal::NobodyWrites) {
      engine::log::Debug("no save lock (", lock.why(), "); the save cannot be written here");
    } else {
      engine::log::Error("the save's lock ", lock.why(),
                         ": cannot be taken, so another game could write the save at the same "
                         "time; playing with the saved progress, but progress will not be kept");
      unlocked = true;
    }
  }

  // SDL's audio starts first. Before the window opens in the background, since SDL must not
  // start two subsystems at once (window_opening.h); and before the art kit's workers, since
  // SDL's first start may fork a helper (D-Bus's session-bus launcher), and a fork is best
  // made while no other thread is at work. The device itself opens after the first frame.
  engine_ = std::make_unique<engine::Engine>();
  audio_ = engine_->AddSystem<engine::AudioSystem>(engine::AudioSystem::DeviceOpening::Later);

  // The art kit's workers start painting and synthesizing now, before the window's thread:
  // registered while that thread loads the GL driver, the kit took 15 ms instead of 1.
  engine::AssetStore::SetAssetRoot(AssetRoot());
  RegisterArt();

  engine::WindowOpening opening;
  if (NeedsRenderer()) opening = engine::Window::OpenInBackground({});

  // While the window opens: the save, the other systems and the first scene.
  if (inMemory) {
    engine::Preferences::OpenInMemory();
  } else if (options_.memorySave) {
    engine::Preferences::Open(dataDir / "prefs.sqlite3", engine::SaveMode::MemoryOnly);
    engine::log::Info("--memory-save: playing with the progress saved in ", dataDir.string(),
                      "; this run writes nothing to it");
  } else if (unlocked) {
    engine::Preferences::Open(dataDir / "prefs.sqlite3", engine::SaveMode::MemoryOnly);
    engine::Preferences::Store().Tell(engine::PreferenceStore::Notice::NoLock);
  } else {
    engine::Preferences::Open(dataDir / "prefs.sqlite3");
  }
  if (ownSave) {
    engine::Preferences::Store().DeleteAll();
    for (const automation::SavedPref& p : script_->settings.prefs) {
      if (p.number)
        engine::Preferences::SetInt(p.key, *p.number);
      else
        engine::Preferences::SetString(p.key, p.text);
    }
  }
  if (!options_.record.empty()) startSave_ = automation::SnapshotPreferences();
  if (!options_.switches.empty()) {
    ApplyStoreSwitches(options_.switches);
    std::string on;
    for (const StoreSwitch& sw : options_.switches) on += " " + StoreSwitchText(sw);
    engine::log::Info("store switches for this run:", on);
  }

  uint64_t seed = options_.seed ? *options_.seed : SeedFromClock();
  engine::Random::Seed(seed);
  engine::log::Info("random seed ", seed, " (repeat the run with --seed ", seed, ")");
  if (!options_.record.empty())
    if (auto err = StartRecording(seed)) return fail(*err);

  engine_->AddSystem<engine::PhysicsWorld>();
  engine_->AddSystem<engine::NavSystem>();
  engine_->AddSystem<engine::AnimationSystem>();
  engine_->AddSystem<engine::EffectSystem>();
  ui_ = engine_->AddSystem<engine::UISystem>();

  automation::RegisterDebugDumpSection();
  automation::RegisterAudioDumpSection();
  automation::RegisterStoreDumpSections();
  automation::RegisterUIDumpSection();
  SetUpScenes(*engine_);

  // A stop asked for while loading ends the run before its first frame.
  if (engine::StopRequested()) return true;
  if (!engine_->LoadSceneNow(identity_.firstScene))
    return fail(name + ": no scene named " + identity_.firstScene);

  if (opening.pending()) {
    engine::UISystem::RenderTextsAhead(*engine_->scene());
    window_ = opening.Take();
    if (window_) {
      render_ = engine_->AddSystem<engine::RenderSystem>(*window_, programCache);
      // A played window that no screenshot reads draws its frames straight into itself.
      render_->SetFramesReadable(options_.headless || WantsScreenshots());
    } else if (!options_.headless) {
      return fail(
          name + ": the window could not be opened (see the log above); run with "
          "--headless to play without a window");
    } else {
      engine::log::Error("headless: no offscreen window, so no screenshots in this run");
    }
  }
  AfterStart();
  lastFrame_ = nextFrame_ = std::chrono::steady_clock::now();
  return true;
}

std::optional<std::string> GameHost::TakeScriptSettings() {
  const automation::RunSettings& s = script_->settings;
  if (!options_.seed && s.seed) options_.seed = s.seed;
  if (!options_.lang && s.lang == "ja") options_.lang = engine::SystemLanguage::Japanese;
  if (!options_.lang && s.lang == "en") options_.lang = engine::SystemLanguage::English;
  // The command line's switches come after the script's, so they win.
  std::vector<StoreSwitch> switches;
  for (const std::string& text : s.switches) {
    StoreSwitch sw;
    if (!ParseStoreSwitch(text, sw)) switches.push_back(sw);
  }
  switches.insert(switches.end(), options_.switches.begin(), options_.switches.end());
  options_.switches = std::move(switches);
  return TakeGameSettings(s);
}

std::optional<std::string> GameHost::TakeGameSettings(const automation::RunSettings& s) {
  if (!s.stageFile.empty())
    return script_->source + ": stage-file: " + identity_.name + " plays no stage files";
  return std::nullopt;
}

void GameHost::PlayFrames() {
  while (Frame()) {
  }
}

std::optional<std::string> GameHost::StartRecording(uint64_t seed) {
  recordFile_.open(options_.record, std::ios::binary | std::ios::trunc);
  if (!recordFile_) return identity_.name + ": --record " + options_.record.string() + ": cannot write it";
  automation::RunSettings s;
  s.seed = seed;
  RecordGameSettings(s);
  s.lang = engine::Platform::Language() == engine::SystemLanguage::Japanese ? "ja" : "en";
  for (const StoreSwitch& sw : options_.switches) s.switches.push_back(StoreSwitchText(sw));
  s.ownSave = true;  // a replay starts from the save this run started from, and nothing else
  s.prefs = std::move(startSave_);
  recorder_ = std::make_unique<automation::RunRecorder>(recordFile_);
  recorder_->Header(s, "A run of " + identity_.name + " " + identity_.version +
                           ", recorded frame by frame. Replay it with\n  " + identity_.name +
                           " --headless --script " + options_.record.filename().string());
  engine::log::Info("recording the run to ", options_.record.string());
  return std::nullopt;
}

void GameHost::SetFrameTime(float seconds) {
  options_.dt = seconds;
  fixedFrameTime_ = true;
}

std::optional<float> GameHost::Frame() {
  if (!started_ || exitCode_ != 0 || !engine_) return std::nullopt;
  // Ctrl-C or a kill ends the run between frames, so it closes its store cleanly; the loops
  // inside a frame that can run long (a stage search) look at the same flag.
  if (engine::StopRequested()) return std::nullopt;
  if (options_.frames && framesRun_ >= *options_.frames) return std::nullopt;
  // The sound mixer loads and the device opens once the first frame is out: loaded beside that
  // frame it made the frame 3 ms longer. What the first frame asked to play starts a few
  // milliseconds late instead.
  if (framesRun_ == 1) audio_->OpenDeviceInBackground();

  using Clock = std::chrono::steady_clock;
  float dt = options_.dt;
  if (!options_.headless) {
    if (window_) {
      // Typed text and editing keys go to the focused input field; everything else (pointer,
      // pause on minimise or focus loss, F11, quit) to the window.
      if (engine::PumpWindowEvents(*window_, *engine_, ui_)) return std::nullopt;
    }
    Clock::time_point now = Clock::now();
    // The first frame has no predecessor: it counts as one frame at the target rate.
    dt = framesRun_ == 0 ? 1.0f / std::max(1, engine_->frameRateGoal())
                         : std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    if (fixedFrameTime_) dt = options_.dt;
  }

  // A save of the watched stage file is seen here, so this frame already plays it.
  BeforeFrame();
  if (recorder_) recorder_->Frame(dt, engine::Pointer::Queued());
  engine_->Step(dt);
  ++framesRun_;
  KeepSaving();

  if (!options_.headless) {
    if (window_) window_->Present();
#ifndef __EMSCRIPTEN__  // a page's frames are paced by the browser, which calls each one
    if (!window_ || !window_->vsync()) {
      // Frame limiter: keep to the target rate; after a stall start counting afresh rather
      // than rushing to catch up.
      auto period = std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::max(1, engine_->frameRateGoal())));
      nextFrame_ += period;
      Clock::time_point now = Clock::now();
      if (nextFrame_ < now - period) nextFrame_ = now;
      std::this_thread::sleep_until(nextFrame_);
    }
#endif
  }
  return engine_->delta();
}

void GameHost::KeepSaving() {
  // Writes that did not commit (another program held the save, a disk error) go in as soon as
  // they can; when progress stops being kept, the screen that is up says so.
  engine::PreferenceStore& store = engine::Preferences::Store();
  store.KeepTrying();
  // Most frames have nothing to say, and the canvas is looked for only when there is: a reason
  // that finds no canvas waits for a screen that has one.
  const engine::PreferenceStore::Notice why = store.TakeNotice();
  if (why == engine::PreferenceStore::Notice::None) return;
  if (engine::Scene* scene = engine_->scene(); scene && scene->Find("Canvas"))
    kit::ShowSaveNotice(*scene, why);
  else
    store.Tell(why);
}

std::optional<std::string> GameHost::Screenshot(const std::string& file) {
  if (!render_) return "no renderer in this run, so no screenshot " + file;
  if (!render_->Screenshot(file)) return "could not write the screenshot " + file;
  return std::nullopt;
}

automation::RunnerHooks GameHost::ScriptHooks() {
  automation::RunnerHooks h;
  h.step = [this] { return Frame(); };
  h.objectScreenPoint = [this](std::string_view name) {
    return automation::ObjectScreenPoint(engine_ ? engine_->scene() : nullptr, name);
  };
  h.uiElementCenter = [this](std::string_view name) {
    return automation::UIElementCenter(engine_ ? engine_->scene() : nullptr, name);
  };
  // A script may come from anyone (a recording in a bug report): its screenshots replace only
  // PNG pictures and never write through a link.
  h.screenshot = [this](const std::string& file) -> std::optional<std::string> {
    if (auto refused = automation::ScriptScreenshotRefusal(file)) return refused;
    const std::string fresh = automation::ScriptScreenshotStaging(file);
    if (auto err = Screenshot(fresh)) return err;
    return automation::PlaceScriptScreenshot(fresh, file);
  };
  h.setGameMode = [](int mode) {
    Brimvale::GlobalDataScript::SetGameMode(
        static_cast<Brimvale::GlobalDataScript::E_GAME_MODE>(mode));
  };
  h.setFrameTime = [this](float seconds) { SetFrameTime(seconds); };
  return h;
}

int GameHost::Run() {
  HoldStandardDescriptors();
  // From here on SIGINT and SIGTERM end the run wherever it is, loading included; a second one
  // ends the process at once.
  engine::StopSignals stopSignals;
  if (!Start()) return exitCode_;

  if (script_) {
    automation::ScriptRunner runner(*script_, ScriptHooks());
    automation::ScriptOutcome outcome = runner.Run();
    switch (outcome.status) {
      case automation::ScriptOutcome::Status::Failed:
        std::cerr << outcome.message << std::endl;
        exitCode_ = 1;
        break;
      case automation::ScriptOutcome::Status::Stopped:
        engine::log::Warn(outcome.message);
        break;
      case automation::ScriptOutcome::Status::Finished:
        engine::log::Info(script_->source, ": finished after ", outcome.frames, " frames");
        break;
    }
  } else {
    PlayFrames();
  }

  if (!options_.screenshot.empty()) {
    if (auto err = Screenshot(options_.screenshot.string())) {
      engine::log::Error("--screenshot: ", *err);
      exitCode_ = 1;
    }
  }

  if (recorder_) {
    recorder_->Finish();
    recordFile_.close();
    if (recordFile_.fail()) {
      // A full disk or a failing one leaves a cut recording: the run says so and fails.
      std::cerr << identity_.name << ": --record " << options_.record.string()
                << ": the recording could not be written whole (" << std::strerror(errno) << ")"
                << std::endl;
      exitCode_ = 1;
    } else {
      engine::log::Info("recorded ", framesRun_, " frames to ", options_.record.string());
    }
  }
  saveLock_.reset();  // the run is over: the next game may write the save
  return exitCode_;
}

}  // namespace Brimvale

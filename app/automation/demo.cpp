#include "app/automation/demo.h"

#include <cmath>
#include <ostream>

#include "framework/automation/screen_points.h"
#include "framework/automation/script.h"
#include "framework/automation/script_runner.h"
#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/asset_store.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/stop_request.h"
#include "framework/data/global_data_script.h"
#include "stage/opening/opning_manager.h"
#include "stage/play/dirt_manager.h"
#include "stage/play/piece_manager.h"
#include "stage/startup/game_main_script.h"

namespace automation {
namespace {

using Brimvale::GlobalDataScript;
using Mode = GlobalDataScript::E_GAME_MODE;

// A slide blocked by a character is tried again this often before the stage is planned anew,
// and a stage is planned anew at most this often before the demo gives up on it.
constexpr int kMissesBeforeReplan = 4;
constexpr int kMaxReplans = 12;
// After this many catches in a row on one stage the demo takes the failed panel's skip.
constexpr int kFailuresBeforeSkip = 3;
// Seconds between two clicks on a screen, so a panel's entrance finishes before the next.
constexpr float kClickGap = 0.5f;
// How long to wait for a character to leave the cell a stone is about to slide into, and how
// far a character's body reaches from its centre.
constexpr float kCharacterWait = 0.1f;
constexpr float kCharacterRadius = 0.5f;
// Seconds a slide may take to come to rest.
constexpr float kSlideTimeout = 4.0f;

bool IsClear(Mode m) {
  return m == Mode::CLEAR || m == Mode::BONUS_CLEAR || m == Mode::REVIEW_CLEAR;
}

template <class T>
T* FindComponent(const engine::Scene& scene) {
  T* found = nullptr;
  scene.ForEachObject([&](engine::SceneObject& o) {
    if (!found && !o.destroyPending()) found = o.Find<T>();
  });
  return found;
}

bool AllStonesResting(const engine::SceneObject& stage) {
  for (const auto& child : stage.children())
    if (auto* p = child->Find<PieceManager>(); p && !p->Resting()) return false;
  return true;
}

// Whether the cleaner's or the lion's body reaches into the cell.
bool CharacterIn(const engine::SceneObject& stage, const stagefile::StageDesc& s,
                 stagefile::GridPos cell) {
  const float reach = stagefile::kCell / 2 + kCharacterRadius;
  for (const char* name : {"Cleaner", "Lion"}) {
    const engine::SceneObject* o = stage.FindChild(name);
    if (!o) continue;
    const engine::Vec3 p = o->position();
    if (std::abs(p.x - stagefile::CellX(s, cell.col)) < reach &&
        std::abs(p.z - stagefile::CellZ(s, cell.row)) < reach)
      return true;
  }
  return false;
}

stagefile::GridPos StepOf(stagefile::GridPos p, stagefile::Dir d) {
  switch (d) {
    case stagefile::Dir::Left:
      return {p.col - 1, p.row};
    case stagefile::Dir::Right:
      return {p.col + 1, p.row};
    case stagefile::Dir::Up:
      return {p.col, p.row - 1};
    case stagefile::Dir::Down:
      return {p.col, p.row + 1};
  }
  return p;
}

// A stage file as last parsed, read again only when it has changed on disk since (a retry or
// the next run through the stages finds it parsed).
std::optional<stagefile::StageDesc> ReadStage(const std::string& file,
                                              std::map<std::string, ParsedStage>& parsed) {
  using Parsed = ParsedStage;
  if (file.empty()) return std::nullopt;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(file, ec);
  if (ec) return stagefile::ParseFile(file).stage;
  auto it = parsed.find(file);
  if (it == parsed.end() || it->second.written != written)
    it = parsed.insert_or_assign(file, Parsed{written, stagefile::ParseFile(file).stage}).first;
  return it->second.stage;
}

}  // namespace

const std::vector<DemoButtons>& DemoButtonTable() {
  // The review prompt is declined and the coin bonus passed by, so a demo never leaves the game.
  static const std::vector<DemoButtons> table = {
      {"GameMain", {"ImgBtnCancel", "BtnNext", "BtnClearBonusNoThanks", "BtnFailedRetry"}},
      {"StarRoulette", {"ImgStopBtn", "ImgBackBtn"}},
      {"ProgressResult", {"ImgGetBtn"}},
      {"ItemCollection", {"BtnClose", "BtnBack"}},
  };
  return table;
}

std::string CurrentStageFile() {
  if (GameApp* app = GameApp::Current(); app && !app->options().stageFile.empty()) {
    // A broken designer file falls back to the shipped stage, and so does the demo.
    const std::string f = app->options().stageFile.string();
    if (stagefile::ParseFile(f).stage) return f;
  }
  auto file = engine::AssetStore::FindFile(
      "StagePrefab/Stage" + std::to_string(GlobalDataScript::StageNum()), {".json"});
  return file ? file->string() : std::string();
}

std::optional<stagefile::StageDesc> LiveStage(const stagefile::StageDesc& file,
                                              const engine::SceneObject& stage, std::string* why) {
  stagefile::StageDesc s = file;
  auto cellOf = [&](const engine::SceneObject& o, stagefile::GridPos* out) {
    const engine::Vec3 p = o.position();
    *out = stagefile::CellOf(s, p.x, p.z);
    if (s.inside(*out)) return true;
    if (why) *why = o.name() + " stands outside the grid of " + s.source;
    return false;
  };
  for (size_t i = 0; i < s.stones.size(); ++i) {
    const std::string name = "Stone" + std::to_string(i + 1);
    const engine::SceneObject* o = stage.FindChild(name);
    if (!o) {
      if (why) *why = "the stage has no " + name + " although " + s.source + " has one";
      return std::nullopt;
    }
    if (!cellOf(*o, &s.stones[i])) return std::nullopt;
  }
  if (stage.FindChild("Stone" + std::to_string(s.stones.size() + 1))) {
    if (why) *why = "the stage has more stones than " + s.source;
    return std::nullopt;
  }
  for (auto [name, at] : {std::pair{"Cleaner", &s.cleaner}, std::pair{"Lion", &s.lion}}) {
    const engine::SceneObject* o = stage.FindChild(name);
    if (!o) {
      if (why) *why = std::string("the stage has no ") + name;
      return std::nullopt;
    }
    if (!cellOf(*o, at)) return std::nullopt;
  }
  const engine::SceneObject* dirt = stage.FindChild("DirtParent");
  if (!dirt) {
    if (why) *why = "the stage has no DirtParent";
    return std::nullopt;
  }
  // Spots that have been cleaned have left the container already.
  s.dirts.clear();
  for (const auto& spot : dirt->children()) {
    if (spot->destroyPending() || !spot->Find<DirtManager>()) continue;
    stagefile::GridPos p;
    if (!cellOf(*spot, &p)) return std::nullopt;
    s.dirts.push_back(p);
  }
  return s;
}

Demo::Demo(GameApp& app, DemoOptions options) : app_(app), options_(std::move(options)) {}

void Demo::Problem(std::string what) {
  if (options_.out) *options_.out << "demo: " << what << "\n";
  report_.problems.push_back(std::move(what));
}

Demo::Step Demo::Frame() {
  if (!app_.Frame()) {
    report_.stopped = true;
    return Step::Stop;
  }
  ++report_.frames;
  if (options_.afterFrame) options_.afterFrame(report_);
  return Step::Continue;
}

ScriptOutcome Demo::RunLine(const std::string& line) {
  ScriptParseResult parsed = ParseScript(line, "demo");
  if (!parsed.script) {
    ScriptOutcome failed;
    failed.status = ScriptOutcome::Status::Failed;
    failed.message = parsed.error;
    return failed;
  }
  RunnerHooks hooks = app_.ScriptHooks();
  // The demo's own frame, so every frame is counted and watched.
  hooks.step = [this]() -> std::optional<float> {
    if (Frame() == Step::Stop) return std::nullopt;
    return app_.engine().delta();
  };
  ScriptOutcome outcome = ScriptRunner(*parsed.script, hooks).Run();
  if (outcome.status == ScriptOutcome::Status::Failed) Problem(outcome.message);
  return outcome;
}

Demo::Step Demo::Wait(float seconds) {
  const double until = app_.engine().total() + seconds;
  while (app_.engine().total() < until)
    if (Frame() == Step::Stop) return Step::Stop;
  return Step::Continue;
}

bool Demo::Plan(engine::SceneObject& stage) {
  plan_.clear();
  next_ = 0;
  misses_ = 0;
  if (!desc_) return false;
  std::string why;
  auto live = LiveStage(*desc_, stage, &why);
  if (!live) {
    Problem("cannot plan " + stageFile_ + ": " + why);
    return false;
  }
  stagefile::SolveResult r = stagefile::Solve(*live);
  // Too open to search within the solver's bound: planning again would only cost the time again.
  if (!r.solved && r.exhausted) unplannable_ = true;
  if (!r.solved) return false;  // the lion is in; a retry after the catch starts afresh
  plan_ = r.moves;
  return true;
}

Demo::Step Demo::MakeMove(engine::SceneObject& stage) {
  const stagefile::Move m = plan_[next_];
  engine::SceneObject* stone = stage.FindChild("Stone" + std::to_string(m.stone + 1));
  if (!stone) {
    Plan(stage);
    return Frame();
  }
  const stagefile::GridPos before =
      stagefile::CellOf(*desc_, stone->position().x, stone->position().z);
  // A stone's block ray misses a character that stands off the centre of the cell, and a stone
  // pushed onto a character is nothing a player would do on purpose: wait for it to walk on.
  if (CharacterIn(stage, *desc_, StepOf(before, m.dir))) return Wait(kCharacterWait);
  // The swipe's and the slide's frames may end the stage (a catch and its retry replace it):
  // what it held is gone then, and the next step looks afresh.
  const engine::Ref<engine::SceneObject> stageHeld = stage.ref();
  const engine::Ref<engine::SceneObject> stoneHeld = stone->ref();
  const auto gone = [&] { return !stageHeld.get() || !stoneHeld.get(); };
  ScriptOutcome outcome = RunLine(stagefile::MovesAsScript({m})[0]);
  if (outcome.status == ScriptOutcome::Status::Stopped) return Step::Stop;
  ++report_.moves;
  const double until = app_.engine().total() + kSlideTimeout;
  while (!gone() && !AllStonesResting(stage) && app_.engine().total() < until)
    if (Frame() == Step::Stop) return Step::Stop;
  if (gone()) return Step::Continue;

  const stagefile::GridPos after =
      stagefile::CellOf(*desc_, stone->position().x, stone->position().z);
  if (outcome.status == ScriptOutcome::Status::Finished && after == StepOf(before, m.dir)) {
    ++next_;
    misses_ = 0;
    lastProgress_ = app_.engine().total();
    return Step::Continue;
  }
  // A character stood in the way (or the stone was off screen): wait for it to walk on.
  if (++misses_ >= kMissesBeforeReplan) {
    ++replans_;
    Plan(stage);
  }
  return Wait(kClickGap);
}

Demo::Step Demo::PlayStage(engine::SceneObject& stage) {
  const double now = app_.engine().total();
  if (stage_.get() != &stage) {
    stage_ = stage.ref();
    stageFile_ = CurrentStageFile();
    desc_ = ReadStage(stageFile_, parsed_);
    if (!desc_)
      Problem("no readable stage file for stage " + std::to_string(GlobalDataScript::StageNum()) +
              " (" + stageFile_ + ")");
    replans_ = 0;
    unplannable_ = false;
    stageStart_ = lastProgress_ = now;
    Plan(stage);
  }
  const bool tooLong = now - stageStart_ > options_.patience || replans_ > kMaxReplans;
  if (tooLong || unplannable_ || failuresInARow_ >= kFailuresBeforeSkip) {
    const std::string stageName =
        "stage " + std::to_string(GlobalDataScript::StageNum()) + " (" + stageFile_ + ")";
    if (unplannable_)
      Problem(stageName + ": the solver found no plan within its bound of states; skipping it");
    else if (tooLong)
      Problem(stageName + " not cleared after " +
              std::to_string(static_cast<int>(now - stageStart_)) + " s and " +
              std::to_string(replans_) + " new plans; skipping it");
    else
      Problem(stageName + ": the lion won " + std::to_string(failuresInARow_) +
              " times in a row; skipping it");
    failuresInARow_ = 0;
    ++report_.skipped;
    stageStart_ = lastProgress_ = now;
    replans_ = 0;
    unplannable_ = false;
    if (ClickSkip("BtnSkip", &GlobalDataScript::GameSkipFlg, &GlobalDataScript::SetGameSkipFlg) ==
        Step::Stop)
      return Step::Stop;
    return Wait(kClickGap);
  }
  if (!desc_ || !AllStonesResting(stage)) return Frame();
  if (next_ < plan_.size()) return MakeMove(stage);
  // Every move made: the cleaner walks and cleans. If the stage moved on from the plan (the
  // lion slipped through before the wall closed), plan again from where things are.
  std::string why;
  auto live = LiveStage(*desc_, stage, &why);
  if (live && !stagefile::Assess(*live, live->stones).solved()) {
    ++replans_;
    Plan(stage);
    if (plan_.empty()) return Wait(1.0f);
  }
  return Wait(0.25f);
}

Demo::Step Demo::ClickSkip(const std::string& button, bool (*shown)(), void (*showSkip)(bool)) {
  // The skip buttons show only when the store's switch for them is on; the demo turns it on
  // for the one click and then back as it was.
  const bool was = shown();
  showSkip(true);
  Step step = Frame();
  if (step == Step::Continue) {
    if (RunLine("click " + button).status == ScriptOutcome::Status::Stopped) step = Step::Stop;
  }
  showSkip(was);
  return step;
}

Demo::Step Demo::ClickThrough(const engine::Scene& scene) {
  for (const DemoButtons& b : DemoButtonTable()) {
    if (b.scene != scene.name()) continue;
    for (const std::string& name : b.names) {
      if (!UIElementCenter(&scene, name).point) continue;
      if (RunLine("click " + name).status == ScriptOutcome::Status::Stopped) return Step::Stop;
      return Wait(kClickGap);
    }
  }
  return Frame();
}

DemoReport Demo::Run() {
  if (!app_.Start()) {
    Problem("the game did not start");
    return report_;
  }
  lastProgress_ = app_.engine().total();
  while (options_.stages == 0 || report_.cleared + report_.skipped < options_.stages) {
    if (engine::StopRequested()) {  // asked to stop while the game was loading
      report_.stopped = true;
      break;
    }
    engine::Scene* scene = app_.engine().scene();
    if (!scene) {
      Problem("no scene is running");
      break;
    }
    const double now = app_.engine().total();
    if (scene->name() != lastScene_) {
      lastScene_ = scene->name();
      lastProgress_ = now;
    }
    const Mode mode = GlobalDataScript::GameMode();
    if (static_cast<int>(mode) != lastMode_) {
      const Mode was = static_cast<Mode>(lastMode_);
      if (lastMode_ >= 0 && was == Mode::PLAY && IsClear(mode)) {
        ++report_.cleared;
        failuresInARow_ = 0;
        if (options_.out)
          *options_.out << "demo: cleared stage " << GlobalDataScript::StageNum() << " ("
                        << report_.cleared << " so far, frame " << report_.frames << ")\n";
      } else if (lastMode_ >= 0 && was == Mode::PLAY && mode == Mode::FAILED) {
        ++report_.failed;
        ++failuresInARow_;
        if (options_.out)
          *options_.out << "demo: the lion won stage " << GlobalDataScript::StageNum()
                        << "; retrying\n";
      }
      lastMode_ = static_cast<int>(mode);
      lastProgress_ = now;
    }
    if (now - lastProgress_ > options_.patience) {
      Problem("no progress for " + std::to_string(static_cast<int>(options_.patience)) +
              " s in scene " + scene->name() + " (game mode " +
              std::to_string(static_cast<int>(mode)) + ")");
      break;
    }

    Step step = Step::Continue;
    if (scene->name() != "GameMain" || mode != Mode::PLAY) {
      step = ClickThrough(*scene);
    } else {
      // The scene is walked for the two only when its shape has changed since the last look:
      // in the same shape they are the same components.
      const int loads = app_.engine().scenesLoaded();
      if (!found_ || found_->scene != scene || found_->scenesLoaded != loads ||
          found_->shape != scene->shapeVersion())
        found_ = Found{scene, loads, scene->shapeVersion(), FindComponent<GameMainScript>(*scene),
                       FindComponent<OpningManager>(*scene)};
      engine::SceneObject* stage = found_->main ? found_->main->LevelStage.get() : nullptr;
      // Swipes count once the opening's cover starts to fade, as for a player; until then the
      // stage is built again on every full-white frame.
      const OpningManager* opening = found_->opening;
      if (!stage || stage->destroyPending() || (opening && !opening->_whiteOut))
        step = Frame();
      else
        step = PlayStage(*stage);
    }
    if (step == Step::Stop) break;
  }
  return report_;
}

}  // namespace automation

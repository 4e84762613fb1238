#include "app/automation/monkey.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/automation/demo.h"
#include "framework/automation/screen_points.h"
#include "app/game_app.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_reactions.h"
#include "framework/data/global_data_script.h"
#include "stage/play/nav_mesh_baker.h"
#include "stage/play/piece_manager.h"
#include "stage/startup/game_main_script.h"

namespace automation {
namespace {

using Brimvale::GlobalDataScript;

// A resting stone may be off a whole number by float noise, never by more.
constexpr float kGridSlack = 1e-3f;
constexpr float kWidth = 1080.0f, kHeight = 1920.0f;

std::string Num(float v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

void CheckBound(std::vector<std::string>& out, const char* name, int value, int most) {
  if (value > most)
    out.push_back(std::string(name) + " is " + std::to_string(value) + ", above its bound " +
                  std::to_string(most));
}

float RandomIn(float lo, float hi) {
  return engine::Random::Range(lo, hi);
}
int RandomBelow(int n) {
  return engine::Random::Range(0, n);
}

engine::Vec2 Clamp(engine::Vec2 p) {
  return {std::clamp(p.x, 0.0f, kWidth), std::clamp(p.y, 0.0f, kHeight)};
}

// Active objects of the scene with a UI pointer handler, or tagged "Stone"; each name once (a
// grid of twenty skins would otherwise drown the one way back).
std::vector<std::string> Targets(const engine::Scene& scene, bool ui) {
  std::vector<std::string> names;
  scene.ForEachObject([&](engine::SceneObject& o) {
    if (!o.liveInTree()) return;
    if (ui ? o.Find<engine::PointerReactions>() != nullptr : o.HasTag(engine::Tag("Stone")))
      names.push_back(o.name());
  });
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Where the next press lands: a UI element, a stone or anywhere. While a stage is played one
// press in forty goes to the UI and most go to the stones, since the HUD's buttons lead out of
// the main scene and pressing them more often would leave the stages hardly played; on the
// panels and in the other scenes half of the presses go to the UI.
engine::Vec2 PressPoint(const engine::Scene* scene) {
  if (scene) {
    const bool playing = scene->name() == "GameMain" &&
                         GlobalDataScript::GameMode() == GlobalDataScript::E_GAME_MODE::PLAY;
    const int roll = RandomBelow(40);
    const bool ui = playing ? roll == 0 : roll < 20;
    const std::vector<std::string> stones =
        ui ? std::vector<std::string>{} : Targets(*scene, false);
    const std::vector<std::string> names = ui ? Targets(*scene, true) : stones;
    if (!names.empty() && (ui || roll < 30)) {
      const std::string& name =
          names[static_cast<size_t>(RandomBelow(static_cast<int>(names.size())))];
      ScreenPoint p = ui ? UIElementCenter(scene, name) : ObjectScreenPoint(scene, name);
      if (p.point) return *p.point + engine::Vec2(RandomIn(-20, 20), RandomIn(-20, 20));
    }
  }
  // Anywhere in the main scene means over the room, between the HUD's top and bottom rows.
  if (scene && scene->name() == "GameMain") return {RandomIn(0, kWidth), RandomIn(320, 1600)};
  return {RandomIn(0, kWidth), RandomIn(0, kHeight)};
}

// Now and then the monkey plays well: the first move of the solver's plan from where the stage
// stands, as a press on the stone, a drag and a release. Without it random presses would
// hardly ever clear a stage, and the reward scenes would never be reached.
std::vector<std::pair<bool, engine::Vec2>> GoodMove(const engine::Scene* scene) {
  if (!scene || scene->name() != "GameMain") return {};
  GameMainScript* main = nullptr;
  scene->ForEachObject([&](engine::SceneObject& o) {
    if (!main) main = o.Find<GameMainScript>();
  });
  engine::SceneObject* stage = main ? main->LevelStage.get() : nullptr;
  if (!stage) return {};
  auto file = stagefile::ParseFile(CurrentStageFile());
  if (!file.stage) return {};
  auto live = LiveStage(*file.stage, *stage, nullptr);
  if (!live) return {};
  stagefile::SolveResult plan = stagefile::Solve(*live, 6, 5000);
  if (plan.moves.empty()) return {};
  const stagefile::Move m = plan.moves.front();
  ScreenPoint p = ObjectScreenPoint(scene, "Stone" + std::to_string(m.stone + 1));
  if (!p.point) return {};
  const engine::Vec2 dir = m.dir == stagefile::Dir::Left    ? engine::Vec2(-1, 0)
                           : m.dir == stagefile::Dir::Right ? engine::Vec2(1, 0)
                           : m.dir == stagefile::Dir::Up    ? engine::Vec2(0, 1)
                                                            : engine::Vec2(0, -1);
  return {{true, *p.point}, {true, *p.point + dir * 200.0f}, {false, *p.point + dir * 200.0f}};
}

}  // namespace

std::vector<std::string> CheckInvariants(const engine::Scene& scene) {
  std::vector<std::string> out;
  int stages = 0;
  scene.ForEachObject([&](engine::SceneObject& o) {
    if (o.destroyPending()) return;
    if (o.Find<NavMeshBaker>()) ++stages;
    if (auto* piece = o.Find<PieceManager>(); piece && piece->Resting()) {
      const engine::Vec3 p = o.position();
      if (std::abs(p.x - std::round(p.x)) > kGridSlack ||
          std::abs(p.z - std::round(p.z)) > kGridSlack)
        out.push_back(o.name() + " rests at x " + Num(p.x) + ", z " + Num(p.z) +
                      ", off the whole numbers");
    }
  });
  if (stages > 1) out.push_back("the scene holds " + std::to_string(stages) + " stages");
  CheckBound(out, "CoinCount", GlobalDataScript::CoinCount(), GlobalDataScript::COIN_MAX);
  CheckBound(out, "StarCount", GlobalDataScript::StarCount(), GlobalDataScript::STAR_MAX);
  CheckBound(out, "GameProgress", GlobalDataScript::GameProgress(), GlobalDataScript::PROGRESS_MAX);
  return out;
}

bool IsExpectedErrorLine(const std::string&) {
  return false;
}

void MonkeyReport::Print(std::ostream& out) const {
  out << "monkey: " << events << " events, " << frames << " frames, " << scenes.size()
      << " scenes visited:";
  for (const auto& [name, n] : scenes) out << " " << name << " (" << n << " frames)";
  out << "; reached level " << highestLevel;
  out << "\nmonkey: " << violationCount << " violations\n";
  for (const std::string& v : violations) out << "  " << v << "\n";
  if (violationCount > static_cast<long long>(violations.size()))
    out << "  ... and " << violationCount - static_cast<long long>(violations.size()) << " more\n";
  if (stopped) out << "monkey: the game ended the run early\n";
}

MonkeyReport RunMonkey(GameApp& app, const MonkeyOptions& options) {
  MonkeyReport r;
  // Error lines may come from the threads that open the window and the audio device.
  std::mutex errorsMutex;
  std::vector<std::string> errors;
  engine::log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level != engine::LogLevel::Error || IsExpectedErrorLine(line)) return;
    std::lock_guard<std::mutex> lock(errorsMutex);
    errors.push_back(line);
  });
  auto takeErrors = [&] {
    std::lock_guard<std::mutex> lock(errorsMutex);
    return std::exchange(errors, {});
  };
  auto violation = [&](const std::string& what) {
    ++r.violationCount;
    if (static_cast<int>(r.violations.size()) < options.maxKept)
      r.violations.push_back("frame " + std::to_string(r.frames) + ": " + what);
  };
  auto frame = [&]() {
    if (!app.Frame()) {
      r.stopped = true;
      return false;
    }
    ++r.frames;
    const engine::Scene* scene = app.engine().scene();
    if (scene) {
      ++r.scenes[scene->name()];
      r.highestLevel = std::max(r.highestLevel, GlobalDataScript::NowLevel());
      for (const std::string& v : CheckInvariants(*scene)) violation(v);
    }
    for (const std::string& e : takeErrors()) violation("error line: " + e);
    return true;
  };

  if (!app.Start()) {
    r.stopped = true;
    engine::log::SetSink(nullptr);
    return r;
  }
  for (const std::string& e : takeErrors()) violation("error line at start-up: " + e);

  bool down = false;
  engine::Vec2 at{kWidth / 2, kHeight / 2};
  // Queued gesture events: true for a press or move, false for the release.
  std::deque<std::pair<bool, engine::Vec2>> planned;
  while (r.events < options.events) {
    const engine::Scene* scene = app.engine().scene();
    if (!down && planned.empty() && RandomBelow(3) == 0)
      for (auto& e : GoodMove(scene)) planned.push_back(e);
    if (!planned.empty()) {
      auto [press, p] = planned.front();
      planned.pop_front();
      at = Clamp(p);
      if (press && !down) engine::Pointer::QueueDown(at);
      if (press && down) engine::Pointer::QueueMove(at);
      if (!press) engine::Pointer::QueueUp(at);
      down = press;
    } else if (!down) {
      at = Clamp(PressPoint(scene));
      engine::Pointer::QueueDown(at);
      down = true;
    } else if (RandomBelow(3) < 2) {
      at = Clamp(at + engine::Vec2(RandomIn(-300, 300), RandomIn(-300, 300)));
      engine::Pointer::QueueMove(at);
    } else {
      engine::Pointer::QueueUp(at);
      down = false;
    }
    ++r.events;
    if (!frame()) break;
    // Now and then the monkey watches: the cleaner walks, panels come in, scenes load.
    if (!down && RandomBelow(10) == 0) {
      const int idle = 1 + RandomBelow(120);
      for (int i = 0; i < idle && !r.stopped; ++i) frame();
    }
    if (r.stopped) break;
  }
  engine::log::SetSink(nullptr);
  return r;
}

}  // namespace automation

// Checks stage files and searches their stone moves for a solution, or proposes new ones.
//   stage_check [--replay] [--grade] [--script-dir DIR] FILE...
//   stage_check --generate N --difficulty D [--seed S] --out DIR
// For each file: the format; the stage as built in a headless engine (every dirt spot and
// pick-up on the baked surface at its cell, every reference wired, the tutorial hint on its
// stone); then the shortest move list that walls the lion off and leaves every dirt spot in the
// cleaner's reach ("unsolvable" with the best found otherwise). --replay then plays the stage in
// a headless run of the real game with the demo player, which makes the found moves (waiting
// for a character to step out of a stone's way), and confirms the clear. --grade measures the
// lion's catch time in a headless run that nobody touches and prints the stage's grade
// (stage/design/stage_grade.h), then a table of all the grades. With --script-dir,
// writes the moves as a script DIR/<stage>.solution.txt. Exit code 1 when any file fails.
// --generate writes N new stages DIR/Stage1.json ... (stage/design/stage_generator.h), each
// passed by every check above: built, solved, graded within half a point of D with the catch
// time of a real run, and cleared in a replay. Exit code 1 when fewer than N were found within
// the generator's bounds.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/art/art_kit.h"
#include "app/automation/catch_time.h"
#include "app/automation/demo.h"
#include "app/game_app.h"
#include "engine/anim/animation_system.h"
#include "engine/core/asset_store.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/stop_request.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preferences.h"
#include "stage/builder/stage_builder.h"
#include "stage/builder/stage_file.h"
#include "stage/design/stage_generator.h"
#include "stage/design/stage_grade.h"
#include "stage/design/stage_solver.h"
#include "stage/play/dirt_manager.h"
#include "stage/play/dirt_parent.h"
#include "stage/play/human_manager.h"
#include "stage/play/lion_manager.h"
#include "stage/play/nav_mesh_baker.h"
#include "stage/play/piece_manager.h"
#include "stage/play/tutorial_manager.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// How far an origin may lie from the baked surface: the bake samples heights in steps of 0.125.
constexpr float kSurfaceSlack = 0.25f;
constexpr float kPlaceSlack = 0.01f;
// Game seconds a replay may take, beyond the cleaning itself, before it counts as not cleared.
constexpr float kReplayPatience = 60.0f;

template <class T>
void ForEach(const engine::Scene& scene, const std::function<void(SceneObject&, T&)>& fn) {
  scene.ForEachObject([&](SceneObject& o) {
    for (T* c : o.FindAll<T>()) fn(o, *c);
  });
}

// The references of the stage's components that the builder must have wired.
void CheckWiring(const engine::Scene& scene, std::vector<std::string>& out) {
  auto need = [&](const SceneObject& o, const char* cls, const char* field, bool set) {
    if (!set) out.push_back(o.name() + ": " + cls + "." + field + " is not wired");
  };
  ForEach<HumanManager>(scene, [&](SceneObject& o, HumanManager& h) {
    need(o, "HumanManager", "objDirtParent", bool(h.objDirtParent));
    need(o, "HumanManager", "objBlood", bool(h.objBlood));
    need(o, "HumanManager", "_soundCleaning", h._soundCleaning != nullptr);
  });
  ForEach<LionManager>(scene, [&](SceneObject& o, LionManager& l) {
    need(o, "LionManager", "PlayerObj", bool(l.PlayerObj));
    need(o, "LionManager", "_soundChase", l._soundChase != nullptr);
    need(o, "LionManager", "_soundCatch", l._soundCatch != nullptr);
  });
  ForEach<DirtManager>(scene, [&](SceneObject& o, DirtManager& d) {
    need(o, "DirtManager", "objPlayer", bool(d.objPlayer));
    need(o, "DirtManager", "FloorDirt", bool(d.FloorDirt));
    need(o, "DirtManager", "FlyEffect", bool(d.FlyEffect));
    need(o, "DirtManager", "FloatDirt", bool(d.FloatDirt));
    need(o, "DirtManager", "CleanEffect", bool(d.CleanEffect));
  });
  ForEach<DirtParent>(scene, [&](SceneObject& o, DirtParent& d) {
    need(o, "DirtParent", "txtDirtCnt", bool(d.txtDirtCnt));
    need(o, "DirtParent", "_soundClear", d._soundClear != nullptr);
  });
  ForEach<NavMeshBaker>(scene, [&](SceneObject& o, NavMeshBaker& b) {
    need(o, "NavMeshBaker", "matSky", b.matSky != nullptr);
    need(o, "NavMeshBaker", "matFloor", b.matFloor != nullptr);
    need(o, "NavMeshBaker", "matWall", b.matWall != nullptr);
    need(o, "NavMeshBaker", "objFloor", bool(b.objFloor));
    need(o, "NavMeshBaker", "objWall", bool(b.objWall));
  });
  ForEach<PieceManager>(scene, [&](SceneObject& o, PieceManager& p) {
    need(o, "PieceManager", "_soundMove", p._soundMove != nullptr);
  });
  ForEach<TutorialManager>(scene, [&](SceneObject& o, TutorialManager& t) {
    need(o, "TutorialManager", "ObjPlayer", bool(t.ObjPlayer));
  });
}

std::string Where(Vec3 p) {
  std::ostringstream os;
  os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return os.str();
}

// Builds the stage in a headless engine and inspects what came out.
std::vector<std::string> InspectBuilt(const stagefile::StageDesc& s) {
  std::vector<std::string> out;
  engine::Engine eng;
  eng.AddSystem<engine::PhysicsWorld>();
  eng.AddSystem<engine::NavSystem>();
  eng.AddSystem<engine::AnimationSystem>();
  engine::Scene& scene = eng.NewEmptyScene("StageCheck");
  SceneObject* root = scene.Instantiate(*stagefile::BuildStageTemplate(s));
  CheckWiring(scene, out);

  auto expectChildren = [&](const std::string& prefix, const std::vector<stagefile::GridPos>& at,
                            const SceneObject* parent) {
    for (size_t i = 0; i < at.size(); ++i) {
      const std::string name = prefix + std::to_string(i + 1);
      const SceneObject* o = parent ? parent->FindChild(name) : nullptr;
      if (!o) {
        out.push_back("the built stage has no " + name);
        continue;
      }
      const Vec3 p = o->position();
      const float x = stagefile::CellX(s, at[i].col), z = stagefile::CellZ(s, at[i].row);
      if (std::abs(p.x - x) > kPlaceSlack || std::abs(p.z - z) > kPlaceSlack)
        out.push_back(name + " stands at " + Where(p) + ", not on its cell centre x " +
                      std::to_string(x) + ", z " + std::to_string(z));
    }
  };
  const SceneObject* dirt = root->FindChild("DirtParent");
  if (!dirt) out.push_back("the built stage has no DirtParent");
  expectChildren("Stone", s.stones, root);
  expectChildren("Dirt", s.dirts, dirt);
  expectChildren("Coin", s.coins, root);
  expectChildren("Star", s.stars, root);

  // The surface without the stones cut in: a spot under a stone must lie on the floor as well.
  auto* baked = root->Find<engine::NavSurface>();
  SceneObject* probe = scene.CreateObject("SurfaceProbe");
  auto* surface = probe->Attach<engine::NavSurface>();
  if (!baked || !baked->baked() || !surface->BakeBoxes(baked->CollectBoxes())) {
    out.push_back("the navigation surface did not bake");
    return out;
  }
  auto onSurface = [&](const SceneObject& o) {
    Vec3 near;
    const Vec3 p = o.position();
    if (!surface->mesh()->query().FindNearest(p, &near, nullptr)) {
      out.push_back(o.name() + " at " + Where(p) + " has no baked surface near it");
    } else if (glm::length(engine::Vec2(near.x - p.x, near.z - p.z)) > kPlaceSlack ||
               std::abs(near.y - p.y) > kSurfaceSlack) {
      out.push_back(o.name() + "'s origin " + Where(p) + " is off the baked surface (nearest " +
                    Where(near) + ")");
    }
  };
  if (dirt)
    for (const auto& spot : dirt->children()) onSurface(*spot);
  for (auto* list : {&s.coins, &s.stars}) {
    const char* prefix = list == &s.coins ? "Coin" : "Star";
    for (size_t i = 0; i < list->size(); ++i)
      if (const SceneObject* o = root->FindChild(prefix + std::to_string(i + 1))) onSurface(*o);
  }

  // The tutorial: exactly when the file names a hint stone, pointing at that stone.
  std::vector<TutorialManager*> hints;
  ForEach<TutorialManager>(scene, [&](SceneObject&, TutorialManager& t) { hints.push_back(&t); });
  if (s.hintStone.empty() && !hints.empty())
    out.push_back("the stage names no hint stone but carries a tutorial hint");
  if (!s.hintStone.empty()) {
    if (hints.size() != 1)
      out.push_back("the hint stone " + s.hintStone + " has " + std::to_string(hints.size()) +
                    " tutorial hints, expected 1");
    else if (!hints[0]->ObjPlayer || hints[0]->ObjPlayer->name() != s.hintStone)
      out.push_back("the tutorial hint points at " +
                    (hints[0]->ObjPlayer ? hints[0]->ObjPlayer->name() : std::string("nothing")) +
                    ", not at " + s.hintStone);
    if (!root->FindChild("Tutorial")) out.push_back("the hint stage has no Tutorial object");
  }
  return out;
}

// Runs `work` in a child process (the game's stores are process-wide), so every run starts
// from a fresh save in a data directory of its own. `work` returns whether it went well and
// fills the text handed back. Returns the child's verdict and that text.
bool InChild(
    const std::function<bool(const std::filesystem::path& dataDir, std::string* text)>& work,
    std::string* text) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) {
    *text = "cannot start the run (pipe)";
    return false;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    *text = "cannot start the run (fork)";
    return false;
  }
  if (pid == 0) {
    close(pipeFd[0]);
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("sweepguard-check-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    engine::log::SetQuiet(true);
    std::string msg;
    const bool ok = work(dataDir, &msg);
    if (write(pipeFd[1], msg.data(), msg.size()) < 0) msg.clear();
    close(pipeFd[1]);
    std::filesystem::remove_all(dataDir);
    _exit(ok ? 0 : 1);
  }
  close(pipeFd[1]);
  char buf[4096];
  ssize_t n;
  text->clear();
  while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) text->append(buf, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status))
    *text += " (the run died of signal " + std::to_string(WTERMSIG(status)) + ")";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

GameOptions HeadlessRun(const std::string& file, const std::filesystem::path& dataDir) {
  GameOptions o;
  o.headless = true;
  o.seed = 1;
  o.dataDir = dataDir;
  o.stageFile = file;
  return o;
}

// Game seconds the cleaner spends scrubbing: a stage may tune a spot to take up to an hour.
float CleaningSeconds(const stagefile::StageDesc& s) {
  const DirtManager untuned;
  double sum = 0;
  for (size_t i = 0; i < s.dirts.size(); ++i)
    sum += stagefile::Tuned(s, "Dirt" + std::to_string(i + 1), "Dirt*", "CLEAR_TIME",
                            untuned.CLEAR_TIME);
  return static_cast<float>(sum);
}

// Plays the file with the demo player and returns its verdict.
bool Replay(const std::string& file, const stagefile::StageDesc& s, std::string* detail) {
  return InChild(
      [&](const std::filesystem::path& dataDir, std::string* msg) {
        GameApp app(HeadlessRun(file, dataDir));
        automation::DemoOptions d;
        d.stages = 1;
        d.patience = kReplayPatience + CleaningSeconds(s);
        automation::DemoReport r = automation::Demo(app, d).Run();
        *msg = "cleared " + std::to_string(r.cleared) + ", lost to the lion " +
               std::to_string(r.failed) + " times, " + std::to_string(r.moves) + " moves, " +
               std::to_string(r.frames) + " frames";
        for (const std::string& p : r.problems) *msg += "; " + p;
        return r.cleared == 1 && r.failed == 0 && r.problems.empty();
      },
      detail);
}

// The lion's catch time when nobody touches the stage, from a headless run; nothing: never.
std::optional<float> CatchTime(const std::string& file, std::string* problem) {
  std::string text;
  const bool ok = InChild(
      [&](const std::filesystem::path& dataDir, std::string* msg) {
        const auto t = automation::CatchTimeLeftAlone(HeadlessRun(file, dataDir));
        *msg = t ? std::to_string(*t) : "never";
        return true;
      },
      &text);
  if (!ok) {
    *problem = "the run left alone failed: " + text;
    return std::nullopt;
  }
  if (text == "never") return std::nullopt;
  return std::stof(text);
}

// Orders file names by their text with runs of digits compared as numbers.
bool NumberedBefore(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  return a.size() - i < b.size() - j;
}

// Climbs per stage asked for before --generate gives up: a bound on its time.
constexpr int kClimbsPerStage = 200;

bool WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return bool(out.flush());
}

// Proposes stages until `count` have passed every check or the climbs run out. A proposal is
// written where it will stay, since the real runs read it from there, and removed if it fails.
int Generate(int count, float difficulty, uint64_t seed, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cout << "stage_check: cannot make " << dir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  stagefile::GeneratorSettings settings;
  settings.difficulty = difficulty;
  settings.seed = seed;
  stagefile::StageGenerator generator(settings);
  int written = 0, proposals = 0;
  while (written < count && generator.climbs() < kClimbsPerStage * count &&
         !engine::StopRequested()) {
    std::optional<stagefile::Proposal> p = generator.Climb();
    if (!p) continue;
    ++proposals;
    const std::string name = "Stage" + std::to_string(written + 1);
    const std::filesystem::path file = dir / (name + ".json");
    // Measured, graded as --grade grades, retuned once when the real catch time moves it off.
    auto measure = [&](stagefile::Proposal& q, stagefile::Grade* g) {
      std::string problem;
      if (!WriteText(file, stagefile::StageText(q.draft))) return false;
      const std::optional<float> catchTime = CatchTime(file.string(), &problem);
      if (!problem.empty()) return false;
      *g = stagefile::GradeStage(q.stage, catchTime);
      if (generator.Fits(*g)) return true;
      q = generator.Retune(q, catchTime);
      if (!WriteText(file, stagefile::StageText(q.draft))) return false;
      const std::optional<float> again = CatchTime(file.string(), &problem);
      if (!problem.empty()) return false;
      *g = stagefile::GradeStage(q.stage, again);
      return generator.Fits(*g);
    };
    stagefile::Grade g;
    std::string detail;
    const bool ok = InspectBuilt(p->stage).empty() && stagefile::Solve(p->stage).solved &&
                    measure(*p, &g) && Replay(file.string(), p->stage, &detail);
    if (!ok) {
      std::filesystem::remove(file, ec);
      continue;
    }
    ++written;
    std::cout << stagefile::GradeLine(name, g) << " (" << p->draft.title << ", climb "
              << generator.climbs() << ")\n";
  }
  std::cout << "generated " << written << " of " << count << " stages at difficulty "
            << difficulty << " in " << generator.climbs() << " climbs (" << proposals
            << " proposals reached the real runs)\n";
  return written == count ? 0 : 1;
}

// A whole number or a number from the command line; nothing when it is neither.
template <class T>
std::optional<T> NumberArg(const std::string& text) {
  try {
    size_t used = 0;
    const double v = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(v)) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
      if (v != std::floor(v) || v < 0 || v > 1e15) return std::nullopt;
    }
    return static_cast<T>(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  std::string scriptDir;
  bool replay = false;
  bool grade = false;
  std::optional<int> generate;
  std::optional<float> difficulty;
  uint64_t seed = 1;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        std::cerr << "stage_check: " << a << " needs " << what << "\n";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--generate" || a == "--difficulty" || a == "--seed" || a == "--out") {
      const auto v = value(a == "--out" ? "a directory" : "a number");
      if (!v) return 2;
      if (a == "--out") {
        outDir = *v;
        continue;
      }
      bool ok = true;
      if (a == "--generate") {
        generate = NumberArg<int>(*v);
        ok = generate && *generate >= 1 && *generate <= 1000;
      } else if (a == "--difficulty") {
        difficulty = NumberArg<float>(*v);
        ok = difficulty && *difficulty >= 1.0f && *difficulty <= 12.0f;
      } else {
        const auto s = NumberArg<uint64_t>(*v);
        ok = bool(s);
        if (s) seed = *s;
      }
      if (!ok) {
        std::cerr << "stage_check: " << a << " " << *v << ": expected "
                  << (a == "--generate"     ? "a whole number of stages from 1 to 1000"
                      : a == "--difficulty" ? "a difficulty from 1 to 12"
                                            : "a whole number")
                  << "\n";
        return 2;
      }
    } else if (a == "--replay") {
      replay = true;
    } else if (a == "--grade") {
      grade = true;
    } else if (a == "--script-dir" && i + 1 < argc) {
      scriptDir = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: stage_check [--replay] [--grade] [--script-dir DIR] FILE...\n"
                   "       stage_check --generate N --difficulty D [--seed S] --out DIR\n";
      return 0;
    } else {
      files.push_back(a);
    }
  }
  if (generate || difficulty || !outDir.empty()) {
    if (!generate || !difficulty || outDir.empty() || !files.empty()) {
      std::cerr << "stage_check: --generate N needs --difficulty D and --out DIR, and no files\n";
      return 2;
    }
    engine::log::SetQuiet(true);
    engine::AssetStore::SetAssetRoot(GameAssetRoot());
    engine::Preferences::OpenInMemory();
    art::RegisterArtKit();
    return Generate(*generate, *difficulty, seed, outDir);
  }
  if (files.empty()) {
    std::cerr << "stage_check: no stage files given (try --help)\n";
    return 2;
  }
  // Stage2 before Stage10, whatever order the shell's glob gave.
  std::stable_sort(files.begin(), files.end(), NumberedBefore);
  engine::log::SetQuiet(true);
  engine::AssetStore::SetAssetRoot(GameAssetRoot());
  engine::Preferences::OpenInMemory();
  art::RegisterArtKit();
  int failures = 0;
  std::vector<std::pair<std::string, stagefile::Grade>> grades;
  for (const std::string& f : files) {
    auto parsed = stagefile::ParseFile(f);
    if (!parsed.stage) {
      std::cout << parsed.error << "\n";
      ++failures;
      continue;
    }
    const auto& s = *parsed.stage;
    const std::string name = std::filesystem::path(f).stem().string();
    const std::vector<std::string> built = InspectBuilt(s);
    for (const std::string& b : built) std::cout << name << ": " << b << "\n";
    if (!built.empty()) ++failures;
    auto r = stagefile::Solve(s);
    if (!r.never.empty()) {
      std::cout << name << ": unsolvable: " << r.never << "\n";
      ++failures;
      continue;
    }
    if (!r.solved) {
      std::cout << name << ": unsolvable; best found reaches " << r.reachableDirt << " of "
                << s.dirts.size() << " dirt spots with the lion "
                << (r.lionCutOff ? "cut off" : "still through") << " after " << r.moves.size()
                << " moves (" << r.statesVisited << " configurations)\n";
      ++failures;
      continue;
    }
    std::cout << name << ": solved in " << r.moves.size() << (r.safe ? " safe" : " unsafe")
              << " moves (" << r.statesVisited << " configurations):";
    for (auto& line : stagefile::MovesAsScript(r.moves)) std::cout << " [" << line << "]";
    std::cout << "\n";
    if (replay) {
      std::string detail;
      const bool ok = Replay(f, s, &detail);
      std::cout << name << ": replay " << (ok ? "cleared" : "FAILED") << " (" << detail << ")\n";
      if (!ok) ++failures;
    }
    // With --grade the script is the shortest clear in time, else the solver's list.
    std::vector<stagefile::Move> scriptMoves = r.moves;
    if (grade) {
      std::string problem;
      const std::optional<float> catchTime = CatchTime(f, &problem);
      if (!problem.empty()) {
        std::cout << name << ": " << problem << "\n";
        ++failures;
        continue;
      }
      const stagefile::Grade g = stagefile::GradeStage(s, catchTime);
      std::cout << stagefile::GradeLine(name, g) << "\n";
      if (!g.solved) ++failures;
      if (g.solved) scriptMoves = g.moves;
      grades.emplace_back(name, g);
    }
    if (!scriptDir.empty()) {
      std::ofstream out(std::filesystem::path(scriptDir) / (name + ".solution.txt"));
      out << "# Shortest solution of " << name << " found by stage_check\n";
      for (auto& line : stagefile::MovesAsScript(scriptMoves)) out << line << "\nwait 1.2\n";
    }
  }
  if (grade && !grades.empty()) std::cout << "\n" << stagefile::GradeTable(grades);
  return failures ? 1 : 0;
}

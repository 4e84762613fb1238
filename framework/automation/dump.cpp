/*
 * Keeps a process-wide table of named functions and builds the state dump by calling them.
 * Registering only stores a function; it runs when BuildDump or BuildDumpFor asks for it, through
 * RunSection, which turns a standard exception into a logged null. The debug section is made here
 * too, by walking the running scene's objects from the roots down.
 */
#include "framework/automation/dump.h"

#include <cmath>
#include <exception>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace automation {
namespace {

// The table is created on first use, so registration works however early it is called. The map is
// sorted, which gives names and sections a stable order.
std::map<std::string, DumpSection>& Sections() {
  static std::map<std::string, DumpSection> sections;
  return sections;
}

nlohmann::json ObjectNode(const engine::SceneObject& o) {
  engine::Vec3 p = o.position();
  // Starting from an explicit array makes an object without children dump as [] and not as null.
  nlohmann::json children = nlohmann::json::array();
  for (const auto& ch : o.children()) children.push_back(ObjectNode(*ch));
  return {
      {"name", o.name()},
      {"tag", o.tag()},
      {"active", o.liveFlag()},
      {"activeInTree", o.liveInTree()},
      {"position", {DumpNumber(p.x), DumpNumber(p.y), DumpNumber(p.z)}},
      {"children", std::move(children)},
  };
}

}  // namespace

double DumpNumber(double v) {
  if (!std::isfinite(v)) return v;  // dumps as null
  // Four decimals are kept: 2.99996 becomes 29999.6, rounds to 30000 and gives 3. A tiny negative
  // such as -0.00001 rounds to negative zero, which the next line replaces.
  double r = std::round(v * 1e4) / 1e4;
  return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

void RegisterDumpSection(std::string name, DumpSection section) {
  Sections()[std::move(name)] = std::move(section);
}

void UnregisterDumpSection(const std::string& name) {
  Sections().erase(name);
}

std::vector<std::string> DumpSectionNames() {
  std::vector<std::string> names;
  for (const auto& [name, fn] : Sections()) names.push_back(name);
  return names;
}

namespace {
nlohmann::json RunSection(const std::string& name, const DumpSection& fn) {
  try {
    // A section registered with an empty function dumps as null; calling it would throw.
    return fn ? fn() : nlohmann::json();
  } catch (const std::exception& e) {
    engine::log::Error("dump: section '", name, "' failed: ", e.what());
    return nullptr;
  }
}
}  // namespace

nlohmann::json BuildDump() {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, fn] : Sections()) out[name] = RunSection(name, fn);
  return out;
}

nlohmann::json BuildDumpFor(std::string_view path) {
  nlohmann::json out = nlohmann::json::object();
  // Without a dot, find gives npos and the whole path is the name. The section stays under its own
  // key in the result, so the full path still resolves from the root.
  std::string name(path.substr(0, path.find('.')));
  auto it = Sections().find(name);
  if (it != Sections().end()) out[name] = RunSection(name, it->second);
  return out;
}

nlohmann::json ObjectTree(const engine::Scene& scene) {
  nlohmann::json roots = nlohmann::json::array();
  for (const auto& r : scene.roots()) roots.push_back(ObjectNode(*r));
  return roots;
}

nlohmann::json DebugDump(const engine::Engine& engine) {
  // There may be no scene; the keys are then still present, with an empty name, time 0 and an
  // empty array.
  const engine::Scene* s = engine.scene();
  return {
      {"scene", s ? s->name() : ""},
      {"frame", engine.frameCount()},
      {"time", DumpNumber(s ? s->timeSinceLoad() : 0.0)},
      {"objects", s ? ObjectTree(*s) : nlohmann::json::array()},
  };
}

void RegisterDebugDumpSection() {
  // The engine is looked up at each dump, not at registration.
  RegisterDumpSection("debug", [] { return DebugDump(engine::Engine::Get()); });
}

}  // namespace automation

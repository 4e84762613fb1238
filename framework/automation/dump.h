#pragma once
// The state dump: one JSON object that scripts, tests and tools read the game's state from.
// Each part of the game contributes a section under a key of its own, registered once at
// set-up (GameApp does it for the sections it knows; later parts call RegisterDumpSection from
// their own set-up code):
//
//   automation::RegisterDumpSection("store", [] { return nlohmann::json{{"CoinCount", ...}}; });
//
// docs/scripting.md lists every key.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
class Engine;
}  // namespace engine

namespace automation {

using DumpSection = std::function<nlohmann::json()>;

// Adds or replaces the section under `name`.
void RegisterDumpSection(std::string name, DumpSection section);
void UnregisterDumpSection(const std::string& name);
std::vector<std::string> DumpSectionNames();

// Every registered section, by name. A section that throws is logged and dumps as null, so
// one broken section never hides the others.
nlohmann::json BuildDump();
// Only the section that a dotted path starts with ({"store": {...}} for "store.CoinCount"),
// or an empty object when there is none: what a condition needs, without the whole dump.
nlohmann::json BuildDumpFor(std::string_view path);

// The `debug` section: the running scene's name, the frame, the time since the scene loaded
// and its object tree.
nlohmann::json DebugDump(const engine::Engine& engine);
// The object tree of a scene: names, tags, active flags, world positions, children.
nlohmann::json ObjectTree(const engine::Scene& scene);
// Registers `debug` for the engine of the process.
void RegisterDebugDumpSection();
// The `audio` section (dump_audio.cpp).
void RegisterAudioDumpSection();

// Floats rounded to 4 decimals, so dumps read cleanly and compare stably.
double DumpNumber(double v);

}  // namespace automation

#pragma once
// The `ui` section of the state dump: every named UI element of the running scene (active,
// text) and the state of the HUD, the coin fly-ins and the reward and collection screens that
// the scene holds. docs/scripting.md lists the keys.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace automation {

// Registers `ui` (idempotent); the scenes with a UI call it when they are built.
void RegisterUIDumpSection();

nlohmann::json UIDump(const engine::Scene& scene);
// The screens' part of it (roulette, progress result, collection, gacha, debug panel), added
// into `out` for whichever of them the scene holds.
void AddScreensDump(const engine::Scene& scene, nlohmann::json& out);

}  // namespace automation

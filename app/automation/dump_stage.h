#pragma once
// The `store` and `stage` sections of the state dump: the game data store's values, and the
// stage being played (stones, cleaner, lion, dirt), the opening and the main camera.
// docs/scripting.md lists the keys.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace automation {

// The game data store: mode, level, counters, the pending reward, the skin and the owned skins.
nlohmann::json StoreDump();
// The platform services a run has used: the last link asked for.
nlohmann::json PlatformDump();
// The stage of the scene's GameMainScript, the opening and the main camera. A scene without a
// stage (another scene, or the opening still playing) dumps "loaded": false and no characters.
nlohmann::json StageDump(const engine::Scene* scene);

// Registers `store`, `platform` and `stage` for the engine of the process (idempotent).
void RegisterPlayDumpSections();

}  // namespace automation

#pragma once
// The `stage` section of the state dump, Sweep Guard's own: the stage being played (stones,
// cleaner, lion, dirt), the opening and the main camera. docs/scripting.md lists the keys.
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace automation {

// The stage of the scene's GameMainScript, the opening and the main camera. A scene without a
// stage (another scene, or the opening still playing) dumps "loaded": false and no characters.
nlohmann::json StageDump(const engine::Scene* scene);

// Registers `stage` for the engine of the process (idempotent).
void RegisterStageDumpSection();

}  // namespace automation

#pragma once
// The `store` and `platform` sections of the state dump: the game data store's values, and the
// platform services a run has used. docs/scripting.md lists the keys.
#include <nlohmann/json_fwd.hpp>

namespace automation {

// The game data store: mode, level, counters, the pending reward, the item and the owned items.
nlohmann::json StoreDump();
// The platform services a run has used: the last link asked for.
nlohmann::json PlatformDump();

// Registers `store` and `platform` (idempotent).
void RegisterStoreDumpSections();

}  // namespace automation

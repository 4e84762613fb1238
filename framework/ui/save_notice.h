#pragma once
// The one line at the top of the screen that says why this run's progress is not being kept
// (a read-only save, a link, a lock that cannot be taken, writes that stopped committing), in
// the display language. The store gives each reason once (PreferenceStore::TakeNotice); the
// first main scene shows what the open found, and the frame loop what comes up later.
#include "engine/platform/preferences.h"

namespace engine {
class Scene;
}

namespace kit {

// Shows `why` on the scene's canvas; false when there is nothing to show or no canvas.
bool ShowSaveNotice(engine::Scene& scene, engine::PreferenceStore::Notice why);

}  // namespace kit

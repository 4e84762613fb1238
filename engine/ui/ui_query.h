#pragma once
// Questions that game code and automation ask about the UI of the current scene.
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class Scene;

// Centre, in reference pixels, of the active UI element with this object name (the first in
// scene order), or nothing when there is none.
std::optional<Vec2> UIElementCenter(const Scene& scene, std::string_view name);
// Whether a point is over a UI element that takes pointers (so a press there is not a press on
// the stage).
bool IsPointOverUI(const Scene& scene, Vec2 point);

}  // namespace engine

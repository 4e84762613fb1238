#pragma once
// Where a script's named targets are on the screen, in reference-layout pixels: a scene object
// seen through the main camera (swipe-object) and the centre of a UI element (click).
#include <string_view>

#include "framework/automation/script_runner.h"

namespace engine {
class Scene;
}

namespace automation {

// The active object named `name`, projected by Camera::Primary().
ScreenPoint ObjectScreenPoint(const engine::Scene* scene, std::string_view name);
// The centre of the first UI element (an object with a UIBox) named `name` that is
// active in the hierarchy, depth-first in scene order.
ScreenPoint UIElementCenter(const engine::Scene* scene, std::string_view name);

}  // namespace automation

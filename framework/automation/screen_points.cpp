#include "framework/automation/screen_points.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_query.h"

namespace automation {

ScreenPoint ObjectScreenPoint(const engine::Scene* scene, std::string_view name) {
  engine::SceneObject* obj = scene ? scene->Find(name) : nullptr;
  if (!obj) return {std::nullopt, "no active object named '" + std::string(name) + "'"};
  engine::Camera* cam = engine::Camera::Primary();
  if (!cam) return {std::nullopt, "no main camera (an active camera tagged MainView)"};
  engine::Vec3 p = cam->ProjectToScreen(obj->position());
  if (p.z <= 0.0f) return {std::nullopt, "'" + std::string(name) + "' is behind the camera"};
  return {engine::Vec2(p.x, p.y), ""};
}

ScreenPoint UIElementCenter(const engine::Scene* scene, std::string_view name) {
  // The engine lays the UI out first: an element shown by the last frame's pointer-up (a panel
  // that a button opened) has not been placed yet.
  std::optional<engine::Vec2> c = scene ? engine::UIElementCenter(*scene, name) : std::nullopt;
  if (!c) return {std::nullopt, "no active UI element named '" + std::string(name) + "'"};
  return {*c, ""};
}

}  // namespace automation

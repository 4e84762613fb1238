/*
 * Keeps the sky and light settings as one struct in the current scene's state and reaches it by
 * two routes. The getters read through a helper that falls back to constant defaults when there is
 * no scene, while the setters go through one that logs and returns nullptr, so the call changes
 * nothing.
 */
#include "engine/render/render_settings.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Kept by each scene, so a new scene starts from the defaults.
struct Settings {
  std::shared_ptr<Material> sky;
  Vec3 light = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
  Color lightColor{0.62f, 0.6f, 0.56f, 1};
  Color ambient{0.5f, 0.52f, 0.58f, 1};
};

const Settings kDefaults{};

const Settings& Read() {
  const Scene* scene = Engine::CurrentScene();
  return scene ? scene->state<Settings>() : kDefaults;
}

// The current scene's settings, or nullptr (logged) when there is no scene to set them on.
Settings* Write(const char* what) {
  Scene* scene = Engine::CurrentScene();
  if (!scene) log::Error("RenderSettings::", what, ": there is no scene to set it on");
  return scene ? &scene->state<Settings>() : nullptr;
}

}  // namespace

void RenderSettings::SetSky(std::shared_ptr<Material> sky) {
  if (Settings* s = Write("SetSky")) s->sky = std::move(sky);
}
// Returns a reference to the stored pointer rather than a copy, so copy it to keep hold of a
// material across a later SetSky.
const std::shared_ptr<Material>& RenderSettings::Sky() { return Read().sky; }
void RenderSettings::SetLightDirection(Vec3 dir) {
  // A vector of length 1e-6 or less leaves the previous direction in place: normalising a zero
  // vector divides by zero and would put NaNs into the lighting.
  if (Settings* s = Write("SetLightDirection"); s && glm::length(dir) > 1e-6f)
    s->light = glm::normalize(dir);
}
Vec3 RenderSettings::LightDirection() { return Read().light; }
void RenderSettings::SetLightColor(Color c) {
  if (Settings* s = Write("SetLightColor")) s->lightColor = c;
}
Color RenderSettings::LightColor() { return Read().lightColor; }
void RenderSettings::SetAmbient(Color c) {
  if (Settings* s = Write("SetAmbient")) s->ambient = c;
}
Color RenderSettings::Ambient() { return Read().ambient; }
void RenderSettings::Reset() {
  if (Settings* s = Write("Reset")) *s = Settings{};
}

}  // namespace engine

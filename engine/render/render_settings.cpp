#include "engine/render/render_settings.h"

namespace engine {
namespace {

struct Settings {
  std::shared_ptr<Material> sky;
  Vec3 light = glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
  Color lightColor{0.62f, 0.6f, 0.56f, 1};
  Color ambient{0.5f, 0.52f, 0.58f, 1};
};

Settings& S() {
  static Settings s;
  return s;
}

}  // namespace

void RenderSettings::SetSky(std::shared_ptr<Material> sky) { S().sky = std::move(sky); }
const std::shared_ptr<Material>& RenderSettings::Sky() { return S().sky; }
void RenderSettings::SetLightDirection(Vec3 dir) {
  if (glm::length(dir) > 1e-6f) S().light = glm::normalize(dir);
}
Vec3 RenderSettings::LightDirection() { return S().light; }
void RenderSettings::SetLightColor(Color c) { S().lightColor = c; }
Color RenderSettings::LightColor() { return S().lightColor; }
void RenderSettings::SetAmbient(Color c) { S().ambient = c; }
Color RenderSettings::Ambient() { return S().ambient; }
void RenderSettings::Reset() { S() = Settings{}; }

}  // namespace engine

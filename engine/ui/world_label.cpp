#include "engine/ui/world_label.h"

#include "engine/render/camera.h"

namespace engine {

void WorldLabel::Apply() {
  const Camera* cam = Camera::Primary();
  SceneObject* t = target_.get();
  if (!cam || (hasTarget_ && !t)) {
    visible_ = false;
    return;
  }
  const Vec3 world = (t ? t->position() : worldPosition) + worldOffset;
  const Vec3 screen = cam->ProjectToScreen(world);
  visible_ = screen.z > 0.0f;
  if (!visible_) return;
  object()->SetPosition(Vec3(Vec2(screen) + screenOffset, object()->position().z));
}

}  // namespace engine

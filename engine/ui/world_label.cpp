/*
 * Projects a world point to the screen and moves the element there, skipping the work while a
 * snapshot of the inputs equals the last one kept.
 */
#include "engine/ui/world_label.h"

#include "engine/render/camera.h"

namespace engine {

void WorldLabel::Apply() {
  const Camera* cam = Camera::Primary();
  SceneObject* t = target_.get();
  if (!cam || (hasTarget_ && !t)) {
    visible_ = false;
    placedKept_ = false;
    return;
  }
  SceneObject* self = object();
  const Inputs now{cam,
                   cam->object()->transformVersion(),
                   cam->fieldOfView,
                   t,
                   t ? t->transformVersion() : 0,
                   worldPosition,
                   worldOffset,
                   screenOffset,
                   self->transformVersion()};
  if (placedKept_ && now == placed_) return;  // it would be placed where it is
  const Vec3 world = (t ? t->position() : worldPosition) + worldOffset;
  const Vec3 screen = cam->ProjectToScreen(world);
  visible_ = screen.z > 0.0f;
  if (visible_) self->SetPosition(Vec3(Vec2(screen) + screenOffset, self->position().z));
  placed_ = now;
  // SetPosition changes the element's own version, so it is read again; the number taken before
  // the move would make the next comparison fail.
  placed_.ownVersion = self->transformVersion();
  placedKept_ = true;
}

}  // namespace engine

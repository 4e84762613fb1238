/*
 * Keeps a list of cameras per scene, picks the one that draws, and converts between world space
 * and the reference layout. Attaching adds a camera to the list; the lookups walk it and skip
 * cameras that are gone or not live. View, projection and half-angle tangent are kept in a mutable
 * cache and worked out again when their inputs differ, so const getters may write.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

const Tag kMainView("MainView");
// The view of a camera on no object.
const Mat4 kNoPlacement(1.0f);

// The cameras of one scene, in creation order (handles: reading one takes no reference).
struct SceneCameras {
  std::vector<Ref<Camera>> list;
};

const std::vector<Ref<Camera>>* CamerasOfCurrentScene() {
  Scene* scene = Engine::CurrentScene();
  return scene ? &scene->state<SceneCameras>().list : nullptr;
}

}  // namespace

void Camera::OnAttached() {
  auto& list = scene()->state<SceneCameras>().list;
  // Gone cameras are swept here, at the next attach, so until then the list can hold null handles
  // and the lookups must test for them.
  std::erase_if(list, [](const Ref<Camera>& r) { return !r; });
  list.push_back(ref<Camera>());
}

Camera* Camera::Primary() {
  if (const auto* list = CamerasOfCurrentScene())
    for (const auto& r : *list)
      if (Camera* c = r.get(); c && c->IsLive() && c->object()->HasTag(kMainView)) return c;
  return nullptr;
}

Camera* Camera::Current() {
  Camera* best = nullptr;
  if (const auto* list = CamerasOfCurrentScene())
    for (const auto& r : *list) {
      Camera* c = r.get();
      if (!c || !c->IsLive()) continue;
      // Strictly greater, so the earlier camera keeps a tie: depths 0, 5, 5 pick the second.
      if (!best || c->depth > best->depth) best = c;
    }
  return best;
}

Mat4 Camera::ViewMatrix() const {
  return KeptView();
}

const Mat4& Camera::KeptView() const {
  // View space keeps the camera's own axes: x right, y up, z forward (left-handed).
  const SceneObject* o = object();
  if (!o) return kNoPlacement;
  if (kept_.viewVersion != o->transformVersion()) {
    // The inverse of the object's placement: move by the negated position first, then turn by the
    // conjugate, which undoes a unit rotation.
    kept_.view = glm::mat4_cast(glm::conjugate(o->rotation())) *
                 glm::translate(Mat4(1.0f), -o->position());
    kept_.viewVersion = o->transformVersion();
  }
  return kept_.view;
}

Mat4 Camera::ProjectionMatrix() const {
  if (!kept_.projectionKept || kept_.projFieldOfView != fieldOfView ||
      kept_.projNear != nearClip || kept_.projFar != farClip) {
    kept_.projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), kAspect, nearClip, farClip);
    kept_.projFieldOfView = fieldOfView;
    kept_.projNear = nearClip;
    kept_.projFar = farClip;
    kept_.projectionKept = true;
  }
  return kept_.projection;
}

void Camera::KeepHalfTan() const {
  kept_.halfTan = std::tan(glm::radians(fieldOfView) * 0.5f);
  kept_.tanFieldOfView = fieldOfView;
  kept_.tanKept = true;
}

Ray Camera::RayThroughScreen(Vec2 screen) const {
  // Maps the layout to -1..1: x = 540 gives 0, x = 810 gives 0.5.
  const float ndcX = screen.x / kReferenceWidth * 2.0f - 1.0f;
  const float ndcY = screen.y / kReferenceHeight * 2.0f - 1.0f;
  const float t = HalfTan();
  const Vec3 local(ndcX * t * kAspect, ndcY * t, 1.0f);
  const Quat rot = object() ? object()->rotation() : Quat(1, 0, 0, 0);
  const Vec3 pos = object() ? object()->position() : Vec3(0.0f);
  Ray r;
  // The local point lies one unit ahead, so scaling it by nearClip starts the ray on the near
  // plane.
  r.origin = pos + rot * (local * nearClip);
  r.direction = glm::normalize(rot * local);
  return r;
}

}  // namespace engine

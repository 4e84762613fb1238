/*
 * Keeps a per-scene list of canvases as weak references, so being listed does not keep a canvas
 * alive. On creation a canvas joins that list and turns its object into an unrotated, unscaled
 * root rectangle stretched over its parent. The conversions are stateless and rest on the
 * letterbox functions.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/letterbox.h"

namespace engine {

namespace {
struct SceneCanvases {
  std::vector<std::weak_ptr<Canvas>> list;
};
}  // namespace

std::vector<std::weak_ptr<Canvas>>& Canvas::All(const Scene& scene) {
  return scene.state<SceneCanvases>().list;
}

void Canvas::OnCreated() {
  auto& all = All(*scene());
  // Dead entries are dropped only when another canvas is created, so code walking the list must
  // check each lock.
  std::erase_if(all, [](const std::weak_ptr<Canvas>& w) { return w.expired(); });
  auto self = std::static_pointer_cast<Canvas>(shared_from_this());
  if (std::none_of(all.begin(), all.end(), [&](const auto& w) { return w.lock() == self; }))
    all.push_back(self);
  RectTransform* rt = object()->Find<RectTransform>();
  if (!rt) rt = object()->Attach<RectTransform>();
  rt->SetSizeDelta({0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0, 0});
  object()->SetPosition(Vec3(0.0f));
  object()->SetRotation(Quat(1, 0, 0, 0));
  object()->SetScaleInParent(Vec3(1.0f));
}

RectTransform* Canvas::rect() const {
  return object()->Find<RectTransform>();
}

float Canvas::ScaleFactor(int windowWidth, int windowHeight) {
  const Viewport v = FitReferenceViewport(windowWidth, windowHeight);
  // Bars are left out: only the fitted picture's width counts.
  return static_cast<float>(v.width) / kReferenceSize.x;
}

Vec2 Canvas::ToWindow(Vec2 reference, int windowWidth, int windowHeight) {
  return ReferenceToWindow(reference, windowWidth, windowHeight);
}

UIRect Canvas::ToWindow(const UIRect& r, int windowWidth, int windowHeight) {
  const Vec2 a = ToWindow(r.min, windowWidth, windowHeight);
  const Vec2 b = ToWindow(r.max, windowWidth, windowHeight);
  // Corners are sorted again per axis, so min stays below max even if the mapping flips an axis.
  return UIRect{glm::min(a, b), glm::max(a, b)};
}

Vec2 Canvas::FromWindow(Vec2 window, int windowWidth, int windowHeight) {
  return WindowToReference(window, windowWidth, windowHeight);
}

}  // namespace engine

/*
 * Lists each scene's canvases, pins a canvas to the reference layout and converts between layout
 * and window pixels through the letterbox functions. The list holds weak pointers, so it keeps no
 * canvas alive and readers must lock each entry.
 */
#include "engine/ui/ui_layer.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/letterbox.h"

namespace engine {

namespace {
struct SceneCanvases {
  std::vector<std::weak_ptr<UILayer>> list;
};
}  // namespace

std::vector<std::weak_ptr<UILayer>>& UILayer::All(const Scene& scene) {
  return scene.state<SceneCanvases>().list;
}

void UILayer::OnCreated() {
  auto& all = All(*scene());
  std::erase_if(all, [](const std::weak_ptr<UILayer>& w) { return w.expired(); });
  auto self = std::static_pointer_cast<UILayer>(shared_from_this());
  // CreateUILayer calls OnCreated directly, so it can run again for a listed canvas; a second
  // entry would make Canvases return the same tree twice.
  if (std::none_of(all.begin(), all.end(), [&](const auto& w) { return w.lock() == self; }))
    all.push_back(self);
  UIBox* rt = object()->Find<UIBox>();
  if (!rt) rt = object()->Attach<UIBox>();
  rt->SetSizeOffset({0, 0});
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetPivot({0, 0});
  // Set after the box, because the setters above keep the anchored position and may move the
  // object.
  object()->SetPosition(Vec3(0.0f));
  object()->SetRotation(Quat(1, 0, 0, 0));
  object()->SetScaleInParent(Vec3(1.0f));
}

UIBox* UILayer::rect() const {
  return object()->Find<UIBox>();
}

float UILayer::ScaleFactor(int windowWidth, int windowHeight) {
  const Viewport v = FitReferenceViewport(windowWidth, windowHeight);
  return static_cast<float>(v.width) / kReferenceSize.x;
}

Vec2 UILayer::ToWindow(Vec2 reference, int windowWidth, int windowHeight) {
  return ReferenceToWindow(reference, windowWidth, windowHeight);
}

UIRect UILayer::ToWindow(const UIRect& r, int windowWidth, int windowHeight) {
  const Vec2 a = ToWindow(r.min, windowWidth, windowHeight);
  const Vec2 b = ToWindow(r.max, windowWidth, windowHeight);
  // Window y runs down, so the layout's min corner gets the larger window y; sorting per axis
  // restores min <= max, which UIRect::Contains relies on.
  return UIRect{glm::min(a, b), glm::max(a, b)};
}

Vec2 UILayer::FromWindow(Vec2 window, int windowWidth, int windowHeight) {
  return WindowToReference(window, windowWidth, windowHeight);
}

}  // namespace engine

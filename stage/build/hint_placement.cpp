#include "stage/build/hint_placement.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace stagefile {
namespace {

// The caption stays a little clear of the screen's sides (touching one, it looked cut off), above
// the in-play buttons and below the HUD band.
constexpr float kLeft = 24.0f, kRight = 1056.0f, kBottom = 260.0f, kTop = 1620.0f;
// Characters move after the caption has chosen its place: a margin keeps a step ahead of them.
constexpr float kMargin = 30.0f;

// The screen box of a character: its footprint (a cell wide) and its height, projected.
engine::UIRect ScreenBox(const engine::Camera& cam, engine::Vec3 feet) {
  engine::UIRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (float dx : {-1.2f, 1.2f})
    for (float dz : {-1.2f, 1.2f})
      for (float dy : {0.0f, 3.0f}) {
        const engine::Vec3 s = cam.ProjectToScreen(feet + engine::Vec3(dx, dy, dz));
        r.min = glm::min(r.min, engine::Vec2(s.x, s.y));
        r.max = glm::max(r.max, engine::Vec2(s.x, s.y));
      }
  return r;
}

}  // namespace

std::vector<engine::UIRect> HintPlacement::CharacterRects(engine::SceneObject& any) {
  std::vector<engine::UIRect> out;
  engine::Camera* cam = engine::Camera::Primary();
  if (!cam || !any.scene()) return out;
  any.scene()->ForEachObject([&](engine::SceneObject& o) {
    if (o.liveInTree() && (o.HasTag("Player") || o.HasTag("Lion")))
      out.push_back(ScreenBox(*cam, o.position()));
  });
  return out;
}

engine::Vec2 HintPlacement::KeptInside(engine::Vec2 pos) const {
  auto* rt = object()->Find<engine::UIBox>();
  if (!rt) return pos;
  const engine::UIRect r = rt->worldRect();
  const float left = r.min.x + pos.x - rt->anchorOffset().x;
  const float right = r.max.x + pos.x - rt->anchorOffset().x;
  if (right - left > kRight - kLeft) return pos;  // wider than the room: left as it is
  if (left < kLeft) pos.x += kLeft - left;
  if (right > kRight) pos.x -= right - kRight;
  return pos;
}

float HintPlacement::Cover(engine::Vec2 pos,
                           const std::vector<engine::UIRect>& characters) const {
  auto* rt = object()->Find<engine::UIBox>();
  if (!rt) return 0.0f;
  // The caption's rectangle as it would be at `pos`, moved in from the screen's sides.
  engine::UIRect r = rt->worldRect();
  const engine::Vec2 shift = KeptInside(pos) - rt->anchorOffset();
  r.min += shift;
  r.max += shift;
  if (r.min.x < kLeft || r.max.x > kRight || r.min.y < kBottom || r.max.y > kTop) return 1e12f;
  float cover = 0.0f;
  for (const engine::UIRect& c : characters) {
    const engine::Vec2 lo = glm::max(r.min, c.min - kMargin), hi = glm::min(r.max, c.max + kMargin);
    if (lo.x < hi.x && lo.y < hi.y) cover += (hi.x - lo.x) * (hi.y - lo.y);
  }
  return cover;
}

void HintPlacement::OnUpdate() {
  auto* rt = object()->Find<engine::UIBox>();
  if (!rt || places.empty()) return;
  const auto characters = CharacterRects(*object());
  if (Cover(places[size_t(place_)], characters) > 0.0f) {
    float least = Cover(places[size_t(place_)], characters);
    for (size_t i = 0; i < places.size(); ++i) {
      const float c = Cover(places[i], characters);
      if (c < least) {
        least = c;
        place_ = int(i);
      }
      if (c == 0.0f) break;
    }
  }
  rt->SetAnchorOffset(KeptInside(places[size_t(place_)]));
}

}  // namespace stagefile

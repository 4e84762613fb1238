#include "stage/builder/hint_placement.h"

#include <algorithm>

#include "engine/render/camera.h"

namespace stagefile {
namespace {

// The caption stays a little clear of the screen's sides (touching one, it looked cut off), above
// the in-play buttons and below the HUD band.
constexpr float kLeft = 24.0f, kRight = 1056.0f, kBottom = 260.0f, kTop = 1620.0f;
// Characters move after the caption has chosen its place: a margin keeps a step ahead of them.
constexpr float kMargin = 30.0f;

bool SameRect(const engine::UIRect& a, const engine::UIRect& b) {
  return a.min == b.min && a.max == b.max;
}

}  // namespace

engine::UIRect HintPlacement::ScreenBox(const engine::Camera& cam, engine::Vec3 feet) {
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

bool HintPlacement::Seen::operator==(const Seen& o) const {
  return valid && o.valid && feet == o.feet && camera == o.camera &&
         cameraVersion == o.cameraVersion && fieldOfView == o.fieldOfView &&
         SameRect(rect, o.rect) && offset == o.offset;
}

void HintPlacement::OnBeforeFirstUpdate() {
  box_ = object()->Find<engine::UIBox>();
}

void HintPlacement::Look(Seen& s) const {
  s.valid = true;
  s.camera = engine::Camera::Primary();
  s.cameraVersion = 0;
  s.fieldOfView = 0.0f;
  s.feet.clear();
  if (s.camera) {
    s.cameraVersion = s.camera->object()->transformVersion();
    s.fieldOfView = s.camera->fieldOfView;
    for (const auto& a : avoid)
      if (const engine::SceneObject* o = a.get(); o && o->liveInTree())
        s.feet.push_back(o->position());
  }
  s.offset = box_->anchorOffset();
  s.rect = box_->worldRect();
}

engine::Vec2 HintPlacement::KeptInside(engine::Vec2 pos, const Seen& now) const {
  const float left = now.rect.min.x + pos.x - now.offset.x;
  const float right = now.rect.max.x + pos.x - now.offset.x;
  if (right - left > kRight - kLeft) return pos;  // wider than the room: left as it is
  if (left < kLeft) pos.x += kLeft - left;
  if (right > kRight) pos.x -= right - kRight;
  return pos;
}

float HintPlacement::Cover(engine::Vec2 pos, const Seen& now,
                           const std::vector<engine::UIRect>& characters) const {
  // The caption's rectangle as it would be at `pos`, moved in from the screen's sides.
  engine::UIRect r = now.rect;
  const engine::Vec2 shift = KeptInside(pos, now) - now.offset;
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
  if (!box_ || places.empty()) return;
  Look(now_);
  const Seen& now = now_;
  if (now == seen_) return;  // nothing the places depend on has moved
  // A character standing, to the bit, where it stood at the last weighing, under the camera as
  // it was then, has the box it had then (the box is made of nothing else).
  std::vector<engine::UIRect>& characters = characters_;
  const bool sameCamera = seen_.valid && now.camera == seen_.camera &&
                          now.cameraVersion == seen_.cameraVersion &&
                          now.fieldOfView == seen_.fieldOfView;
  const size_t kept = sameCamera ? std::min(characters.size(), now.feet.size()) : 0;
  characters.resize(now.feet.size());
  for (size_t i = 0; i < now.feet.size(); ++i)
    if (i >= kept || !engine::SameBits(now.feet[i], seen_.feet[i]))
      characters[i] = ScreenBox(*now.camera, now.feet[i]);
  if (Cover(places[size_t(place_)], now, characters) > 0.0f) {
    float least = Cover(places[size_t(place_)], now, characters);
    for (size_t i = 0; i < places.size(); ++i) {
      const float c = Cover(places[i], now, characters);
      if (c < least) {
        least = c;
        place_ = int(i);
      }
      if (c == 0.0f) break;
    }
  }
  const unsigned long long before = object()->transformVersion();
  box_->SetAnchorOffset(KeptInside(places[size_t(place_)], now));
  // What the caption's move changed: the camera and the characters are where they were, and a
  // caption that stayed put (its transform version says so) is where this look saw it.
  seen_ = now;
  if (object()->transformVersion() == before) return;
  seen_.offset = box_->anchorOffset();
  seen_.rect = box_->worldRect();
}

}  // namespace stagefile

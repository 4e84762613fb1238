/*
 * Turns drags into an offset clamped to how far the content overflows the window, and places the
 * content's box that far from its resting position.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/ui/ui_box.h"

namespace engine {

Vec2 ScrollList::scrollOffset() const {
  return offset_;
}

Vec2 ScrollList::maxScroll() const {
  const UIBox* view = object()->Find<UIBox>();
  const SceneObject* c = content.get();
  const UIBox* rt = c ? c->Find<UIBox>() : nullptr;
  if (!view || !rt) return Vec2(0.0f);
  // Content 1000 high in a window 600 high scrolls by up to 400; smaller content gives 0.
  return glm::max(Vec2(0.0f), rt->size() - view->size());
}

void ScrollList::SetScrollOffset(Vec2 offset) {
  SceneObject* c = content.get();
  UIBox* rt = c ? c->Find<UIBox>() : nullptr;
  if (!rt) return;
  // Later positions are computed from this first one, so moves do not accumulate.
  if (!restKnown_) {
    rest_ = rt->anchorOffset();
    restKnown_ = true;
  }
  const Vec2 mx = maxScroll();
  offset_ = glm::clamp(offset, Vec2(0.0f), mx);
  if (!vertical) offset_.y = 0;
  if (!horizontal) offset_.x = 0;
  // Scrolling down the list moves the content up; scrolling right moves it left.
  rt->SetAnchorOffset(rest_ + Vec2(-offset_.x, offset_.y));
}

void ScrollList::Clamp() {
  if (content) SetScrollOffset(offset_);
}

void ScrollList::OnDrag(Vec2, Vec2 delta) {
  SetScrollOffset(offset_ + Vec2(-delta.x, delta.y));
}

}  // namespace engine

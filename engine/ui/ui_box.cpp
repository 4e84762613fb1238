/*
 * Derives an element's rectangle from its parent's: the size is the anchors' share of the parent
 * plus an offset, and the position is measured from a reference point between the anchors. The
 * object stores only its position in the parent, so after the parent's rectangle changes
 * SyncWithParent must move it along. Reading or setting the anchored offset does this first. Sizes
 * are cached per shape version of the scene, so each edit of anchors, pivot or size offset on an
 * attached box reports a shape change.
 */
#include "engine/ui/ui_box.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
}

UIRect UIBox::RectOf(const SceneObject* parent) {
  if (parent)
    if (const auto* rt = parent->Find<UIBox>()) return rt->localRect();
  return UIRect{{0.0f, 0.0f}, kReferenceSize};
}

UIRect UIBox::ParentRect(const SceneObject& obj) {
  return RectOf(obj.parent());
}

Vec2 UIBox::ReferencePoint(const UIRect& parent) const {
  // The pivot picks the point between the anchors: with a parent from -540 to 540, anchors 0 and 1
  // and pivot 0.5, it is -540 + 1080 * 0.5 = 0.
  return parent.min + parent.size() * (anchorLow_ + (anchorHigh_ - anchorLow_) * pivot_);
}

Vec2 UIBox::size() const {
  const SceneObject* o = object();
  if (!o) return kReferenceSize * (anchorHigh_ - anchorLow_) + sizeOffset_;
  const unsigned long long shape = o->scene()->shapeVersion();
  // A stale size asks the parent box for its own, which may recurse upwards; the result then holds
  // until the shape version moves.
  if (sizeShape_ != shape) {
    size_ = ParentRect(*o).size() * (anchorHigh_ - anchorLow_) + sizeOffset_;
    sizeShape_ = shape;
  }
  return size_;
}

void UIBox::SetSize(Vec2 s) {
  const UIRect parent = object() ? ParentRect(*object()) : UIRect{{0, 0}, kReferenceSize};
  // Solves the size formula for the offset: width 300 in a parent 1000 wide with anchors 0 and 0.5
  // gives 300 - 500 = -200.
  SetSizeOffset(s - parent.size() * (anchorHigh_ - anchorLow_));
}

UIRect UIBox::localRect() const {
  const Vec2 s = size();
  const Vec2 mn = -pivot_ * s;
  return UIRect{mn, mn + s};
}

Vec2 UIBox::anchorOffset() const {
  if (!object()) return Vec2(0.0f);
  SyncWithParent();
  return Vec2(object()->positionInParent()) - ReferencePoint(ParentRect(*object()));
}

void UIBox::SetAnchorOffset(Vec2 p) {
  if (!object()) return;
  SyncWithParent();
  const Vec2 local = ReferencePoint(ParentRect(*object())) + p;
  const Vec3 now = object()->positionInParent();
  // Placed every frame by some (the hint's caption): the place it already has, to the bit, is
  // not written again, so the element keeps its transform version and nothing below it is
  // marked moved.
  const Vec2 nowXY(now);
  if (SameBits(local, nowXY)) return;
  object()->SetPositionInParent(Vec3(local, now.z));
}

void UIBox::NoteShapeChange() {
  if (SceneObject* o = object(); o && o->scene()) o->scene()->NoteShapeChange();
}

void UIBox::Edit(void (*change)(UIBox&, Vec2), Vec2 v) {
  if (!object()) {
    change(*this, v);
    return;
  }
  // Anchors and pivot move the reference point, so the offset is read before the change and
  // applied again after it: the offset stays and the element moves.
  const Vec2 keep = anchorOffset();
  change(*this, v);
  NoteShapeChange();
  SetAnchorOffset(keep);
}

void UIBox::SetAnchorLow(Vec2 v) {
  Edit([](UIBox& r, Vec2 x) { r.anchorLow_ = x; }, v);
}
void UIBox::SetAnchorHigh(Vec2 v) {
  Edit([](UIBox& r, Vec2 x) { r.anchorHigh_ = x; }, v);
}
void UIBox::SetAnchors(Vec2 mn, Vec2 mx) {
  SetAnchorLow(mn);
  SetAnchorHigh(mx);
}
void UIBox::SetPivot(Vec2 v) {
  Edit([](UIBox& r, Vec2 x) { r.pivot_ = x; }, v);
}
void UIBox::SetSizeOffset(Vec2 v) {
  if (v == sizeOffset_) return;
  sizeOffset_ = v;
  NoteShapeChange();
}

void UIBox::SyncWithParent() const {
  const SceneObject* obj = object();
  if (!obj) return;
  const UIRect parentRect = ParentRect(*obj);
  // Only a resize under the same parent shifts the element. With anchors at 1 and the parent's
  // pivot at 0.5, widening the parent from 1000 to 1200 moves the reference point from 500 to 600,
  // so the element moves by 100.
  if (seen_ && seenParent_ == obj->parent() &&
      (parentRect.min != seenParentRect_.min || parentRect.max != seenParentRect_.max)) {
    const Vec2 shift = ReferencePoint(parentRect) - ReferencePoint(seenParentRect_);
    // Record first: SetPositionInParent must not see a stale parent rectangle.
    seenParentRect_ = parentRect;
    SceneObject* o = const_cast<SceneObject*>(obj);
    o->SetPositionInParent(o->positionInParent() + Vec3(shift, 0.0f));
    return;
  }
  seen_ = true;
  seenParent_ = obj->parent();
  seenParentRect_ = parentRect;
}

void UIBox::OnParentChanged(const SceneObject* oldParent, bool keepWorld) {
  SceneObject* obj = object();
  // What the anchored position stands against: the old parent's rectangle as the last look saw
  // it (a resize since then has not carried the element along yet), or as it is now when the
  // element never looked at it.
  const UIRect before = seen_ && seenParent_ == oldParent ? seenParentRect_ : RectOf(oldParent);
  const UIRect after = ParentRect(*obj);
  seen_ = true;
  seenParent_ = obj->parent();
  seenParentRect_ = after;
  // The position is left as it stands here, and anchorOffset() then reads it against the new
  // parent's reference point.
  if (keepWorld) return;
  const Vec2 shift = ReferencePoint(after) - ReferencePoint(before);
  obj->SetPositionInParent(obj->positionInParent() + Vec3(shift, 0.0f));
}

UIRect UIBox::worldRect() const {
  const UIRect r = localRect();
  if (!object()) return r;
  const Mat4 m = object()->toWorld();
  // Starts inside out so that the first corner sets both bounds. All four corners count because a
  // rotated element may have its extremes at any of them.
  UIRect out{Vec2(1e30f), Vec2(-1e30f)};
  const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  for (Vec2 c : corners) {
    const Vec2 w = Vec2(m * Vec4(c, 0.0f, 1.0f));
    out.min = glm::min(out.min, w);
    out.max = glm::max(out.max, w);
  }
  return out;
}

bool UIBox::ContainsWorldPoint(Vec2 p) const {
  if (!object()) return localRect().Contains(p);
  // Testing in local space stays exact for a rotated element, where worldRect() would also cover
  // the empty corners around it.
  const Mat4 inv = object()->fromWorld();
  return localRect().Contains(Vec2(inv * Vec4(p, 0.0f, 1.0f)));
}

}  // namespace engine

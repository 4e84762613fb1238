#pragma once
// The rectangle of a UI element, in reference-layout pixels (1080 x 1920, origin bottom left,
// y up). The object's transform stays the one source of truth for placement: the anchored
// position is derived from the local position relative to the anchor reference point of the
// parent's rectangle, and writing it writes the local position. So code that moves an element
// by its world position (a coin flying to the HUD) and code that sets the anchored position
// both work on the same element.
//
//   anchor reference point = parent rect min + parent size * (anchorLow + (anchorHigh -
//                            anchorLow) * pivot)
//   positionInParent.xy       = anchor reference point + anchorOffset
//   size                   = parent size * (anchorHigh - anchorLow) + sizeOffset
//
// An element without a parent rectangle (a template's root before it is put under the canvas)
// measures against the full reference layout, exactly as if it sat on the canvas.
//
// Re-parenting: the anchors, pivot, sizeOffset and anchored position are the element's own.
// SetParent without keepWorld keeps all of them, so the element takes its place in the new
// parent's rectangle (centred anchors: the new parent's centre; stretched: its whole area);
// only the local position is worked out again. SetParent with keepWorld keeps the world
// placement instead, as it promises for every object, and the anchored position is read
// afresh against the new parent.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct UIRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool Overlaps(const UIRect& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

class UIBox final : public Component {
 public:
  UIBox() = default;
  UIBox(Vec2 anchorLow, Vec2 anchorHigh, Vec2 pivot, Vec2 sizeOffset)
      : anchorLow_(anchorLow), anchorHigh_(anchorHigh), pivot_(pivot), sizeOffset_(sizeOffset) {}

  // Every setter below keeps the anchored position as it was.
  Vec2 anchorLow() const { return anchorLow_; }
  Vec2 anchorHigh() const { return anchorHigh_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeOffset() const { return sizeOffset_; }
  void SetAnchorLow(Vec2 v);
  void SetAnchorHigh(Vec2 v);
  void SetAnchors(Vec2 mn, Vec2 mx);
  void SetPivot(Vec2 v);
  void SetSizeOffset(Vec2 v);
  // Width and height of the rectangle (the parent's share plus sizeOffset).
  Vec2 size() const;
  // Sets the size by adjusting sizeOffset.
  void SetSize(Vec2 size);

  Vec2 anchorOffset() const;
  void SetAnchorOffset(Vec2 p);

  // The rectangle in the object's own space (the pivot at the origin).
  UIRect localRect() const;
  // The axis-aligned bounds of the rectangle in reference pixels (rotation and scale of the
  // object and its ancestors included).
  UIRect worldRect() const;
  Vec2 worldCenter() const { return worldRect().center(); }
  // Whether a reference-layout point lies inside the (possibly rotated) rectangle.
  bool ContainsWorldPoint(Vec2 p) const;

  // Keeps the anchored position when the parent rectangle changed size or pivot since the last
  // look (a parent that is resized carries its anchored children along). The UI layout pass
  // calls this whenever the scene's shape has changed (Scene::shapeVersion).
  void SyncWithParent() const;
  void OnParentChanged(const SceneObject* oldParent, bool keepWorld) override;

  // The rectangle of `obj`'s parent in the parent's space: its UIBox's local rect, or
  // the full reference layout for a scene root or a parent without one.
  static UIRect ParentRect(const SceneObject& obj);

 private:
  // The rectangle children of `parent` measure against (nullptr: a scene root).
  static UIRect RectOf(const SceneObject* parent);
  Vec2 ReferencePoint(const UIRect& parent) const;
  void Edit(void (*change)(UIBox&, Vec2), Vec2 v);
  // Tells the scene that what children and the layout measure against has changed.
  void NoteShapeChange();

  Vec2 anchorLow_{0.5f, 0.5f};
  Vec2 anchorHigh_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeOffset_{100.0f, 100.0f};
  // The size as last worked out, and the scene's shape then: what it is made of (the anchors,
  // sizeOffset, the parent and its rectangle, all the way up) changes only with the shape.
  mutable unsigned long long sizeShape_ = ~0ull;
  mutable Vec2 size_{0.0f};
  // What SyncWithParent last saw.
  mutable const SceneObject* seenParent_ = nullptr;
  mutable UIRect seenParentRect_{};
  mutable bool seen_ = false;
};

}  // namespace engine

#pragma once
// A scrolling list: its element is the visible window, `content` (a child, usually with a
// GridLayout) holds the entries. Dragging anywhere over the list moves the content, kept
// within its bounds; entries outside the window are cut away when drawn and take no pointers.
// A press on an entry still goes to the entry (its pointer-up fires on release as usual).
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

class ScrollList final : public PointerListener {
 public:
  Ref<SceneObject> content;
  bool vertical = true;
  bool horizontal = false;

  // How far the content is moved from its resting place (layout pixels, >= 0 on each axis).
  Vec2 scrollOffset() const;
  void SetScrollOffset(Vec2 offset);
  // Largest offset on each axis (content larger than the window).
  Vec2 maxScroll() const;
  // Keeps the offset within bounds after the content changed size (the layout pass).
  void Clamp();

  void OnDrag(Vec2 position, Vec2 delta) override;

 private:
  Vec2 offset_{0.0f};
  Vec2 rest_{0.0f};  // the content's anchored position at offset zero
  bool restKnown_ = false;
};

}  // namespace engine

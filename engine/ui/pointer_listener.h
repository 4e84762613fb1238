#pragma once
// A component that takes pointer presses on its UI element. The UI system hit-tests the
// graphics under a press (topmost first) and hands the press to the nearest object at or above
// the hit that carries pointer handlers; every handler on that object receives the press, and
// the same handlers receive the release, wherever it happens.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class PointerListener : public Component {
 public:
  // The press landed on this element (or a child without handlers of its own).
  virtual void OnPress(Vec2 /*position*/) {}
  // The press that this element received ended. `inside` says whether the release point is
  // over the element that was pressed.
  virtual void OnRelease(Vec2 /*position*/, bool /*inside*/) {}
  // The pointer moved while this element holds the press.
  virtual void OnDrag(Vec2 /*position*/, Vec2 /*delta*/) {}

  // True from the press on this element to its release.
  bool held() const { return held_; }

 private:
  friend class UISystem;
  bool held_ = false;
};

}  // namespace engine

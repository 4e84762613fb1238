#pragma once
// The root of a UI tree (the scenes name its object "Canvas"). Its rectangle is the whole
// 1080 x 1920 reference layout with the origin at the bottom left, so the world position of
// every element under it is in reference pixels. The window shows that layout scaled into its
// largest centred 9:16 area (engine/input/letterbox.h); the helpers below say where a layout
// point lands in a window of a given size.
//
// Drawing follows hierarchy order (later siblings on top); canvases draw in ascending
// drawOrder, then in creation order. Inactive subtrees neither draw nor take pointers.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_box.h"

namespace engine {

class UILayer : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};

  int drawOrder = 0;

  // Adds (or resets) the UIBox so the canvas covers the layout at the world origin.
  void OnCreated() override;
  UIBox* rect() const;

  // Every canvas of the scene, in creation order (the UI walks start from these).
  static std::vector<std::weak_ptr<UILayer>>& All(const Scene& scene);

  // Window pixels per layout pixel in a window of this size.
  static float ScaleFactor(int windowWidth, int windowHeight);
  // A layout point / rectangle in window pixels (origin top left, y down).
  static Vec2 ToWindow(Vec2 reference, int windowWidth, int windowHeight);
  static UIRect ToWindow(const UIRect& reference, int windowWidth, int windowHeight);
  // A window pixel in layout pixels (points over the bars clamp to the layout's edge).
  static Vec2 FromWindow(Vec2 window, int windowWidth, int windowHeight);
};

}  // namespace engine

#pragma once
// Something a UI element draws: an image or a label. It sits on an object with a UIBox
// and takes pointers when catchesPointer is set (the UI system hit-tests graphics, topmost
// first, and hands the press to the nearest pointer handler at or above the hit object).
#include "engine/anim/animated_alpha.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UIBox;
class UIPainter;

class UIVisual : public Component, public AnimatedAlpha {
 public:
  // Images and labels are found as visuals without a cast (SceneObject::ComponentAs).
  using ComponentFamily = UIVisual;
  Color color{1, 1, 1, 1};
  bool catchesPointer = true;

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }

  UIBox* rect() const;
  // Emits this graphic's triangles in the element's own space (the pivot at the origin).
  virtual void Draw(UIPainter& painter) = 0;

  float AnimAlpha() const override { return color.a; }
  void SetAnimAlpha(float a) override { color.a = a; }

  // Adds a UIBox to the object when it has none.
  void OnCreated() override;
};

}  // namespace engine

#pragma once
// What an "alpha" track of an animation clip drives: any component of the target object that
// implements this (the UI's images and labels do). Header-only so the animation module needs
// no link to the modules that implement it.
namespace engine {

class AnimatedAlpha {
 public:
  virtual ~AnimatedAlpha() = default;
  virtual float AnimAlpha() const = 0;
  virtual void SetAnimAlpha(float alpha) = 0;
};

}  // namespace engine

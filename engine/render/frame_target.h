#pragma once
// The off-screen 9:16 target a frame is drawn into: sized to the window's viewport (or a forced
// size), copied into the window between the bars when the frame is done, and read back for
// screenshots. Through SDL's offscreen driver nothing is copied; the frame is only finished.
#include <GLES3/gl3.h>

#include "engine/render/picture.h"

namespace engine {

class Window;

class FrameTarget {
 public:
  // (Re)creates the target at this size when it differs; binds it for drawing.
  void Bind(int width, int height);
  // Copies the frame into the window (or finishes it for an offscreen window).
  void Present(Window* window);
  // The target's pixels with rows from the top and opaque alpha; empty before any frame.
  Picture ReadBack();
  void MarkDrawn() { drawn_ = true; }
  void Destroy();

 private:
  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;
  bool drawn_ = false;
};

}  // namespace engine

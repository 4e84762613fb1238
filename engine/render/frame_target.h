#pragma once
// Where a frame is drawn. In a window on screen it goes straight into the window's own
// framebuffer, inside the 9:16 area (the bars cleared black). It goes into an off-screen 9:16
// target of its own instead when its pixels are to be read back (screenshots; SDL's offscreen
// driver), or when it is drawn at a size other than the window's area; in a window that target
// is then copied in between the bars.
#include <GLES3/gl3.h>

#include "engine/render/picture.h"

namespace engine {

class Window;

class FrameTarget {
 public:
  // Binds for drawing a frame of width x height pixels with depth, its viewport set. `readable`
  // asks for the off-screen target, which is (re)created when the size changes.
  void Bind(Window* window, int width, int height, bool readable);
  // Copies an off-screen frame into an on-screen window, or finishes it for an offscreen one.
  void Present(Window* window);
  // The last frame's pixels with rows from the top and opaque alpha; empty before any frame or
  // when the last one went straight into the window.
  Picture ReadBack();
  void MarkDrawn() { drawn_ = true; }
  void Destroy();

 private:
  void BindWindow(Window& window);
  void BindOwn(int width, int height);

  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;
  bool drawn_ = false;
  bool direct_ = false;  // the last frame went straight into the window
};

}  // namespace engine

#pragma once
// Where a frame is drawn. Into the window's own framebuffer when the frame has the size of the
// window's 9:16 area, inside that area (the bars cleared black), unless its pixels are to be
// read back (screenshots) from a window on screen, whose back buffer a swap discards. Otherwise
// into an off-screen 9:16 target of its own, copied into an on-screen window between the bars.
// Through SDL's offscreen driver nothing is ever copied or swapped: frames are only finished.
#include <GLES3/gl3.h>

#include "engine/input/letterbox.h"
#include "engine/render/picture.h"

namespace engine {

class Window;

class FrameTarget {
 public:
  // Binds for drawing a frame of width x height pixels with depth, its viewport set. `readable`
  // keeps the frame readable; the off-screen target is (re)created when the size changes.
  void Bind(Window* window, int width, int height, bool readable);
  // Copies an off-screen frame into an on-screen window, or finishes it for an offscreen one.
  void Present(Window* window);
  // The last frame's pixels with rows from the top and opaque alpha; empty before any frame or
  // when the last one went into an on-screen window unreadable.
  Picture ReadBack();
  void MarkDrawn() { drawn_ = true; }
  void Destroy();

 private:
  void BindWindow(int windowWidth, int windowHeight, const Viewport& area);
  void BindOwn(int width, int height);

  GLuint fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  int width_ = 0, height_ = 0;  // the off-screen target's
  // The last frame: where its pixels are, whether it went into the window, and whether it can
  // be read back.
  struct {
    int x = 0, y = 0, width = 0, height = 0;
  } frame_;
  bool direct_ = false;
  bool readable_ = false;
  bool drawn_ = false;
};

}  // namespace engine

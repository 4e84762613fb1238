#include "engine/render/frame_target.h"

#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/letterbox.h"
#include "engine/render/window.h"

namespace engine {

void FrameTarget::Bind(Window* window, int w, int h, bool readable) {
  const int windowW = window ? window->width() : 0, windowH = window ? window->height() : 0;
  const Viewport v = FitReferenceViewport(windowW, windowH);
  // An offscreen window is never swapped, so its own pixels stay readable after the frame.
  direct_ = window && v.width == w && v.height == h && (!readable || window->offscreen());
  if (direct_)
    BindWindow(windowW, windowH, v);
  else
    BindOwn(w, h);
  frame_.width = w;
  frame_.height = h;
  readable_ = !direct_ || window->offscreen();
  drawn_ = false;
}

void FrameTarget::BindWindow(int w, int h, const Viewport& v) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  if (v.width != w || v.height != h) {  // the bars
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // GL's window origin is the bottom left; the viewport's y counts from the top. The scissor
  // keeps the frame's own clears off the bars.
  const int y0 = h - (v.y + v.height);
  glViewport(v.x, y0, v.width, v.height);
  glScissor(v.x, y0, v.width, v.height);
  glEnable(GL_SCISSOR_TEST);
  frame_.x = v.x;
  frame_.y = y0;
}

void FrameTarget::BindOwn(int w, int h) {
  glDisable(GL_SCISSOR_TEST);
  if (!fbo_ || w != width_ || h != height_) {
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    if (!colorRb_) glGenRenderbuffers(1, &colorRb_);
    if (!depthRb_) glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      log::Error("render: off-screen target ", w, " x ", h, " is incomplete");
    width_ = w;
    height_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, w, h);
  frame_.x = frame_.y = 0;
}

void FrameTarget::Present(Window* window) {
  if (!window || window->offscreen()) {
    // Nothing swaps an offscreen window, so nothing would ever make the software renderer
    // work off its queue: frames pile up in memory (hundreds of MiB after a few hundred).
    glFinish();
    return;
  }
  if (direct_) return;  // the window swaps it
  const int w = window->width(), h = window->height();
  const Viewport v = FitReferenceViewport(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // GL's window origin is the bottom left; the viewport's y counts from the top.
  const int y0 = h - (v.y + v.height);
  glBlitFramebuffer(0, 0, width_, height_, v.x, y0, v.x + v.width, y0 + v.height,
                    GL_COLOR_BUFFER_BIT,
                    (width_ == v.width && height_ == v.height) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

Picture FrameTarget::ReadBack() {
  if (!drawn_ || !readable_) return Picture();
  const int w = frame_.width, h = frame_.height;
  Picture pic(w, h);
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, direct_ ? 0 : fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(pic.rgba.size());
  glReadPixels(frame_.x, frame_.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  const size_t stride = size_t(w) * 4;
  for (int y = 0; y < h; ++y)  // GL rows start at the bottom
    std::memcpy(&pic.rgba[size_t(y) * stride], &rows[size_t(h - 1 - y) * stride], stride);
  for (size_t i = 3; i < pic.rgba.size(); i += 4) pic.rgba[i] = 255;
  pic.name = "frame";
  return pic;
}

void FrameTarget::Destroy() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  fbo_ = colorRb_ = depthRb_ = 0;
}

}  // namespace engine

// The floor of the game's cold start: the same 540 x 960 window and OpenGL ES 3.0 context the
// game opens (engine/render/window.cpp), one clear, one swap, and nothing else.
//   window_probe           prints "bare-window <ms from launch to the presented frame>"
//   window_probe --memory  the floor of a drawn run's memory: the same window and context and a
//                          1080 x 1920 colour and depth target, as the game draws a phone's
//                          frames offscreen, cleared and finished; prints "bare-window-memory
//                          <peak resident MiB>"
// On the X server named by DISPLAY, or offscreen with SDL_VIDEODRIVER=offscreen (as the game's
// headless runs). See tools/launch_clock.h for where the time counts from.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "tools/launch_clock.h"
#include "tools/bare_window.h"
#include "tools/resident_memory.h"

namespace {

// A frame target of a phone's size, cleared and finished as the game's offscreen frames are.
void DrawPhoneSizedTarget() {
  GLuint fb = 0, rb[2] = {0, 0};
  glGenFramebuffers(1, &fb);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glGenRenderbuffers(2, rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1080, 1920);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
  glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1080, 1920);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glFinish();
}

}  // namespace

int main(int argc, char** argv) {
  const bool memory = argc > 1 && std::strcmp(argv[1], "--memory") == 0;
  const BareWindow bare = OpenBareWindow("window_probe");
  if (!bare.context) return 1;
  SDL_Window* window = bare.window;
  SDL_GLContext context = bare.context;
  glClearColor(0.45f, 0.7f, 0.95f, 1.0f);
  if (memory) {
    DrawPhoneSizedTarget();
    std::printf("bare-window-memory %.1f\n", tools::ResidentMiB("VmHWM"));
  } else {
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    std::printf("bare-window %.3f\n", tools::MsSinceLaunch());
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

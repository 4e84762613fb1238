// The floor the web build's start is measured against (docs/web.md): a bare SDL2 page with a
// WebGL 2 (OpenGL ES 3.0) context, built by the same compiler, flags and SDL as the game, that
// clears its canvas each frame. It tells the page its first frame as the game does.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <emscripten.h>

namespace {

SDL_Window* g_window = nullptr;

EM_JS(void, FrameDone, (double ms), {
  if (Module.sgFrameDone) Module.sgFrameDone(ms);
});

void Frame() {
  const double start = emscripten_get_now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  glClearColor(0.4f, 0.6f, 0.9f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(g_window);
  FrameDone(emscripten_get_now() - start);
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  g_window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  if (!g_window || !SDL_GL_CreateContext(g_window)) return 1;
  emscripten_set_main_loop(Frame, 0, true);
}

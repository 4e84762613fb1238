#pragma once
// The floors' window: what the game opens (engine/render/window.cpp) and nothing more, a
// 540 x 960 window with an OpenGL ES 3.0 context, double-buffered with a 24-bit depth buffer,
// swapping without waiting for vsync. Header-only: each tools/*.cpp is a program of its own.
#include <SDL.h>

#include <cstdio>

struct BareWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

// Opens it, or says why not on stderr (prefixed with `who`) and returns an empty one.
inline BareWindow OpenBareWindow(const char* who) {
  BareWindow w;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "%s: cannot start SDL video: %s\n", who, SDL_GetError());
    return w;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  w.window = SDL_CreateWindow("Sweep Guard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                              960,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
  w.context = w.window ? SDL_GL_CreateContext(w.window) : nullptr;
  if (!w.context) {
    std::fprintf(stderr, "%s: no window or OpenGL ES 3.0 context: %s\n", who, SDL_GetError());
    return w;
  }
  SDL_GL_SetSwapInterval(0);
  return w;
}

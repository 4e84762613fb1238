/*
 * Opens an SDL window with an OpenGL ES 3.0 context, passes its input on to the pointer and swaps
 * in finished frames. Create and OpenInBackground both go through Open; the background job then
 * releases the context so that WindowOpening::Take can make it current on the thread that takes
 * the window. PumpEvents drains the queue through HandleEvent, which turns positions into
 * reference coordinates and pauses the engine while the window is minimised or out of focus.
 * Present and the swap interval need the context current on the calling thread.
 */
#include "engine/render/window.h"
#include "engine/render/window_opening.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/background.h"
#include "engine/core/log.h"
#include "engine/core/pointer.h"

namespace engine {
namespace {

// Touch drives the pointer itself; without these SDL would report every tap twice. Set on the
// thread that asks for the window, since SDL's hints must not change beside other SDL calls.
void SetInputHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& config) {
  SetInputHints();
  return Open(config);
}

// Builds up in steps: video, window, context. Each failure undoes the steps before it, logs the
// SDL error and returns null. On success the new context is current on the calling thread.
std::unique_ptr<Window> Window::Open(const WindowConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::Error("window: cannot start SDL video: ", SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // a frame nobody reads back is drawn in it

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A size of zero or less falls back to 540 x 960, which keeps the 9:16 shape.
  const int w = config.width > 0 ? config.width : 540;
  const int h = config.height > 0 ? config.height : 960;
  SDL_Window* sdlWindow = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!sdlWindow) {
    log::Error("window: cannot open a ", w, " x ", h, " window: ", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(sdlWindow);
  if (!ctx) {
    log::Error("window: no OpenGL ES 3.0 context: ", SDL_GetError());
    SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<Window> win(new Window());
  win->window_ = sdlWindow;
  win->context_ = ctx;
  win->fullscreen_ = config.fullscreen;
  const char* driver = SDL_GetCurrentVideoDriver();
  win->offscreen_ = driver && std::string(driver) == "offscreen";
  win->wantsVsync_ = config.vsync;
  win->SetSwapInterval();
  log::Info("window: ", w, " x ", h, " on ", SDL_GetCurrentVideoDriver(),
            win->vsync_ ? ", vsync" : ", no vsync");
  return win;
}

// vsync_ records what was granted, not what was asked for: it stays false if the driver refuses.
// Turning vsync off is requested explicitly, since the default interval may be on.
void Window::SetSwapInterval() {
  vsync_ = wantsVsync_ && SDL_GL_SetSwapInterval(1) == 0;
  if (!wantsVsync_) SDL_GL_SetSwapInterval(0);
}

// A context can be current on only one thread at a time, so the opening thread must let go before
// another can take it.
void Window::ReleaseContext() { SDL_GL_MakeCurrent(window_, nullptr); }

void Window::TakeContext() {
  if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0)
    log::Error("window: cannot make the OpenGL context current: ", SDL_GetError());
  SetSwapInterval();  // the swap interval goes with the thread's current context
}

// Runs in reverse order of opening: the context goes before its window, and the video subsystem
// last.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Measured in drawable pixels, which can be more than the window's own units on a HiDPI screen;
// asked afresh on each call, so a resize needs no bookkeeping.
int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::Resize(int w, int h) {
  if (w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

void Window::ToggleFullscreen() {
  // The flag flips first because it selects the mode to request, and flips back if SDL refuses, so
  // it keeps matching the window.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("window: cannot switch fullscreen: ", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
}

Vec2 Window::ToReference(float x, float y) const {
  // Event coordinates are in window units, which differ from drawable pixels on HiDPI screens.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return WindowToReference(Vec2(x, y), w, h);
}

void Window::PumpEvents(Engine& engine) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, engine);
}

void Window::HandleEvent(const SDL_Event& e, Engine& engine) {
  int w = 0, h = 0;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      // Key repeats are ignored, or holding F11 would keep switching back and forth.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes from touches are dropped here as well, since the finger cases
      // below already queue them.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        Pointer::QueueDown(ToReference(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        Pointer::QueueUp(ToReference(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Pointer::QueueMove(ToReference(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only the first finger down drives the pointer; others are ignored until it lifts.
      SDL_GetWindowSize(window_, &w, &h);
      // Finger positions arrive as fractions of the window, so they are scaled to window units
      // first: x = 0.5 in a window 540 wide gives 270.
      const Vec2 p = WindowToReference(Vec2(e.tfinger.x * w, e.tfinger.y * h), w, h);
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      // A negative finger_ means that no finger drives the pointer. Moves and lifts count only for
      // the stored id, so a second finger can neither drag the pointer nor end the press.
      if (e.type == SDL_FINGERDOWN && finger_ < 0) {
        finger_ = id;
        Pointer::QueueDown(p);
      } else if (e.type == SDL_FINGERMOTION && id == finger_) {
        Pointer::QueueMove(p);
      } else if (e.type == SDL_FINGERUP && id == finger_) {
        finger_ = -1;
        Pointer::QueueUp(p);
      }
      break;
    }
    case SDL_WINDOWEVENT: {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED: minimized_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
        // Other window events leave here, so a move or resize does not touch the pause state.
        default: return;
      }
      // Either condition pauses, and both must clear before the engine resumes: a minimised window
      // that gains focus stays paused until it is restored.
      const bool paused = minimized_ || focusLost_;
      if (paused != engine.paused()) engine.SetPaused(paused);
      break;
    }
    default:
      break;
  }
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

// The hints are set here, before the job starts. The job holds its own copy of config, as the
// caller's may be gone by the time it runs.
WindowOpening Window::OpenInBackground(const WindowConfig& config) {
  SetInputHints();
  return WindowOpening(StartInBackground([config] {
    std::unique_ptr<Window> window = Open(config);
    if (window) window->ReleaseContext();  // for the thread that takes it
    return window;
  }));
}

// An opening nobody took is taken here and the returned window dropped at once, so its destructor
// runs with the context current.
WindowOpening::~WindowOpening() {
  if (opening_.valid()) Take();  // closed here, with its context current on this thread
}

// Call this on the thread that will draw. Null means either that nothing is left to take or that
// opening failed, in which case Open has logged the reason.
std::unique_ptr<Window> WindowOpening::Take() {
  if (!opening_.valid()) return nullptr;
  std::unique_ptr<Window> window = opening_.get();
  if (window) window->TakeContext();
  return window;
}

}  // namespace engine

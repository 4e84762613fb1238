#pragma once
// The game's window: "Sweep Guard", portrait 540 x 960 by default, resizable, with an
// OpenGL ES 3.0 context. The picture keeps 9:16 with bars; F11 toggles fullscreen. Runs
// headless with SDL_VIDEODRIVER=offscreen (Mesa's software renderer through EGL).
//
// The executable wires it like this:
//
//   auto window = engine::Window::Create({});           // nullptr (logged) when it cannot open
//   auto* render = engine.AddSystem<engine::RenderSystem>(*window);
//   engine.AddSystem<engine::AudioSystem>();
//   while (!window->quitRequested()) {
//     window->PumpEvents(engine);   // pointer, pause on minimise / focus loss, quit
//     engine.Step(dt);              // renders through the RenderSystem
//     window->Present();            // swaps (vsync when available; else limit to 60 fps)
//   }
//   render->Screenshot("out.png");  // PNG of the last frame
#include <memory>
#include <string>

#include "engine/input/letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

struct WindowConfig {
  std::string title = "Sweep Guard";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
};

class WindowOpening;

class Window {
 public:
  // Opens the window and its GL context; nullptr with a logged reason on failure.
  static std::unique_ptr<Window> Create(const WindowConfig& config);
  // Opens them on a thread of its own while the caller goes on loading (window_opening.h).
  static WindowOpening OpenInBackground(const WindowConfig& config);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles pending events: mouse and the first finger drive engine::Pointer (mapped through
  // the bars), minimise / restore and focus lost / regained pause and resume the engine, F11
  // toggles fullscreen, closing asks to quit.
  void PumpEvents(Engine& engine);
  // One event (PumpEvents calls it; tests feed synthetic events).
  void HandleEvent(const SDL_Event& e, Engine& engine);
  // Shows the frame.
  void Present();

  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Whether presenting waits for the display (if not, the caller limits the frame rate).
  bool vsync() const { return vsync_; }

  // Drawable size in pixels and the 9:16 area inside it.
  int width() const;
  int height() const;
  Viewport viewport() const { return FitReferenceViewport(width(), height()); }
  void Resize(int width, int height);
  SDL_Window* sdl() const { return window_; }
  // Running on SDL's offscreen driver: nobody sees the window, so frames need not be copied
  // into it (screenshots read the renderer's own target).
  bool offscreen() const { return offscreen_; }

 private:
  friend class WindowOpening;
  Window() = default;
  // Create's work after the hints: SDL's video, the window and its context.
  static std::unique_ptr<Window> Open(const WindowConfig& config);
  // Lets go of the context on this thread, or makes it current on this one.
  void ReleaseContext();
  void TakeContext();
  void SetSwapInterval();
  // Window pixels (top-left origin, logical units) to layout pixels.
  Vec2 ToReference(float x, float y) const;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool quit_ = false;
  bool fullscreen_ = false;
  bool wantsVsync_ = true;
  bool vsync_ = false;
  bool offscreen_ = false;
  long long finger_ = -1;  // the finger that drives the pointer, -1 when none
  bool minimized_ = false;
  bool focusLost_ = false;
};

}  // namespace engine
